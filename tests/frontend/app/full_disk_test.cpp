// SPDX-License-Identifier: Zlib
// A full disk under the program folder (a small tmpfs): a setting, a favourite, an edit and a
// start with a new library each say what failed, and every file and row stays as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "database/sqlite_api.h"
#include "database/sqlite_handles.h"
#include "frontend/app_fixture.h"
#include "support/small_disk.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

// Moves the program folder onto a disk of 512 KiB and puts three games, a game list and a settings
// file on it. The disk still has room after SetUp; each test fills it at the moment it wants
// writes to start failing.
class FullDisk : public test::AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Where the small disk cannot be mounted, the tests are skipped with the reason instead of
        // failing.
        if (!disk.mounted()) GTEST_SKIP() << disk.reason();
        // This must come before startup, so that the settings, the database and the scan all use
        // the small disk.
        app->folders = ProgramFolders(disk.path());
        std::string gamelist;
        for (const char* name : {"vp_01.bin", "vp_02.bin", "vp_03.bin"}) {
            ASSERT_TRUE(test::write_file(disk.path() / "ROMS" / name, std::string(2048, 'r')));
            gamelist += std::string(name) + " Game\n";
        }
        ASSERT_TRUE(test::write_file(disk.path() / "GAMEDATA" / "Gamelist.txt", gamelist));
        ASSERT_TRUE(save_settings(config(), windowed_settings()).ok);
    }

    std::string config() const { return (disk.path() / "zelvik.cfg").string(); }
    fs::path database() const { return disk.path() / "GAMEDATA" / "zelvik.db"; }
    // Opens a connection of its own for each query, so the answer comes from the database file and
    // not from the app's memory. Only the first column of the first row is returned, or "(none)"
    // without a row.
    std::string query(const std::string& sql) const {
        const SqliteApi api = load_sqlite();
        const SqliteConnection connection(api, database());
        SqliteStatement statement(connection, sql.c_str());
        return statement.step() == SQLITE_ROW ? statement.column_text(0) : "(none)";
    }

    test::SmallDisk disk{folder / "disk", 512 * 1024};
};

TEST_F(FullDisk, EveryWriteSaysSoAndKeepsWhatWasThere) {
    // Startup runs while there is room, so the database exists before the disk is filled.
    ASSERT_TRUE(app->startup());
    const std::string settings_before = test::read_file(config());
    disk.fill();

    app->set_tab(kTabLibrary);
    app->toggle_favorite();
    EXPECT_EQ(app->status_text, "The favourite could not be saved.");
    EXPECT_FALSE(app->view.selected_game()->favorite);

    app->set_tab(kTabGameData);
    app->game_data_screen.begin_edit(*app);
    app->game_data_screen.edit_copy.title = "Changed";
    app->game_data_screen.save_edit(*app);
    EXPECT_EQ(app->status_text, "The game data could not be saved; the editor keeps the changes.");
    EXPECT_TRUE(app->game_data_screen.editing);
    // The failed save left the editor open; the edit is dropped here before the settings are
    // tried.
    app->game_data_screen.cancel_edit(*app);

    app->set_tab(kTabSettings);
    apply_settings_row(*app, 1);
    EXPECT_EQ(app->status_text,
              "Settings could not be saved (the disk is full); they apply until Zelvik closes.");
    // Unlike the favourite, which stays unset, the new region stays in memory: only the file keeps
    // the old value.
    EXPECT_EQ(app->settings.region_mode, Region::kPal);

    // Room is made first, so that the checks cannot fail for lack of space themselves.
    disk.make_room();
    EXPECT_EQ(test::read_file(config()), settings_before);
    EXPECT_EQ(query("PRAGMA integrity_check;"), "ok");
    // The sum of no rows would be NULL, so "0" also shows that the games are still in the table.
    EXPECT_EQ(query("SELECT sum(favorite) FROM games;"), "0");
    EXPECT_EQ(query("SELECT count(*) FROM games WHERE user_title='Changed';"), "0");
}

TEST_F(FullDisk, ANewLibraryOnAFullDiskStillStarts) {
    // Filled before startup, so here it is the creation of the database that fails.
    disk.fill();
    testing::internal::CaptureStdout();
    EXPECT_TRUE(app->startup());
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(app->library.size(), 3u) << "the scan still lists the games";
    EXPECT_NE(log.find("Zelvik: Database schema error: database or disk is full\n"),
              std::string::npos)
        << log;
}

}  // namespace
}  // namespace zelvik
