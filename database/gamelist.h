// SPDX-License-Identifier: Zlib
// Gamelist.txt: a plain text list of cartridge ROM files, one per line, with a title, an
// optional note (after two spaces) and tags written in free text. This file finds the list
// (beside the program or up to a few folders above it), parses it into records with a
// category and six flags, and makes library entries for official games known only from it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "library/game_entry.h"

namespace zelvik {

struct GamelistEntry {
    std::string rom_filename;  // as written, up to and including ".bin"
    std::string title;         // never empty
    std::string notes;
    std::string category;
    std::int32_t plus_version = 0;
    std::int32_t prototype = 0;
    std::int32_t unreleased = 0;
    std::int32_t alternate = 0;
    std::int32_t hack = 0;
    std::int32_t fixed = 0;
};

// The list to import: GAMEDATA/Gamelist.txt, GAMEDATA/GameList.txt, Gamelist.txt,
// GameList.txt or Gamelist(2).txt in `root` and then in the folders above it, five passes
// at most; empty when none is a regular file.
std::filesystem::path find_gamelist(const std::filesystem::path& root);

// The accepted lines of the file, in file order; empty for an empty path or a file that
// cannot be read.
std::vector<GamelistEntry> parse_gamelist(const std::filesystem::path& path);

// Parses one line; false when the line is skipped (empty, a "GAME LIST:" heading or no
// ".bin" in it).
bool parse_gamelist_line(std::string_view line, GamelistEntry& entry);

// "Videopac", "Odyssey2", ... by the name's prefix (any "vp_" name is "Videopac"); "Other".
std::string gamelist_category(std::string_view rom_filename);

// The library entry of a game known only from the list: no ROM path and no media.
GameEntry make_listed_game_entry(const GamelistEntry& line);

}  // namespace zelvik
