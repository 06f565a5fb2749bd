// SPDX-License-Identifier: Zlib
// The games table: the batch that creates it (in write-ahead-log mode, with its file-name
// index) and the column additions that bring a file from before the user columns up to
// date. There is no version number: every start runs the batch and all additions, and the
// additions that find their column already present fail harmlessly.
#pragma once

namespace zelvik {

extern const char* const kGamesSchemaBatch;

inline constexpr int kGamesMigrationCount = 15;
extern const char* const kGamesMigrations[kGamesMigrationCount];

// The per-game gamepad button maps, keyed by rom_filename like the games: one console key
// name per mappable button, '' for none. Run after the games' additions, like them by its own
// exec with its result ignored; on a current file it changes nothing.
extern const char* const kGamepadButtonsMigration;

}  // namespace zelvik
