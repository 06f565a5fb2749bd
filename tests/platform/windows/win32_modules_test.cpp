// SPDX-License-Identifier: Zlib
// DLLs come from the executable's folder or the system folder, never from the current
// directory; SQLite is the system's winsqlite3.dll or else the sqlite3.dll beside the program,
// with every function bound.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>

#include "database/sqlite_api.h"
#include "platform/windows/win32_modules.h"
#include "support/temp_folder.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

class CurrentFolder {
  public:
    explicit CurrentFolder(const fs::path& folder) : previous_(fs::current_path()) {
        fs::current_path(folder);
    }
    ~CurrentFolder() { fs::current_path(previous_); }

  private:
    fs::path previous_;
};

TEST(Win32Modules, TheExecutableFolderHoldsThisProgram) {
    const fs::path folder = executable_folder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(fs::exists(folder / L"windows_platform_tests.exe"));
}

TEST(Win32Modules, LoadsFromTheProgramOrSystemFolderButNotTheCurrentOne) {
    void* system = load_from_system_folder(L"kernel32.dll");
    EXPECT_NE(system, nullptr);
    EXPECT_NE(module_symbol(system, "GetModuleFileNameW"), nullptr);
    EXPECT_EQ(module_symbol(system, "NoSuchFunctionAnywhere"), nullptr);
    free_module(system);

    void* bundled = load_beside_executable(L"sqlite3.dll");
    EXPECT_NE(bundled, nullptr);
    free_module(bundled);
    EXPECT_EQ(load_from_system_folder(L"sqlite3.dll"), nullptr);

    // A DLL that only the current folder holds is not found.
    test::TempFolder temp;
    fs::copy_file(executable_folder() / L"sqlite3.dll", temp.path() / L"zelvik_planted.dll");
    const CurrentFolder inside(temp.path());
    EXPECT_EQ(load_from_program_or_system_folder(L"zelvik_planted.dll"), nullptr);
}

TEST(Win32Modules, SqliteFallsBackToTheBundledLibraryWithEveryFunctionBound) {
    const bool system_has_it = [] {
        void* module = load_from_system_folder(L"winsqlite3.dll");
        free_module(module);
        return module != nullptr;
    }();
    RecordProperty("winsqlite3", system_has_it ? "system" : "absent, sqlite3.dll used");
    const SqliteApi api = load_sqlite();
    ASSERT_TRUE(api.ready);
    EXPECT_NE(api.open_v2, nullptr);
    EXPECT_NE(api.errmsg, nullptr);

    // A working database through the bound calls, in a folder with a name outside ASCII.
    test::TempFolder temp;
    const fs::path folder = temp.path() / L"Gu\u00EDa \u20AC";
    fs::create_directories(folder);
    const std::u8string name = (folder / L"zelvik.db").u8string();
    sqlite3* db = nullptr;
    ASSERT_EQ(api.open_v2(reinterpret_cast<const char*>(name.c_str()), &db,
                          SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
              SQLITE_OK);
    EXPECT_EQ(api.exec(db, "CREATE TABLE t (x INTEGER); INSERT INTO t VALUES (7);", nullptr,
                       nullptr, nullptr),
              SQLITE_OK);
    EXPECT_EQ(api.close(db), SQLITE_OK);
    EXPECT_TRUE(fs::exists(folder / L"zelvik.db"));
}

TEST(Win32Modules, AMissingSqliteLibraryIsNotReadyAndTheCurrentFolderIsNotSearched) {
    EXPECT_FALSE(load_sqlite("winsqlite3-missing.dll").ready);
    test::TempFolder temp;
    fs::copy_file(executable_folder() / L"sqlite3.dll", temp.path() / L"zelvik_planted.dll");
    const CurrentFolder inside(temp.path());
    EXPECT_FALSE(load_sqlite("zelvik_planted.dll").ready);
}

}  // namespace
}  // namespace zelvik
