// SPDX-License-Identifier: Zlib
// Making library entries from scanned ROM files.
#include "library/game_entry.h"

#include <algorithm>

#include "library/ascii_text.h"
#include "library/utf8_path.h"

namespace zelvik {

bool has_rom(const GameEntry& game) {
    return !game.rom_path.empty() || !game.rom_file.path.empty();
}

GameEntry make_game_entry(const RomFile& file, const Catalogue* catalogue) {
    GameEntry game;
    game.rom_file = file;
    game.videopac_id = videopac_id_from_name(file.classification.key);
    game.title = file.stem;
    game.genre = file.classification.category;
    game.videopac_plus_text = file.classification.videopac_plus ? "Yes" : "No";
    game.rom_path = path_from_utf8(file.path);
    game.rom_filename = game.rom_path.filename().string();
    const CatalogueEntry* known = catalogue && file.crc_known ? catalogue->find(file.crc) : nullptr;
    if (known) {
        game.catalogue = *known;
        game.region = region_from_set_name(known->set_name);
        const std::string title = title_from_set_name(known->set_name);
        if (!file.classification.official && !title.empty()) game.title = title;
        // The catalogue knows which console an image is for; a name such as "Alien Invaders -
        // Plus" says nothing about it. An official name keeps what its name tells.
        if (known->videopac_plus) {
            game.videopac_plus_text = kVideopacPlusOnlyText;
        } else if (!file.classification.official) {
            game.videopac_plus_text = "No";
        }
    }
    return game;
}

bool is_game_file(const RomFile& file) {
    return file.size != kBiosFileSize && file.classification.kind != kRomKindBios;
}

void build_library(std::vector<GameEntry>& library, const std::vector<RomFile>& files,
                   const Catalogue* catalogue) {
    library.clear();
    std::vector<GameEntry> others;
    for (const RomFile& file : files) {
        if (!is_game_file(file)) continue;
        GameEntry game = make_game_entry(file, catalogue);
        if (file.classification.official) {
            library.push_back(std::move(game));
        } else {
            others.push_back(std::move(game));
        }
    }
    std::stable_sort(others.begin(), others.end(), [](const GameEntry& a, const GameEntry& b) {
        const std::string ta = ascii_lower(a.title), tb = ascii_lower(b.title);
        return ta != tb ? ta < tb : a.rom_file.path < b.rom_file.path;
    });
    for (GameEntry& game : others) library.push_back(std::move(game));
}

}  // namespace zelvik
