// SPDX-License-Identifier: Zlib
// Per-game gamepad button maps: one row per game in gamepad_buttons, read when a game starts
// or is edited and replaced whole when the map is saved.
#include "database/game_database.h"
#include "database/sqlite_handles.h"

namespace zelvik {

bool GameDatabase::load_gamepad_buttons(const std::string& rom_filename,
                                        GamepadButtonNames& names) const {
    names = {};
    const SqliteApi api = load_sqlite(sqlite_library);
    if (!api.ready) return false;
    const SqliteConnection connection(api, database_path(folders));
    if (!connection.is_open()) return false;
    SqliteStatement select(connection,
                           "SELECT west,left_shoulder,right_shoulder,right_stick FROM "
                           "gamepad_buttons WHERE rom_filename=? COLLATE NOCASE;");
    if (!select.is_prepared()) return false;
    select.bind_text(1, rom_filename);
    const int step = select.step();
    if (step == SQLITE_DONE) return true;
    if (step != SQLITE_ROW) return false;
    for (int i = 0; i < static_cast<int>(names.size()); ++i) names[i] = select.column_text(i);
    return true;
}

bool GameDatabase::save_gamepad_buttons(const std::string& rom_filename,
                                        const GamepadButtonNames& names) const {
    const SqliteApi api = load_sqlite(sqlite_library);
    if (!api.ready) return false;
    const SqliteConnection connection(api, database_path(folders));
    if (!connection.is_open()) return false;
    SqliteStatement replace(connection,
                            "INSERT OR REPLACE INTO gamepad_buttons(rom_filename,west,"
                            "left_shoulder,right_shoulder,right_stick) VALUES(?,?,?,?,?);");
    if (!replace.is_prepared()) return false;
    replace.bind_text(1, rom_filename);
    for (int i = 0; i < static_cast<int>(names.size()); ++i) replace.bind_text(i + 2, names[i]);
    return replace.step() == SQLITE_DONE;
}

}  // namespace zelvik
