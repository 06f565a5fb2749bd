// SPDX-License-Identifier: Zlib
// Gamelist.txt: any bytes are read as the game list beside a real database and imported at
// startup. The parse must give complete records, and the import must commit: no line of any
// content may make the transaction fail or leave the database without its rows.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "database/game_database.h"
#include "database/gamelist.h"
#include "fuzz/fuzz_files.h"
#include "library/ascii_text.h"
#include "library/game_entry.h"
#include "library/rom_classification.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zelvik;
    namespace fs = std::filesystem;
    static const auto root = fuzz::scratch_folder() / "root";
    const fs::path list_path = root / "GAMEDATA" / "Gamelist.txt";
    fuzz::write_bytes(list_path, data, size);

    const std::vector<GamelistEntry> entries = parse_gamelist(list_path);
    for (const GamelistEntry& entry : entries) {
        ZELVIK_FUZZ_EXPECT(!entry.title.empty());
        const std::string name = ascii_lower(entry.rom_filename);
        ZELVIK_FUZZ_EXPECT(name.size() >= 4 && name.compare(name.size() - 4, 4, ".bin") == 0);
        const GameEntry game = make_listed_game_entry(entry);
        ZELVIK_FUZZ_EXPECT(game.rom_path.empty());
    }

    // A fresh database for every case: one scanned game, then the startup synchronisation.
    std::error_code ignored;
    for (const char* name : {"zelvik.db", "zelvik.db-wal", "zelvik.db-shm"}) {
        fs::remove(root / "GAMEDATA" / name, ignored);
    }
    RomFile file;
    file.stem = "vp_01";
    file.path = (root / "ROMS" / "vp_01.bin").string();
    file.classification = classify_rom_name(file.path);
    std::vector<GameEntry> library{make_game_entry(file)};

    GameDatabase database;
    database.folders = ProgramFolders(root);
    const LibrarySyncResult result = database.sync_library(library);
    ZELVIK_FUZZ_EXPECT(result.message.rfind("Database ready: ", 0) == 0);
    ZELVIK_FUZZ_EXPECT(result.gamelist_imported == !entries.empty());
    ZELVIK_FUZZ_EXPECT(result.records_refreshed == entries.size());
    ZELVIK_FUZZ_EXPECT(result.games_matched + result.unmatched_roms.size() == library.size());
    for (const GameEntry& game : library) ZELVIK_FUZZ_EXPECT(!game.title.empty());
    return 0;
}
