// SPDX-License-Identifier: Zlib
// Per-game metadata files: a key = value text file in METADATA named after the ROM or the
// Videopac number ("vp_05.ini", "05.txt", ...). The program only reads them; each found
// file fills the game's texts and may point at its manual.
#pragma once

#include <filesystem>
#include <string_view>

#include "library/game_entry.h"
#include "library/program_folders.h"

namespace zelvik {

// The file to use for `game` in the METADATA folder, or an empty path. Tried in order, each
// name with ".ini" then ".txt": the stem of `rom_path`, the stem of `rom_filename`,
// then "vp_NN" and "NN" for a Videopac number NN. The first regular file wins.
std::filesystem::path find_metadata_file(const ProgramFolders& folders, const GameEntry& game);

// Finds the game's file and applies every usable line. True when a file was found and
// opened, even if no line in it was usable; false leaves the game unchanged.
bool load_metadata_file(const ProgramFolders& folders, GameEntry& game);

// Applies one key and value: the key is trimmed and lower-cased, the value trimmed and
// unescapes \n, \t and \\. Unknown keys are ignored; "title" applies only when non-empty.
void apply_metadata_value(GameEntry& game, std::string_view key, std::string_view value);

// The value with \n, \t and \\ replaced left to right; any other backslash stays as written.
std::string unescape_metadata_value(std::string_view value);

}  // namespace zelvik
