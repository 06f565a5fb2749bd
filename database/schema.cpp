// SPDX-License-Identifier: Zlib
// The games table schema and its column additions, as stored in every database file.
#include "database/schema.h"

namespace zelvik {

const char* const kGamesSchemaBatch =
    "PRAGMA journal_mode=WAL;"
    "CREATE TABLE IF NOT EXISTS games ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT,"
    "rom_filename TEXT NOT NULL UNIQUE COLLATE NOCASE,"
    "title TEXT NOT NULL DEFAULT '',"
    "notes TEXT NOT NULL DEFAULT '',"
    "category TEXT NOT NULL DEFAULT '',"
    "plus_version INTEGER NOT NULL DEFAULT 0,"
    "prototype INTEGER NOT NULL DEFAULT 0,"
    "unreleased INTEGER NOT NULL DEFAULT 0,"
    "alternate INTEGER NOT NULL DEFAULT 0,"
    "hack INTEGER NOT NULL DEFAULT 0,"
    "fixed INTEGER NOT NULL DEFAULT 0,"
    "favorite INTEGER NOT NULL DEFAULT 0,"
    "play_count INTEGER NOT NULL DEFAULT 0,"
    "last_played INTEGER NOT NULL DEFAULT 0,"
    "user_title TEXT NOT NULL DEFAULT '',"
    "year TEXT NOT NULL DEFAULT '',"
    "publisher TEXT NOT NULL DEFAULT '',"
    "developer TEXT NOT NULL DEFAULT '',"
    "genre TEXT NOT NULL DEFAULT '',"
    "players TEXT NOT NULL DEFAULT '',"
    "controls TEXT NOT NULL DEFAULT '',"
    "voice_module TEXT NOT NULL DEFAULT '',"
    "videopac_plus_text TEXT NOT NULL DEFAULT '',"
    "rating TEXT NOT NULL DEFAULT '',"
    "short_description TEXT NOT NULL DEFAULT '',"
    "user_description TEXT NOT NULL DEFAULT '',"
    "trivia TEXT NOT NULL DEFAULT '',"
    "manual_path TEXT NOT NULL DEFAULT '',"
    "time_played INTEGER NOT NULL DEFAULT 0);"
    "CREATE INDEX IF NOT EXISTS idx_games_filename ON games(rom_filename);";

const char* const kGamesMigrations[kGamesMigrationCount] = {
    "ALTER TABLE games ADD COLUMN user_title TEXT NOT NULL DEFAULT '';",
    "ALTER TABLE games ADD COLUMN year TEXT NOT NULL DEFAULT '';",
    "ALTER TABLE games ADD COLUMN publisher TEXT NOT NULL DEFAULT '';",
    "ALTER TABLE games ADD COLUMN developer TEXT NOT NULL DEFAULT '';",
    "ALTER TABLE games ADD COLUMN genre TEXT NOT NULL DEFAULT '';",
    "ALTER TABLE games ADD COLUMN players TEXT NOT NULL DEFAULT '';",
    "ALTER TABLE games ADD COLUMN controls TEXT NOT NULL DEFAULT '';",
    "ALTER TABLE games ADD COLUMN voice_module TEXT NOT NULL DEFAULT '';",
    "ALTER TABLE games ADD COLUMN videopac_plus_text TEXT NOT NULL DEFAULT '';",
    "ALTER TABLE games ADD COLUMN rating TEXT NOT NULL DEFAULT '';",
    "ALTER TABLE games ADD COLUMN short_description TEXT NOT NULL DEFAULT '';",
    "ALTER TABLE games ADD COLUMN user_description TEXT NOT NULL DEFAULT '';",
    "ALTER TABLE games ADD COLUMN trivia TEXT NOT NULL DEFAULT '';",
    "ALTER TABLE games ADD COLUMN manual_path TEXT NOT NULL DEFAULT '';",
    "ALTER TABLE games ADD COLUMN time_played INTEGER NOT NULL DEFAULT 0;",
};

const char* const kGamepadButtonsMigration =
    "CREATE TABLE IF NOT EXISTS gamepad_buttons ("
    "rom_filename TEXT PRIMARY KEY COLLATE NOCASE,"
    "west TEXT NOT NULL DEFAULT '',"
    "left_shoulder TEXT NOT NULL DEFAULT '',"
    "right_shoulder TEXT NOT NULL DEFAULT '',"
    "right_stick TEXT NOT NULL DEFAULT '');";

}  // namespace zelvik
