// SPDX-License-Identifier: Zlib
// A root folder in a temporary folder with a GameDatabase on it, and direct SQL access to
// its file (through the same run-time SQLite) for setting up and checking rows.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "database/game_database.h"
#include "database/sqlite_handles.h"
#include "library/game_entry.h"
#include "support/temp_folder.h"

namespace zelvik::test {

// A relative path as the program stores it, written here with "/": the platform's own
// separator ("\\" on Windows).
inline std::string stored_form(const std::string& text) {
    return std::filesystem::path(text).make_preferred().string();
}

class DatabaseFixture : public ::testing::Test {
  protected:
    DatabaseFixture() { database.folders = ProgramFolders(root); }

    // An up-to-date, empty database file.
    void create_database() const {
        std::vector<GameEntry> none;
        database.sync_library(none);
    }

    std::filesystem::path db_file() const { return database_path(ProgramFolders(root)); }

    // Runs statements on the database file; fails the test when SQLite reports an error.
    void sql(const std::string& statements) const {
        std::filesystem::create_directories(db_file().parent_path());
        const SqliteApi api = load_sqlite();
        ASSERT_TRUE(api.ready);
        const SqliteConnection connection(api, db_file());
        std::string error;
        ASSERT_TRUE(connection.exec(statements.c_str(), &error)) << statements << ": " << error;
    }

    // The rows of a query, each row's first `columns` columns joined with "|".
    std::vector<std::string> rows(const std::string& query, int columns = 1) const {
        std::vector<std::string> result;
        const SqliteApi api = load_sqlite();
        const SqliteConnection connection(api, db_file());
        SqliteStatement statement(connection, query.c_str());
        EXPECT_TRUE(statement.is_prepared()) << query << ": " << connection.last_error();
        while (statement.step() == SQLITE_ROW) {
            std::string row;
            for (int i = 0; i < columns; ++i) {
                if (i) row += "|";
                row += statement.column_text(i);
            }
            result.push_back(row);
        }
        return result;
    }

    std::string value(const std::string& query) const {
        const std::vector<std::string> found = rows(query);
        return found.empty() ? std::string("<no row>") : found.front();
    }

    void write_gamelist(const std::string& text) const {
        ASSERT_TRUE(write_file(root / "GAMEDATA" / "Gamelist.txt", text));
    }

    static GameEntry scanned_game(const std::string& rom_filename, std::int32_t id) {
        GameEntry game;
        game.rom_filename = rom_filename;
        game.title = std::filesystem::path(rom_filename).stem().string();
        game.rom_file.stem = game.title;
        game.rom_file.path = "/roms/" + rom_filename;
        game.rom_path = game.rom_file.path;
        game.videopac_id = id;
        game.genre = "Official Videopac";
        game.videopac_plus_text = "No";
        return game;
    }

    TempFolder folder;
    // Written with a trailing separator, as the program folder is.
    std::filesystem::path root = folder.path() / "";
    GameDatabase database;
};

}  // namespace zelvik::test
