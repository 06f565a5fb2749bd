// SPDX-License-Identifier: Zlib
// Making library entries from scanned ROM files.
#include "library/game_entry.h"
#include "library/utf8_path.h"

namespace zelvik {

bool has_rom(const GameEntry& game) {
    return !game.rom_path.empty() || !game.rom_file.path.empty();
}

GameEntry make_game_entry(const RomFile& file) {
    GameEntry game;
    game.rom_file = file;
    game.videopac_id = videopac_id_from_name(file.classification.key);
    game.title = file.stem;
    game.genre = file.classification.category;
    game.videopac_plus_text = file.classification.videopac_plus ? "Yes" : "No";
    game.rom_path = path_from_utf8(file.path);
    game.rom_filename = game.rom_path.filename().string();
    return game;
}

void build_library(std::vector<GameEntry>& library, const std::vector<RomFile>& files) {
    library.clear();
    for (const RomFile& file : files) {
        if (file.classification.official) library.push_back(make_game_entry(file));
    }
}

}  // namespace zelvik
