// SPDX-License-Identifier: Zlib
// Per-game writes: the favourite mark, the play statistics and the edited information.
// Each is one UPDATE of the game's row (matched without regard to letter case); none
// inserts a row, since rows come only from the Gamelist.txt import.
#include <functional>
#include <system_error>

#include "database/game_database.h"
#include "database/sqlite_handles.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

// Load, open, prepare, bind, step, finalize, close, unload: true when the step completed.
bool run_update(const GameDatabase& database, const char* sql,
                const std::function<bool(SqliteStatement&)>& bind) {
    const SqliteApi api = load_sqlite(database.sqlite_library);
    if (!api.ready) return false;
    const SqliteConnection connection(api, database_path(database.root));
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

bool GameDatabase::save_metadata(const GameEntry& game) const {
    const std::string manual = stored_manual_text(game.manual_path, root);
    return run_update(
        *this,
        "UPDATE games SET user_title=?,year=?,publisher=?,developer=?,genre=?,players=?,"
        "controls=?,voice_module=?,videopac_plus_text=?,rating=?,short_description=?,"
        "user_description=?,trivia=?,manual_path=? WHERE rom_filename=? COLLATE NOCASE;",
        [&](SqliteStatement& statement) {
            const std::string* values[] = {
                &game.title,
                &game.year,
                &game.publisher,
                &game.developer,
                &game.genre,
                &game.players,
                &game.controls,
                &game.voice_module,
                &game.videopac_plus_text,
                &game.rating,
                &game.short_description,
                &game.description,
                &game.trivia,
                &manual,
                &game.rom_filename,
            };
            for (int i = 0; i < 15; ++i) {
                if (!statement.bind_text(i + 1, *values[i])) return false;
            }
            return true;
        });
}

}  // namespace zelvik
