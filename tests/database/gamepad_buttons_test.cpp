// SPDX-License-Identifier: Zlib
// Per-game gamepad button maps on real database files: the table added to a file of today's
// schema without touching its games, one game's map kept apart from another's, letter case
// of the file name, replacing a map, and a database that cannot be used.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database_fixture.h"

namespace zelvik {
namespace {

class GamepadButtons : public test::DatabaseFixture {};

TEST_F(GamepadButtons, TheTableComesWithTheStartupOnAnExistingFile) {
    // A file made before the maps existed, with a game in it.
    create_database();
    sql("DROP TABLE gamepad_buttons;");
    sql("INSERT INTO games(rom_filename,title,favorite) VALUES('vp_38.bin','Labyrinth',1);");
    GamepadButtonNames names;
    EXPECT_FALSE(database.load_gamepad_buttons("vp_38.bin", names)) << "no table yet";

    std::vector<GameEntry> library{scanned_game("vp_38.bin", 38)};
    database.sync_library(library);
    EXPECT_EQ(value("SELECT title||'|'||favorite FROM games;"), "Labyrinth|1");
    EXPECT_EQ(rows("PRAGMA table_info(gamepad_buttons);", 2),
              (std::vector<std::string>{"0|rom_filename", "1|west", "2|left_shoulder",
                                        "3|right_shoulder", "4|right_stick"}));
    ASSERT_TRUE(database.load_gamepad_buttons("vp_38.bin", names));
    EXPECT_EQ(names, GamepadButtonNames{}) << "a game without a map reads as unmapped";
}

TEST_F(GamepadButtons, EachGameKeepsItsOwnMap) {
    create_database();
    ASSERT_TRUE(database.save_gamepad_buttons("vp_09.bin", {"2", "", "1", "space"}));
    ASSERT_TRUE(database.save_gamepad_buttons("vp_10.bin", {"", "y", "", ""}));

    GamepadButtonNames names;
    ASSERT_TRUE(database.load_gamepad_buttons("VP_09.BIN", names));
    EXPECT_EQ(names, (GamepadButtonNames{"2", "", "1", "space"}));
    ASSERT_TRUE(database.load_gamepad_buttons("vp_10.bin", names));
    EXPECT_EQ(names, (GamepadButtonNames{"", "y", "", ""}));
    ASSERT_TRUE(database.load_gamepad_buttons("vp_11.bin", names));
    EXPECT_EQ(names, GamepadButtonNames{});

    // Saving again replaces the map whole, whatever the letter case of the name.
    ASSERT_TRUE(database.save_gamepad_buttons("Vp_09.bin", {"", "", "", "return"}));
    ASSERT_TRUE(database.load_gamepad_buttons("vp_09.bin", names));
    EXPECT_EQ(names, (GamepadButtonNames{"", "", "", "return"}));
    EXPECT_EQ(value("SELECT count(*) FROM gamepad_buttons;"), "2");
}

TEST_F(GamepadButtons, WithoutSqliteNothingIsReadOrStored) {
    create_database();
    database.sqlite_library = "libsqlite3-missing.so";
    GamepadButtonNames names{"x", "x", "x", "x"};
    EXPECT_FALSE(database.load_gamepad_buttons("vp_01.bin", names));
    EXPECT_EQ(names, GamepadButtonNames{});
    EXPECT_FALSE(database.save_gamepad_buttons("vp_01.bin", {"1", "", "", ""}));
}

}  // namespace
}  // namespace zelvik
