// SPDX-License-Identifier: Zlib
// RAII guards over one connection and one prepared statement of a loaded SqliteApi, so
// every path of an operation finalizes its statement and closes its connection before the
// library is unloaded. Declare them after the SqliteApi they use: they must go first.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "database/sqlite_api.h"

namespace zelvik {

class SqliteConnection {
  public:
    // Opens `path` (its bytes) read-write, creating the file when missing; a statement waits
    // up to two seconds for a lock another connection holds.
    SqliteConnection(const SqliteApi& api, const std::filesystem::path& path);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    bool is_open() const { return open; }
    const SqliteApi& api() const { return sqlite; }
    sqlite3* handle() const { return db; }

    // Runs `sql` (one or more statements) without a callback. On failure `error_text`
    // (when given) receives SQLite's message, or the connection's last error.
    bool exec(const char* sql, std::string* error_text = nullptr) const;
    // The connection's last error message.
    std::string last_error() const;

  private:
    const SqliteApi& sqlite;
    sqlite3* db = nullptr;
    bool open = false;
};

class SqliteStatement {
  public:
    SqliteStatement(const SqliteConnection& connection, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool is_prepared() const { return statement != nullptr; }

    // 1-based parameters; text is copied by SQLite with its byte length.
    bool bind_text(int index, const std::string& text);
    bool bind_int(int index, std::int32_t value);
    bool bind_int64(int index, std::int64_t value);
    int step();
    // 0-based columns; a NULL text reads as empty.
    std::string column_text(int column) const;
    std::int32_t column_int(int column) const;
    std::int64_t column_int64(int column) const;
    // Makes the statement ready for the next item: reset, then clear the bindings.
    void reset_and_clear();

  private:
    const SqliteApi& sqlite;
    sqlite3_stmt* statement = nullptr;
};

}  // namespace zelvik
