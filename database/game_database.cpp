// SPDX-License-Identifier: Zlib
// The game database root, its file and the startup synchronisation with the library.
#include "database/game_database.h"

#include <system_error>
#include <unordered_set>

#include "database/gamelist.h"
#include "database/gamelist_import.h"
#include "database/schema.h"
#include "database/sqlite_handles.h"
#include "library/ascii_text.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLookup =
    "SELECT title,notes,category,plus_version,prototype,unreleased,alternate,hack,fixed,"
    "favorite,play_count,last_played,user_title,year,publisher,developer,genre,players,"
    "controls,voice_module,videopac_plus_text,rating,short_description,user_description,"
    "trivia,manual_path FROM games WHERE rom_filename=? COLLATE NOCASE;";

struct UserColumn {
    int column;
    std::string GameEntry::*field;
};

// Result columns 13..24 of the lookup: the user's stored texts.
constexpr UserColumn kUserColumns[] = {
    {13, &GameEntry::year},         {14, &GameEntry::publisher},
    {15, &GameEntry::developer},    {16, &GameEntry::genre},
    {17, &GameEntry::players},      {18, &GameEntry::controls},
    {19, &GameEntry::voice_module}, {20, &GameEntry::videopac_plus_text},
    {21, &GameEntry::rating},       {22, &GameEntry::short_description},
    {23, &GameEntry::description},  {24, &GameEntry::trivia},
};

// Result columns 3..8: the flags and the badge word each contributes.
constexpr const char* kBadgeWords[] = {"Plus",      "Prototype",     "Unreleased",
                                       "Alternate", "Hack/Modified", "Fixed"};

}  // namespace

fs::path database_path(const fs::path& root) {
    return root / "GAMEDATA" / "zelvik.db";
}

GameDatabase::GameDatabase() {
    std::error_code error;
    root = fs::current_path(error);
}

void apply_database_row(const SqliteStatement& row, const fs::path& root, GameEntry& game) {
    const std::string title = row.column_text(0);
    if (!title.empty()) game.title = title;
    const std::string category = row.column_text(2);
    if (!category.empty() && game.genre.empty()) game.genre = category;
    const std::string notes = row.column_text(1);
    if (!notes.empty() && game.description.empty()) game.description = notes;

    std::string badges;
    for (int i = 0; i < 6; ++i) {
        if (row.column_int(3 + i) == 0) continue;
        if (!badges.empty()) badges += " | ";
        badges += kBadgeWords[i];
    }
    if (!badges.empty()) {
        if (!game.description.empty()) game.description += " | ";
        game.description += badges;
    }

    const std::string user_title = row.column_text(12);
    if (!user_title.empty()) game.title = user_title;
    for (const UserColumn& user : kUserColumns) {
        std::string value = row.column_text(user.column);
        if (!value.empty()) game.*user.field = std::move(value);
    }
    const std::string manual = row.column_text(25);
    if (!manual.empty()) game.manual_path = root / manual;

    game.favorite = row.column_int(9) != 0;
    game.play_count = row.column_int(10);
    game.last_played = static_cast<std::int64_t>(row.column_int(11));
}

LibrarySyncResult GameDatabase::sync_library(std::vector<GameEntry>& library) const {
    LibrarySyncResult result;
    const SqliteApi api = load_sqlite(sqlite_library);
    if (!api.ready) {
        result.message = sqlite_library + " could not be loaded.";
        return result;
    }

    const fs::path path = database_path(root);
    std::error_code ignored;
    fs::create_directories(path.parent_path(), ignored);

    const SqliteConnection connection(api, path);
    if (!connection.is_open()) {
        result.message = "Could not open the game database.";
        return result;
    }
    std::string error;
    if (!connection.exec(kGamesSchemaBatch, &error)) {
        result.message = "Database schema error: " + error;
        return result;
    }
    for (const char* migration : kGamesMigrations) connection.exec(migration);
    connection.exec(kGamepadButtonsMigration);

    const std::vector<GamelistEntry> listed = parse_gamelist(find_gamelist(root));
    if (!listed.empty()) {
        const GamelistImportResult import = import_gamelist(connection, listed);
        if (!import.imported) {
            result.message = import.message;
            return result;
        }
        result.gamelist_imported = true;
        result.records_refreshed = import.rows_written;
    }

    std::unordered_set<std::string> known;
    for (const GameEntry& game : library) known.insert(ascii_lower(game.rom_filename));
    for (const GamelistEntry& line : listed) {
        if (!classify_rom_name(fs::path(line.rom_filename)).official) continue;
        if (!known.insert(ascii_lower(line.rom_filename)).second) continue;
        library.push_back(make_listed_game_entry(line));
    }

    SqliteStatement lookup(connection, kLookup);
    if (!lookup.is_prepared()) {
        result.message = "Could not prepare database lookup.";
        return result;
    }
    for (GameEntry& game : library) {
        lookup.bind_text(1, game.rom_filename);
        if (lookup.step() == SQLITE_ROW) {
            apply_database_row(lookup, root, game);
            ++result.games_matched;
        } else {
            result.unmatched_roms.push_back(game.rom_filename);
        }
        lookup.reset_and_clear();
    }

    result.message = "Database ready: " + std::to_string(result.games_matched) + " of " +
                     std::to_string(library.size()) + " library games matched";
    if (result.gamelist_imported) {
        result.message += ", " + std::to_string(result.records_refreshed) + " records refreshed";
    } else {
        result.message += ", no Gamelist.txt found";
    }
    result.message += ". DB: " + path.string();
    return result;
}

}  // namespace zelvik
