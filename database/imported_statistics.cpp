// SPDX-License-Identifier: Zlib
// Favourites and play statistics taken over from another front-end's game list.
#include "database/game_database.h"
#include "database/sqlite_handles.h"

namespace zelvik {

bool GameDatabase::add_imported_statistics(const std::string& rom_filename, bool favorite,
                                           std::int32_t play_count,
                                           std::int64_t last_played) const {
    const SqliteApi api = load_sqlite(sqlite_library);
    if (!api.ready) return false;
    const SqliteConnection connection(api, database_path(folders));
    if (!connection.is_open()) return false;
    SqliteStatement statement(
        connection,
        "INSERT INTO games(rom_filename,favorite,play_count,last_played) VALUES(?,?,?,?) "
        "ON CONFLICT(rom_filename) DO UPDATE SET favorite=max(favorite,excluded.favorite),"
        "play_count=play_count+excluded.play_count,"
        "last_played=max(last_played,excluded.last_played);");
    if (!statement.is_prepared()) return false;
    statement.bind_text(1, rom_filename);
    statement.bind_int(2, favorite ? 1 : 0);
    statement.bind_int(3, play_count);
    statement.bind_int64(4, last_played);
    return statement.step() == SQLITE_DONE;
}

}  // namespace zelvik
