// SPDX-License-Identifier: Zlib
// Generation of the benchmark library.
#include "bench/library_fixture.h"

#include <SDL3/SDL.h>
#include <SDL3_image/SDL_image.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>

namespace zelvik::bench {
namespace {

std::string two_digits(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

// A one-page PDF whose page shows a line of text, with a correct cross-reference table.
std::string manual_pdf(const std::string& title) {
    const std::string content = "BT /F1 24 Tf 72 700 Td (" + title + ") Tj ET";
    const std::string objects[] = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
        "/Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < std::size(objects); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t offset : offsets) {
        char line[32];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

// A 240 x 320 cover with a pattern of its own for every game.
bool write_cover(const std::filesystem::path& path, int game) {
    struct SurfaceDeleter {
        void operator()(SDL_Surface* s) const { SDL_DestroySurface(s); }
    };
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(
        SDL_CreateSurface(240, 320, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return false;
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const uint32_t r = static_cast<uint32_t>((x * 255 / 240 + game * 37) & 0xFF);
            const uint32_t g = static_cast<uint32_t>((y * 255 / 320 + game * 11) & 0xFF);
            const uint32_t b = static_cast<uint32_t>(((x ^ y) + game * 5) & 0xFF);
            row[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
    }
    return IMG_SavePNG(surface.get(), path.string().c_str());
}

int line_count(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

std::vector<uint8_t> fixture_cartridge() {
    std::vector<uint8_t> bytes(2048);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
    return bytes;
}

std::vector<uint8_t> fixture_bios() {
    return std::vector<uint8_t>(1024);
}

bool write_bytes(const std::filesystem::path& path, const void* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

bool write_library_fixture(const std::filesystem::path& root, const std::vector<uint8_t>& cartridge,
                           const std::vector<uint8_t>& bios, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const char* folder : {"ROMS", "BIOS", "GAMEDATA", "METADATA", "BOXART", "MANUALS"}) {
        fs::create_directories(root / folder, ec);
        if (ec) {
            error = "cannot create " + (root / folder).string() + ": " + ec.message();
            return false;
        }
    }
    auto fail = [&](const fs::path& path) {
        error = "cannot write " + path.string();
        return false;
    };

    const fs::path bios_path = root / "BIOS" / "bios_bench.bin";
    if (!write_bytes(bios_path, bios.data(), bios.size())) return fail(bios_path);

    std::string gamelist = "GAME LIST: benchmark library\n";
    for (int id = 1; id <= kFixtureGames; ++id) {
        const std::string nn = two_digits(id);
        const std::string title = "Benchmark Cartridge " + nn;

        const fs::path rom = root / "ROMS" / ("vp_" + nn + ".bin");
        if (!write_bytes(rom, cartridge.data(), cartridge.size())) return fail(rom);

        const std::string metadata = "[game]\ntitle=" + title + "\nyear=198" +
                                     std::to_string(id % 10) +
                                     "\ngenre=Action\npublisher=Benchmark Publishing\n"
                                     "players=1-2\ncontrols=Joystick\n"
                                     "description=A cartridge of the benchmark library.\\n"
                                     "Second line of its description.\n";
        const fs::path ini = root / "METADATA" / ("vp_" + nn + ".ini");
        if (!write_bytes(ini, metadata.data(), metadata.size())) return fail(ini);

        const fs::path cover = root / "BOXART" / (nn + "_plastic_front.png");
        if (!write_cover(cover, id)) return fail(cover);

        const std::string pdf = manual_pdf(title);
        const fs::path manual = root / "MANUALS" / (nn + "_manual.pdf");
        if (!write_bytes(manual, pdf.data(), pdf.size())) return fail(manual);

        gamelist += "vp_" + nn + ".bin " + title + "  Official cartridge, tested\n";
    }
    // The rest of the list names cartridges of other families that have no ROM file here.
    static const char* const families[] = {"br_",   "im_", "jo_",  "mod_", "new_",
                                           "ntsc_", "o2_", "pal_", "pb_",  "pr_"};
    for (int i = 0; line_count(gamelist) < kFixtureGamelistLines; ++i) {
        const std::string name = std::string(families[i % 10]) + two_digits(i / 10 + 1);
        gamelist += name + ".bin Other Cartridge " + std::to_string(i + 1) +
                    (i % 3 == 0 ? "  prototype, alternate version" : "") + "\n";
    }
    // Windowed, so that the window keeps its 1200 x 900.
    const std::string config =
        "# Zelvik configuration\n# Values: true/false, auto/pal/ntsc\n\n"
        "start_fullscreen = false\nregion_mode = auto\nbios_file = bios_bench.bin\n"
        "scanlines = false\n";
    const fs::path config_path = root / "zelvik.cfg";
    if (!write_bytes(config_path, config.data(), config.size())) return fail(config_path);

    const fs::path list = root / "GAMEDATA" / "Gamelist.txt";
    if (!write_bytes(list, gamelist.data(), gamelist.size())) return fail(list);
    return true;
}

namespace {

// The settings of a fixture: windowed, so that the window keeps its 1200 x 900.
bool write_settings(const std::filesystem::path& root, std::string& error) {
    const std::string config =
        "# Zelvik configuration\n# Values: true/false, auto/pal/ntsc\n\n"
        "start_fullscreen = false\nregion_mode = auto\nbios_file = bios_bench.bin\n"
        "scanlines = false\n";
    const std::filesystem::path path = root / "zelvik.cfg";
    if (write_bytes(path, config.data(), config.size())) return true;
    error = "cannot write " + path.string();
    return false;
}

// A 4 KiB image of its own for every number.
std::vector<uint8_t> collection_image(int number) {
    std::vector<uint8_t> bytes(4096);
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(i * 13 + static_cast<size_t>(number) * 101);
    }
    return bytes;
}

bool write_zip(const std::filesystem::path& path, const std::string& member,
               const std::vector<uint8_t>& bytes) {
    int error = 0;
    zip_t* archive = zip_open(path.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) return false;
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    if (!source || zip_file_add(archive, member.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
        if (source) zip_source_free(source);
        zip_discard(archive);
        return false;
    }
    return zip_close(archive) == 0;
}

}  // namespace

bool write_collection_fixture(const std::filesystem::path& root, std::string& error) {
    namespace fs = std::filesystem;
    static const char* const regions[] = {"(Europe)", "(USA)", "(USA, Europe)", "(France)"};
    std::error_code ec;
    for (const char* folder : {"ROMS/Homebrew", "BIOS"}) {
        fs::create_directories(root / folder, ec);
        if (ec) {
            error = "cannot create " + (root / folder).string() + ": " + ec.message();
            return false;
        }
    }
    const std::vector<uint8_t> bios = fixture_bios();
    const fs::path bios_path = root / "BIOS" / "bios_bench.bin";
    if (!write_bytes(bios_path, bios.data(), bios.size())) {
        error = "cannot write " + bios_path.string();
        return false;
    }
    for (int n = 1; n <= kCollectionFiles; ++n) {
        char stem[96];
        std::snprintf(stem, sizeof stem, "Collection Game %03d %s", n, regions[n % 4]);
        const std::vector<uint8_t> image = collection_image(n);
        fs::path path;
        bool written;
        if (n <= kCollectionZips) {
            path = root / "ROMS" / (std::string(stem) + ".zip");
            written = write_zip(path, std::string(stem) + ".bin", image);
        } else {
            path = root / "ROMS" / (n > kCollectionFiles - 50 ? "Homebrew" : "") /
                   (std::string(stem) + ".bin");
            written = write_bytes(path, image.data(), image.size());
        }
        if (!written) {
            error = "cannot write " + path.string();
            return false;
        }
    }
    return write_settings(root, error);
}

}  // namespace zelvik::bench
