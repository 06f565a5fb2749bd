// SPDX-License-Identifier: Zlib
// The Gamelist.txt import transaction.
#include "database/gamelist_import.h"

namespace zelvik {
namespace {

constexpr const char* kUpsert =
    "INSERT INTO games(rom_filename,title,notes,category,plus_version,prototype,unreleased,"
    "alternate,hack,fixed) VALUES(?,?,?,?,?,?,?,?,?,?) ON CONFLICT(rom_filename) DO UPDATE SET "
    "title=excluded.title,notes=excluded.notes,category=excluded.category,"
    "plus_version=excluded.plus_version,prototype=excluded.prototype,"
    "unreleased=excluded.unreleased,alternate=excluded.alternate,hack=excluded.hack,"
    "fixed=excluded.fixed;";

}  // namespace

GamelistImportResult import_gamelist(const SqliteConnection& connection,
                                     const std::vector<GamelistEntry>& entries) {
    GamelistImportResult result;
    std::string error;
    if (!connection.exec("BEGIN IMMEDIATE TRANSACTION;", &error)) {
        result.message = "Could not begin database import: " + error;
        return result;
    }

    bool row_failed = false;
    {
        SqliteStatement upsert(connection, kUpsert);
        if (!upsert.is_prepared()) {
            connection.exec("ROLLBACK;");
            result.message = "Could not prepare database import.";
            return result;
        }
        for (const GamelistEntry& entry : entries) {
            // A failed bind leaves its parameter NULL; the step then decides.
            upsert.bind_text(1, entry.rom_filename);
            upsert.bind_text(2, entry.title);
            upsert.bind_text(3, entry.notes);
            upsert.bind_text(4, entry.category);
            upsert.bind_int(5, entry.plus_version);
            upsert.bind_int(6, entry.prototype);
            upsert.bind_int(7, entry.unreleased);
            upsert.bind_int(8, entry.alternate);
            upsert.bind_int(9, entry.hack);
            upsert.bind_int(10, entry.fixed);
            if (upsert.step() == SQLITE_DONE) {
                ++result.rows_written;
            } else {
                row_failed = true;
            }
            upsert.reset_and_clear();
        }
    }  // the statement is finalized before the transaction ends

    std::string last_error;
    if (!row_failed) {
        if (connection.exec("COMMIT;", &error)) {
            result.imported = true;
            return result;
        }
        last_error = error;
    }
    if (!connection.exec("ROLLBACK;", &error)) last_error = error;
    result.message = "Database import failed: " + last_error;
    return result;
}

}  // namespace zelvik
