// SPDX-License-Identifier: Zlib
// Per-game writes: the favourite mark, the play statistics and the edited information.
// Each is one statement that makes the game's row when it is missing (a library without a
// Gamelist.txt has none) and updates it otherwise; the row is matched by its rom_filename
// without regard to letter case, through the column's unique NOCASE key.
#include <functional>
#include <system_error>

#include "database/game_database.h"
#include "database/sqlite_handles.h"
#include "library/game_fields.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

// Load, open, prepare, bind, step, finalize, close, unload: true when the step completed.
bool run_update(const GameDatabase& database, const char* sql,
                const std::function<bool(SqliteStatement&)>& bind) {
    const SqliteApi api = load_sqlite(database.sqlite_library);
    if (!api.ready) return false;
    const SqliteConnection connection(api, database_path(database.folders));
    if (!connection.is_open()) return false;
    SqliteStatement statement(connection, sql);
    if (!statement.is_prepared()) return false;
    if (!bind(statement)) return false;
    return statement.step() == SQLITE_DONE;
}

}  // namespace

std::string stored_manual_text(const fs::path& manual_path, const fs::path& root) {
    if (manual_path.empty()) return {};
    std::error_code error;
    const fs::path manual = fs::weakly_canonical(manual_path, error);
    if (error) return manual_path.string();
    const fs::path base = fs::weakly_canonical(root, error);
    if (error) return manual_path.string();
    return manual.lexically_relative(base).string();
}

bool GameDatabase::set_favorite(const std::string& rom_filename, bool favorite) const {
    return run_update(*this,
                      "INSERT INTO games(rom_filename,favorite) VALUES(?,?) "
                      "ON CONFLICT(rom_filename) DO UPDATE SET favorite=excluded.favorite;",
                      [&](SqliteStatement& statement) {
                          return statement.bind_text(1, rom_filename) &&
                                 statement.bind_int(2, favorite ? 1 : 0);
                      });
}

bool GameDatabase::record_play(const std::string& rom_filename, std::int64_t played_at) const {
    return run_update(*this,
                      "INSERT INTO games(rom_filename,play_count,last_played) VALUES(?,1,?) "
                      "ON CONFLICT(rom_filename) DO UPDATE SET "
                      "play_count=play_count+1,last_played=excluded.last_played;",
                      [&](SqliteStatement& statement) {
                          return statement.bind_text(1, rom_filename) &&
                                 statement.bind_int64(2, played_at);
                      });
}

bool GameDatabase::add_time_played(const std::string& rom_filename, std::int64_t seconds) const {
    return run_update(*this,
                      "INSERT INTO games(rom_filename,time_played) VALUES(?,?) "
                      "ON CONFLICT(rom_filename) DO UPDATE SET "
                      "time_played=time_played+excluded.time_played;",
                      [&](SqliteStatement& statement) {
                          return statement.bind_text(1, rom_filename) &&
                                 statement.bind_int64(2, seconds);
                      });
}

std::string save_metadata_sql() {
    std::string columns = "rom_filename";
    std::string values = "?";
    std::string updates;
    for (const GameField* field : edited_game_fields()) {
        columns += std::string(",") + field->column;
        values += ",?";
        if (!updates.empty()) updates += ',';
        updates += std::string(field->column) + "=excluded." + field->column;
    }
    return "INSERT INTO games(" + columns + ") VALUES(" + values +
           ") ON CONFLICT(rom_filename) DO UPDATE SET " + updates + ";";
}

bool GameDatabase::save_metadata(const GameEntry& game) const {
    // Binds one edited field: texts as they are, the manual path as stored_manual_text makes
    // it, numbers and flags as integers.
    struct Bind {
        SqliteStatement& statement;
        int index;
        const GameEntry& game;
        const fs::path& root;
        bool operator()(std::string GameEntry::*member) const {
            return statement.bind_text(index, game.*member);
        }
        bool operator()(fs::path GameEntry::*member) const {
            return statement.bind_text(index, stored_manual_text(game.*member, root));
        }
        bool operator()(bool GameEntry::*member) const {
            return statement.bind_int(index, game.*member ? 1 : 0);
        }
        bool operator()(std::int32_t GameEntry::*member) const {
            return statement.bind_int(index, game.*member);
        }
        bool operator()(std::int64_t GameEntry::*member) const {
            return statement.bind_int64(index, game.*member);
        }
        bool operator()(std::vector<fs::path> GameEntry::*) const { return false; }
    };
    return run_update(*this, save_metadata_sql().c_str(), [&](SqliteStatement& statement) {
        if (!statement.bind_text(1, game.rom_filename)) return false;
        int index = 2;
        for (const GameField* field : edited_game_fields()) {
            if (!std::visit(Bind{statement, index++, game, folders.base}, field->member))
                return false;
        }
        return true;
    });
}

}  // namespace zelvik
