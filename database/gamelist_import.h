// SPDX-License-Identifier: Zlib
// Writing the parsed Gamelist.txt into the games table in one transaction. Only the list's
// columns (title, notes, category and the six flags) are written; favourites, play
// statistics and the user's edits are never touched. Any failure rolls the whole import
// back, so the database keeps its previous content.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "database/gamelist.h"
#include "database/sqlite_handles.h"

namespace zelvik {

struct GamelistImportResult {
    bool imported = false;           // committed
    std::uint64_t rows_written = 0;  // rows stepped to completion
    std::string message;             // the failure text when not imported
};

// Runs the import on an open connection (`entries` must not be empty).
GamelistImportResult import_gamelist(const SqliteConnection& connection,
                                     const std::vector<GamelistEntry>& entries);

}  // namespace zelvik
