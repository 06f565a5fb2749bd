// SPDX-License-Identifier: Zlib
// SQLite, taken from the system at run time. Every database operation loads the shared
// library, binds the sixteen functions it uses by name, works, and unloads it again when
// its SqliteApi goes out of scope. Without the library (or with a function missing) the
// api is not ready and the operation fails; the rest of the program works without it.
#pragma once

#include <string>

#include "platform/base/shared_library.h"

// SQLite's own opaque handle types; only pointers to them are ever used here.
struct sqlite3;
struct sqlite3_stmt;

namespace zelvik {

inline constexpr int SQLITE_OK = 0;
inline constexpr int SQLITE_ROW = 100;
inline constexpr int SQLITE_DONE = 101;
inline constexpr int SQLITE_OPEN_READWRITE = 0x00000002;
inline constexpr int SQLITE_OPEN_CREATE = 0x00000004;

class SqliteApi {
  public:
    using OpenV2 = int (*)(const char*, sqlite3**, int, const char*);
    using Close = int (*)(sqlite3*);
    using ExecCallback = int (*)(void*, int, char**, char**);
    using Exec = int (*)(sqlite3*, const char*, ExecCallback, void*, char**);
    using Free = void (*)(void*);
    using PrepareV2 = int (*)(sqlite3*, const char*, int, sqlite3_stmt**, const char**);
    using Step = int (*)(sqlite3_stmt*);
    using Finalize = int (*)(sqlite3_stmt*);
    using Destructor = void (*)(void*);
    using BindText = int (*)(sqlite3_stmt*, int, const char*, int, Destructor);
    using BindInt = int (*)(sqlite3_stmt*, int, int);
    using BindInt64 = int (*)(sqlite3_stmt*, int, long long);
    using ColumnText = const unsigned char* (*)(sqlite3_stmt*, int);
    using ColumnInt = int (*)(sqlite3_stmt*, int);
    using ColumnInt64 = long long (*)(sqlite3_stmt*, int);
    using Reset = int (*)(sqlite3_stmt*);
    using ClearBindings = int (*)(sqlite3_stmt*);
    using Errmsg = const char* (*)(sqlite3*);

    SqliteApi() = default;
    ~SqliteApi();
    SqliteApi(SqliteApi&& other) noexcept;
    SqliteApi& operator=(SqliteApi&& other) noexcept;
    SqliteApi(const SqliteApi&) = delete;
    SqliteApi& operator=(const SqliteApi&) = delete;

    void* module = nullptr;
    OpenV2 open_v2 = nullptr;
    Close close = nullptr;
    Exec exec = nullptr;
    Free free = nullptr;
    PrepareV2 prepare_v2 = nullptr;
    Step step = nullptr;
    Finalize finalize = nullptr;
    BindText bind_text = nullptr;
    BindInt bind_int = nullptr;
    BindInt64 bind_int64 = nullptr;
    ColumnText column_text = nullptr;
    ColumnInt column_int = nullptr;
    ColumnInt64 column_int64 = nullptr;
    Reset reset = nullptr;
    ClearBindings clear_bindings = nullptr;
    Errmsg errmsg = nullptr;
    // The library loaded and all sixteen functions were found.
    bool ready = false;
};

// Loads `library_name` and binds sqlite3_open_v2 .. sqlite3_errmsg by name. On Linux the name
// is a bare name and the normal search order applies. On Windows only named folders are
// searched: kSqliteLibraryName comes from the system folder, else the bundled library from
// the executable's folder; any other name from the executable's folder.
SqliteApi load_sqlite(const std::string& library_name = kSqliteLibraryName);

// SQLITE_TRANSIENT: SQLite copies bound text before the call returns.
SqliteApi::Destructor sqlite_transient();

}  // namespace zelvik
