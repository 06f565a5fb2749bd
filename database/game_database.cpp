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
#include "library/game_fields.h"
#include "library/utf8_path.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

// Result columns 0..8 of the lookup: what the Gamelist.txt import writes. The stored game
// fields follow from column kFirstFieldColumn on, in the order of the fields table.
constexpr const char* kListColumns =
    "title,notes,category,plus_version,prototype,unreleased,alternate,hack,fixed";
constexpr int kFirstFieldColumn = 9;

// Result columns 3..8: the flags and the badge word each contributes.
constexpr const char* kBadgeWords[] = {"Plus",      "Prototype",     "Unreleased",
                                       "Alternate", "Hack/Modified", "Fixed"};

// Applies one stored field's result column: a text replaces the field only when non-empty, a
// path is joined to the root folder (only when non-empty), numbers and flags are taken as
// stored.
void apply_stored_field(const SqliteStatement& row, int column, const fs::path& root,
                        const GameField& field, GameEntry& game) {
    struct Apply {
        const SqliteStatement& row;
        int column;
        const fs::path& root;
        GameEntry& game;
        void operator()(std::string GameEntry::*member) const {
            std::string value = row.column_text(column);
            if (!value.empty()) game.*member = std::move(value);
        }
        void operator()(fs::path GameEntry::*member) const {
            const std::string value = row.column_text(column);
            if (!value.empty()) game.*member = root / path_from_utf8(value);
        }
        void operator()(bool GameEntry::*member) const {
            game.*member = row.column_int(column) != 0;
        }
        void operator()(std::int32_t GameEntry::*member) const {
            game.*member = row.column_int(column);
        }
        void operator()(std::int64_t GameEntry::*member) const {
            game.*member = row.column_int64(column);
        }
        void operator()(std::vector<fs::path> GameEntry::*) const {}
    };
    std::visit(Apply{row, column, root, game}, field.member);
}

}  // namespace

fs::path database_path(const ProgramFolders& folders) {
    return folders.gamedata / "zelvik.db";
}

GameDatabase::GameDatabase() {
    std::error_code error;
    folders = ProgramFolders(fs::current_path(error));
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

    int column = kFirstFieldColumn;
    for (const GameField* field : stored_game_fields()) {
        apply_stored_field(row, column++, root, *field, game);
    }
}

std::string games_lookup_sql() {
    std::string sql = "SELECT ";
    sql += kListColumns;
    for (const GameField* field : stored_game_fields()) {
        sql += ',';
        sql += field->column;
    }
    sql += " FROM games WHERE rom_filename=? COLLATE NOCASE;";
    return sql;
}

LibrarySyncResult GameDatabase::sync_library(std::vector<GameEntry>& library) const {
    LibrarySyncResult result;
    const SqliteApi api = load_sqlite(sqlite_library);
    if (!api.ready) {
        result.message = sqlite_library + " could not be loaded.";
        return result;
    }

    const fs::path path = database_path(folders);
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

    const std::vector<GamelistEntry> listed = parse_gamelist(find_gamelist(folders.base));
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
        if (!classify_rom_name(path_from_utf8(line.rom_filename)).official) continue;
        if (!known.insert(ascii_lower(line.rom_filename)).second) continue;
        library.push_back(make_listed_game_entry(line));
    }

    SqliteStatement lookup(connection, games_lookup_sql().c_str());
    if (!lookup.is_prepared()) {
        result.message = "Could not prepare database lookup.";
        return result;
    }
    for (GameEntry& game : library) {
        lookup.bind_text(1, game.rom_filename);
        if (lookup.step() == SQLITE_ROW) {
            apply_database_row(lookup, folders.base, game);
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
