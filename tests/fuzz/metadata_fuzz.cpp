// SPDX-License-Identifier: Zlib
// Metadata files: any bytes are read as the file of a scanned game (METADATA/vp_05.ini) and of
// a game known only from the game list (no ROM path), and applied to both.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_files.h"
#include "library/game_entry.h"
#include "library/metadata_file.h"
#include "library/rom_classification.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zelvik;
    static const auto root = fuzz::scratch_folder() / "root";
    fuzz::write_bytes(root / "METADATA" / "vp_05.ini", data, size);

    RomFile file;
    file.stem = "vp_05";
    file.path = (root / "ROMS" / "vp_05.bin").string();
    file.classification = classify_rom_name(file.path);
    GameEntry scanned = make_game_entry(file);
    ZELVIK_FUZZ_EXPECT(load_metadata_file(ProgramFolders(root), scanned));
    ZELVIK_FUZZ_EXPECT(!scanned.title.empty());
    ZELVIK_FUZZ_EXPECT(scanned.rom_filename == "vp_05.bin");

    GameEntry listed;
    listed.rom_filename = "VP_05.BIN";
    listed.title = "Listed";
    listed.videopac_id = 5;
    ZELVIK_FUZZ_EXPECT(load_metadata_file(ProgramFolders(root), listed));
    ZELVIK_FUZZ_EXPECT(!listed.title.empty());
    return 0;
}
