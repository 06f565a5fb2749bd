// SPDX-License-Identifier: Zlib
// RAII guards over SQLite connections and statements.
#include "database/sqlite_handles.h"

#include <limits>

namespace zelvik {

SqliteConnection::SqliteConnection(const SqliteApi& api, const std::filesystem::path& path)
    : sqlite(api) {
    if (!sqlite.ready) return;
    const std::string narrow = path.string();
    open = sqlite.open_v2(narrow.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                          nullptr) == SQLITE_OK;
    // Another connection to the file (a second Zelvik, a database browser, the last one out
    // checkpointing the log) can hold a lock for a moment; a change waits for it instead of
    // failing at once and being lost.
    if (open) exec("PRAGMA busy_timeout=2000;");
}

SqliteConnection::~SqliteConnection() {
    // The handle is closed on every path, also after a failed open.
    if (db) sqlite.close(db);
}

bool SqliteConnection::exec(const char* sql, std::string* error_text) const {
    if (!open) return false;
    char* message = nullptr;
    const int result = sqlite.exec(db, sql, nullptr, nullptr, &message);
    if (result == SQLITE_OK) {
        if (message) sqlite.free(message);
        return true;
    }
    if (error_text) *error_text = message ? std::string(message) : last_error();
    if (message) sqlite.free(message);
    return false;
}

std::string SqliteConnection::last_error() const {
    if (!db) return {};
    const char* message = sqlite.errmsg(db);
    return message ? std::string(message) : std::string();
}

SqliteStatement::SqliteStatement(const SqliteConnection& connection, const char* sql)
    : sqlite(connection.api()) {
    if (!connection.is_open()) return;
    if (sqlite.prepare_v2(connection.handle(), sql, -1, &statement, nullptr) != SQLITE_OK) {
        if (statement) sqlite.finalize(statement);
        statement = nullptr;
    }
}

SqliteStatement::~SqliteStatement() {
    if (statement) sqlite.finalize(statement);
}

bool SqliteStatement::bind_text(int index, const std::string& text) {
    if (!statement) return false;
    // SQLite takes an int length; longer texts cannot be bound.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return false;
    return sqlite.bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                            sqlite_transient()) == SQLITE_OK;
}

bool SqliteStatement::bind_int(int index, std::int32_t value) {
    if (!statement) return false;
    return sqlite.bind_int(statement, index, value) == SQLITE_OK;
}

bool SqliteStatement::bind_int64(int index, std::int64_t value) {
    if (!statement) return false;
    return sqlite.bind_int64(statement, index, value) == SQLITE_OK;
}

int SqliteStatement::step() {
    return statement ? sqlite.step(statement) : -1;
}

std::string SqliteStatement::column_text(int column) const {
    if (!statement) return {};
    const unsigned char* text = sqlite.column_text(statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

std::int32_t SqliteStatement::column_int(int column) const {
    return statement ? sqlite.column_int(statement, column) : 0;
}

std::int64_t SqliteStatement::column_int64(int column) const {
    return statement ? sqlite.column_int64(statement, column) : 0;
}

void SqliteStatement::reset_and_clear() {
    if (!statement) return;
    sqlite.reset(statement);
    sqlite.clear_bindings(statement);
}

}  // namespace zelvik
