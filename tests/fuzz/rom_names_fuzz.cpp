// SPDX-License-Identifier: Zlib
// ROM and media file names: any bytes are taken as a ROM file name (classification, Videopac
// number, game-list category), as the ROM file of a game whose media and metadata file are
// looked up in a folder of real media files, and, when the name can exist as a file, as a
// real file in a scanned ROM folder that must lead back to that file.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "database/gamelist.h"
#include "fuzz/fuzz_files.h"
#include "library/ascii_text.h"
#include "library/game_entry.h"
#include "library/metadata_file.h"
#include "library/rom_classification.h"
#include "library/rom_scan.h"
#include "media/media_locator.h"

namespace {

namespace fs = std::filesystem;

// A media folder with a file for the usual names of game 5 and of the ROM stem "game", and a
// screenshot sub-folder.
fs::path make_media_root() {
    const fs::path root = zelvik::fuzz::scratch_folder() / "media";
    for (const char* name :
         {"BOXART/05_plastic_front.png", "BOXART/05plus_plastic_front.jpg", "BOXART/game.webp",
          "MANUALS/05_manual.pdf", "MANUAL/05_manual.txt", "SCREENSHOTS/05_title.png",
          "SCREENSHOTS/vp_05 x.bmp", "SCREENSHOTS/game_1.jpg", "SCREENSHOTS/game/one.png",
          "METADATA/vp_05.ini", "METADATA/game.txt"}) {
        zelvik::fuzz::write_bytes(root / name, std::string("x"));
    }
    return root;
}

// Whether a name can be one file inside a folder.
bool is_file_name(std::string_view name) {
    return !name.empty() && name.size() <= 255 && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zelvik;
    static const fs::path media_root = make_media_root();
    const std::string name(reinterpret_cast<const char*>(data), size);

    const RomClassification c = classify_rom_name(fs::path(name));
    ZELVIK_FUZZ_EXPECT(c.kind >= kRomKindOfficial && c.kind <= kRomKindOther);
    ZELVIK_FUZZ_EXPECT(c.official == (c.kind == kRomKindOfficial));
    ZELVIK_FUZZ_EXPECT(c.category == rom_kind_category(c.kind));
    ZELVIK_FUZZ_EXPECT(c.videopac_plus == (c.key.find("pl") != std::string::npos));
    if (c.official) {
        const std::int32_t id = videopac_id_from_name(c.key);
        ZELVIK_FUZZ_EXPECT(id >= 1 && id <= 60);
    }
    const std::int32_t id = videopac_id_from_name(name);
    ZELVIK_FUZZ_EXPECT(id >= 0 && id <= 99);
    ZELVIK_FUZZ_EXPECT(!gamelist_category(name).empty());
    ZELVIK_FUZZ_EXPECT(videopac_id_text(id).size() == (id == 0 ? 0u : 2u));

    // The name as the ROM of a scanned game and as the file name of a listed game.
    RomFile file;
    file.path = (media_root / "ROMS" / name).string();
    file.stem = fs::path(file.path).stem().string();
    file.classification = classify_rom_name(file.path);
    GameEntry game = make_game_entry(file);
    resolve_game_media(ProgramFolders(media_root), game);
    find_metadata_file(ProgramFolders(media_root), game);
    GameEntry listed;
    listed.rom_filename = name;
    listed.videopac_id = id;
    resolve_game_media(ProgramFolders(media_root), listed);
    find_metadata_file(ProgramFolders(media_root), listed);

    // The name as a real file in a scanned folder.
    if (is_file_name(name)) {
        const fs::path folder = fuzz::scratch_folder() / "ROMS";
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        fuzz::write_bytes(folder / name, std::string("rom"));
        const std::vector<RomFile> found = scan_rom_folder(folder);
        const std::string extension = fs::path(name).extension().string();
        const std::string lower = ascii_lower(extension);
        // An image is listed; a ".zip" that is no archive is not.
        const bool listed_name = lower == ".bin" || lower == ".rom";
        ZELVIK_FUZZ_EXPECT(found.size() == (listed_name ? 1u : 0u));
        if (!found.empty()) {
            ZELVIK_FUZZ_EXPECT(fs::is_regular_file(fs::path(found[0].path)));
            ZELVIK_FUZZ_EXPECT(fs::path(found[0].path).filename() == fs::path(name));
            ZELVIK_FUZZ_EXPECT(found[0].stem == fs::path(name).stem().string());
            const GameEntry scanned = make_game_entry(found[0]);
            ZELVIK_FUZZ_EXPECT(scanned.rom_filename == name);
        }
    }
    return 0;
}
