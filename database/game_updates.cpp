// SPDX-License-Identifier: Zlib
// Per-game writes: the favourite mark, the play statistics and the edited information.
// Each is one UPDATE of the game's row (matched without regard to letter case); none
// inserts a row, since rows come only from the Gamelist.txt import.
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
    return run_update(*this, "UPDATE games SET favorite=? WHERE rom_filename=? COLLATE NOCASE;",
                      [&](SqliteStatement& statement) {
                          statement.bind_int(1, favorite ? 1 : 0);
                          statement.bind_text(2, rom_filename);
                          return true;
                      });
}

bool GameDatabase::record_play(const std::string& rom_filename, std::int64_t played_at) const {
    return run_update(
        *this,
        "UPDATE games SET play_count=play_count+1,last_played=? WHERE rom_filename=? COLLATE "
        "NOCASE;",
        [&](SqliteStatement& statement) {
            statement.bind_int64(1, played_at);
            statement.bind_text(2, rom_filename);
            return true;
        });
}

bool GameDatabase::add_time_played(const std::string& rom_filename, std::int64_t seconds) const {
    return run_update(
        *this, "UPDATE games SET time_played=time_played+? WHERE rom_filename=? COLLATE NOCASE;",
        [&](SqliteStatement& statement) {
            statement.bind_int64(1, seconds);
            statement.bind_text(2, rom_filename);
            return true;
        });
}

std::string save_metadata_sql() {
    std::string sql = "UPDATE games SET ";
    for (const GameField* field : edited_game_fields()) {
        if (field != edited_game_fields().front()) sql += ',';
        sql += field->column;
        sql += "=?";
    }
    sql += " WHERE rom_filename=? COLLATE NOCASE;";
    return sql;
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
        int index = 1;
        for (const GameField* field : edited_game_fields()) {
            if (!std::visit(Bind{statement, index++, game, folders.base}, field->member))
                return false;
        }
        return statement.bind_text(index, game.rom_filename);
    });
}

}  // namespace zelvik
