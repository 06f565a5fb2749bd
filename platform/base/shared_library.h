// SPDX-License-Identifier: Zlib
// Loading a shared library at run time and finding its functions by name. On Windows only
// named folders are searched (the system folder, the executable's folder), never the current
// directory or PATH, so no file dropped there is loaded instead.
#pragma once

#include <string>

namespace zelvik {

#ifdef _WIN32
// The system's SQLite; when Windows has none (older versions, Wine), the copy shipped beside
// the executable.
inline constexpr const char* kSqliteLibraryName = "winsqlite3.dll";
inline constexpr const char* kSqliteBundledLibraryName = "sqlite3.dll";
#else
inline constexpr const char* kSqliteLibraryName = "libsqlite3.so.0";
inline constexpr const char* kSqliteBundledLibraryName = "";  // the system always has one
#endif

// A library of the system: by the normal search order on Linux, from the system folder on
// Windows. Null when it cannot be loaded.
void* open_system_library(const std::string& name);
// A library that comes with the program, or a path: by the normal search order on Linux,
// from the executable's folder on Windows. Null when it cannot be loaded.
void* open_program_library(const std::string& name);
// An exported function's address, or null.
void* library_symbol(void* library, const char* name);
void close_library(void* library);

}  // namespace zelvik
