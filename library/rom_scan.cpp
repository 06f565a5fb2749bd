// SPDX-License-Identifier: Zlib
// The ROM folder scan.
#include "library/rom_scan.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "library/rom_archive.h"
#include "library/utf8_path.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

bool file_crc(const fs::path& path, std::uint32_t& crc) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    uLong value = crc32(0L, Z_NULL, 0);
    char chunk[16384];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        value = crc32(value, reinterpret_cast<const Bytef*>(chunk), static_cast<uInt>(in.gcount()));
        if (in.eof()) break;
    }
    if (in.bad()) return false;
    crc = static_cast<std::uint32_t>(value);
    return true;
}

void scan_into(const fs::path& folder, int levels_below, std::vector<RomFile>& result) {
    std::error_code error;
    fs::directory_iterator it(folder, error);
    const fs::directory_iterator end;
    for (; !error && it != end; it.increment(error)) {
        std::error_code status_error;
        const fs::file_status status = it->status(status_error);
        const fs::path& path = it->path();
        if (fs::is_directory(status)) {
            const std::string name = path_to_utf8(path.filename());
            if (levels_below > 0 && !name.starts_with(".")) {
                scan_into(path, levels_below - 1, result);
            }
            continue;
        }
        if (!fs::is_regular_file(status)) continue;
        const fs::path name = path.filename();
        if (!is_cartridge_image_name(name) && !is_rom_archive_name(name)) continue;
        RomFile file;
        std::string problem;
        if (make_rom_file(path, file, problem)) {
            result.push_back(std::move(file));
        } else {
            std::printf("Zelvik: skipped the ROM archive %s: %s.\n", path_to_utf8(path).c_str(),
                        problem.c_str());
        }
    }
    if (error) {
        std::printf("Zelvik: could not list the ROM folder %s: %s\n", folder.string().c_str(),
                    error.message().c_str());
    }
}

}  // namespace

bool make_rom_file(const fs::path& path, RomFile& file, std::string& problem) {
    file = RomFile{};
    file.stem = path_to_utf8(path.stem());
    file.path = path_to_utf8(path);
    file.classification = classify_rom_name(path);
    if (!is_rom_archive_name(path.filename())) {
        std::error_code error;
        file.size = fs::file_size(path, error);
        if (!error && file.size <= kLargestCartridgeImage)
            file.crc_known = file_crc(path, file.crc);
        return true;
    }
    const ArchiveContents contents = list_rom_archive(path);
    if (!contents.error.empty()) {
        problem = "it cannot be read as a zip archive (" + contents.error + ")";
        return false;
    }
    if (contents.images.empty()) {
        problem = "it holds no cartridge image (.bin or .rom)";
        return false;
    }
    const ArchiveImage& image = contents.images.front();
    if (contents.images.size() > 1) {
        std::printf(
            "Zelvik: the ROM archive %s holds %zu cartridge images; the library lists "
            "the first by name, %s.\n",
            file.path.c_str(), contents.images.size(), image.name.c_str());
    }
    file.member = image.name;
    file.size = image.size;
    file.crc = image.crc;
    file.crc_known = true;
    return true;
}

std::vector<RomFile> scan_rom_folder(const fs::path& folder) {
    std::vector<RomFile> result;
    std::error_code error;
    if (!fs::exists(fs::status(folder, error))) return result;
    scan_into(folder, 1, result);

    // std::string compares bytes as unsigned characters, a prefix first.
    std::stable_sort(result.begin(), result.end(), [](const RomFile& a, const RomFile& b) {
        return a.stem != b.stem ? a.stem < b.stem : a.path < b.path;
    });
    return result;
}

}  // namespace zelvik
