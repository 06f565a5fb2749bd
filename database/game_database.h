// SPDX-License-Identifier: Zlib
// GameDatabase: what the program learns and the user changes about games (titles and
// flags from Gamelist.txt, favourites, play statistics, edited information) and the
// project pages, in zelvik.db of the program's GAMEDATA folder. Every operation loads
// SQLite, opens the file, works, closes it and unloads SQLite again; nothing stays open
// between operations. Without SQLite or a usable file each operation reports failure and
// the library works from its other sources.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "database/project_pages.h"
#include "database/sqlite_api.h"
#include "database/sqlite_handles.h"
#include "library/game_entry.h"
#include "library/program_folders.h"

namespace zelvik {

// The console key names of a game's mappable gamepad buttons, in table order.
using GamepadButtonNames = std::array<std::string, 4>;

struct LibrarySyncResult {
    bool gamelist_imported = false;           // the Gamelist.txt import committed
    std::uint64_t records_refreshed = 0;      // rows written by the import
    std::uint64_t games_matched = 0;          // library games that have a row
    std::vector<std::string> unmatched_roms;  // rom_filename of each game without a row
    std::string message;                      // one status line for the log
};

// zelvik.db in the GAMEDATA folder.
std::filesystem::path database_path(const ProgramFolders& folders);

// The startup lookup of one game's row: the columns the Gamelist.txt import writes, then the
// column of every stored game field (library/game_fields.h).
std::string games_lookup_sql();

// Applies one row of the startup lookup to a game: list title, category and notes, the flag
// badges, then every stored field (the user's texts, the manual path joined to `root`, the
// favourite mark and the play statistics).
void apply_database_row(const SqliteStatement& row, const std::filesystem::path& root,
                        GameEntry& game);

class GameDatabase {
  public:
    // The folders start under the current directory; startup gives it the program's.
    GameDatabase();

    ProgramFolders folders;
    // The shared library SQLite is loaded from; a test may name a missing one.
    std::string sqlite_library = kSqliteLibraryName;

    // The startup operation: creates and migrates the file, imports Gamelist.txt, appends
    // the official games known only from it to `library`, and applies every game's row.
    LibrarySyncResult sync_library(std::vector<GameEntry>& library) const;

    // One statement on the row whose rom_filename matches (any letter case), which it makes
    // first when the game has none. True when the statement ran to completion.
    bool set_favorite(const std::string& rom_filename, bool favorite) const;
    bool record_play(const std::string& rom_filename, std::int64_t played_at) const;
    // Takes over another front-end's favourite and play statistics, once, making the row when
    // it is missing: the favourite mark is set when either has it, the play count is added,
    // the last play is the later one.
    bool add_imported_statistics(const std::string& rom_filename, bool favorite,
                                 std::int32_t play_count, std::int64_t last_played) const;
    // Adds `seconds` of play to the game's time_played.
    bool add_time_played(const std::string& rom_filename, std::int64_t seconds) const;
    // Stores every field the game data editor edits as the user's own (user_title, ...,
    // user_description) and its manual path relative to the base folder where one can be made.
    bool save_metadata(const GameEntry& game) const;

    // The gamepad button map of one game (rom_filename in any letter case): the console key
    // names of the west button, the left and right shoulders and the right stick's press,
    // empty for an unmapped button. A game without a stored map reads as all empty (true);
    // false when the database cannot be read.
    bool load_gamepad_buttons(const std::string& rom_filename, GamepadButtonNames& names) const;
    // Stores the map of one game, replacing the one before.
    bool save_gamepad_buttons(const std::string& rom_filename,
                              const GamepadButtonNames& names) const;

    // Creates project_pages when missing and inserts the seed pages whose key is missing.
    bool ensure_project_pages() const;
    // The pages by sort_order, then page_key; empty when the database cannot be read.
    std::vector<ProjectPage> load_project_pages() const;
    // Writes title, content and sort order of the page with that key (any letter case).
    bool save_project_page(const ProjectPage& page) const;
};

// The statement of save_metadata: the rom_filename, then one parameter per edited game field
// in the editor's order; it makes the row when the game has none.
std::string save_metadata_sql();

// The manual path as save_metadata stores it: empty for an empty path; else the path
// relative to `root` (both made canonical), or the path unchanged when a canonical form
// cannot be made.
std::string stored_manual_text(const std::filesystem::path& manual_path,
                               const std::filesystem::path& root);

}  // namespace zelvik
