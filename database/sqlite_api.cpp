// SPDX-License-Identifier: Zlib
// Loading SQLite at run time and binding its functions by name.
#include "database/sqlite_api.h"

#include "platform/base/shared_library.h"

#include <cstdint>
#include <utility>

namespace zelvik {
namespace {

// The system's SQLite, else the copy that comes with the program; any other name (a test's
// library, say) as a library of the program.
void* open_library(const std::string& name) {
    if (name == kSqliteLibraryName) {
        if (void* system = open_system_library(name)) return system;
        if (*kSqliteBundledLibraryName) return open_program_library(kSqliteBundledLibraryName);
        return nullptr;
    }
    return open_program_library(name);
}

template <typename Function>
bool bind_symbol(void* module, const char* name, Function& target) {
    void* symbol = library_symbol(module, name);
    target = reinterpret_cast<Function>(symbol);
    return symbol != nullptr;
}

}  // namespace

SqliteApi::~SqliteApi() {
    if (module) close_library(module);
}

SqliteApi::SqliteApi(SqliteApi&& other) noexcept {
    *this = std::move(other);
}

SqliteApi& SqliteApi::operator=(SqliteApi&& other) noexcept {
    if (this == &other) return *this;
    if (module) close_library(module);
    module = std::exchange(other.module, nullptr);
    open_v2 = other.open_v2;
    close = other.close;
    exec = other.exec;
    free = other.free;
    prepare_v2 = other.prepare_v2;
    step = other.step;
    finalize = other.finalize;
    bind_text = other.bind_text;
    bind_int = other.bind_int;
    bind_int64 = other.bind_int64;
    column_text = other.column_text;
    column_int = other.column_int;
    column_int64 = other.column_int64;
    reset = other.reset;
    clear_bindings = other.clear_bindings;
    errmsg = other.errmsg;
    ready = std::exchange(other.ready, false);
    return *this;
}

SqliteApi load_sqlite(const std::string& library_name) {
    SqliteApi api;
    api.module = open_library(library_name);
    if (!api.module) return api;
    bool found = true;
    found &= bind_symbol(api.module, "sqlite3_open_v2", api.open_v2);
    found &= bind_symbol(api.module, "sqlite3_close", api.close);
    found &= bind_symbol(api.module, "sqlite3_exec", api.exec);
    found &= bind_symbol(api.module, "sqlite3_free", api.free);
    found &= bind_symbol(api.module, "sqlite3_prepare_v2", api.prepare_v2);
    found &= bind_symbol(api.module, "sqlite3_step", api.step);
    found &= bind_symbol(api.module, "sqlite3_finalize", api.finalize);
    found &= bind_symbol(api.module, "sqlite3_bind_text", api.bind_text);
    found &= bind_symbol(api.module, "sqlite3_bind_int", api.bind_int);
    found &= bind_symbol(api.module, "sqlite3_bind_int64", api.bind_int64);
    found &= bind_symbol(api.module, "sqlite3_column_text", api.column_text);
    found &= bind_symbol(api.module, "sqlite3_column_int", api.column_int);
    found &= bind_symbol(api.module, "sqlite3_column_int64", api.column_int64);
    found &= bind_symbol(api.module, "sqlite3_reset", api.reset);
    found &= bind_symbol(api.module, "sqlite3_clear_bindings", api.clear_bindings);
    found &= bind_symbol(api.module, "sqlite3_errmsg", api.errmsg);
    api.ready = found;
    return api;
}

SqliteApi::Destructor sqlite_transient() {
    return reinterpret_cast<SqliteApi::Destructor>(static_cast<std::intptr_t>(-1));
}

}  // namespace zelvik
