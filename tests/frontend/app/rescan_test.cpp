// SPDX-License-Identifier: Zlib
// F5 in the library scans ROMS/ and the media folders again without a restart: files added
// and removed on disk come and go, what the database holds about each game stays, the
// selection stays on its game, and the log has the start-up scan's lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frontend/media_app.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

class Rescan : public test::MediaApp {
  protected:
    void SetUp() override {
        MediaApp::SetUp();
        if (!app) return;
        ASSERT_TRUE(test::write_file(root() / "GAMEDATA" / "Gamelist.txt",
                                     "vp_01.bin One\nvp_02.bin Two\nvp_03.bin Three\n"));
        for (const char* rom : {"vp_01.bin", "vp_02.bin"}) {
            ASSERT_TRUE(test::write_file(root() / "ROMS" / rom, "rom"));
        }
        start_windowed();
    }

    std::string listed() const {
        std::string titles;
        for (std::size_t index : app->view.visible) titles += app->library[index].title + ";";
        return titles;
    }
};

TEST_F(Rescan, GamesComeAndGoAndKeepTheirRowsAndTheSelection) {
    ASSERT_EQ(listed(), "One;Two;");
    key(SDLK_DOWN);
    key(SDLK_F);  // Two becomes a favourite: a database row
    ASSERT_EQ(selected_title(), "Two");
    ASSERT_TRUE(app->view.selected_game()->favorite);
    ASSERT_TRUE(app->database.record_play("vp_01.bin", 1000));

    fs::remove(root() / "ROMS" / "vp_01.bin");
    ASSERT_TRUE(test::write_file(root() / "ROMS" / "vp_03.bin", "rom"));
    ASSERT_TRUE(test::write_png(root() / "BOXART" / "vp_02.png", 8, 8, {1, 2, 3}));
    app->redraw = false;
    testing::internal::CaptureStdout();
    key(SDLK_F5);
    const std::string log = testing::internal::GetCapturedStdout();

    EXPECT_EQ(listed(), "Two;Three;");
    EXPECT_EQ(selected_title(), "Two");
    EXPECT_TRUE(app->view.selected_game()->favorite);
    EXPECT_EQ(app->view.selected_game()->box_art_path, root() / "BOXART" / "vp_02.png");
    EXPECT_TRUE(app->redraw);
    for (const char* line : {
             "Zelvik: media ID 02 | ROM: vp_02.bin | Manual: NOT FOUND\n",
             "Zelvik: media ID 03 | ROM: vp_03.bin | Manual: NOT FOUND\n",
             "Zelvik: resolved manuals for 0 of 2 games from Manuals by ID.\n",
             "Zelvik: loaded metadata for 0 of 2 games.\n",
             "Zelvik: catalog fallbacks completed for ",
         }) {
        EXPECT_NE(log.find(line), std::string::npos) << line << "\nin\n" << log;
    }

    // The removed game's row was kept: back on disk, it comes back with its play.
    ASSERT_TRUE(test::write_file(root() / "ROMS" / "vp_01.bin", "rom"));
    key(SDLK_F5);
    EXPECT_EQ(listed(), "One;Two;Three;");
    EXPECT_EQ(app->library[0].play_count, 1);
    EXPECT_EQ(selected_title(), "Two");

    // A selected game that went is replaced by the first one listed.
    fs::remove(root() / "ROMS" / "vp_02.bin");
    key(SDLK_F5);
    EXPECT_EQ(listed(), "One;Three;");
    EXPECT_EQ(selected_title(), "One");
}

TEST_F(Rescan, F5IsTheLibrarysOnly) {
    ASSERT_TRUE(test::write_file(root() / "ROMS" / "vp_03.bin", "rom"));
    app->set_tab(kTabSettings);
    key(SDLK_F5);
    app->set_tab(kTabLibrary);
    EXPECT_EQ(listed(), "One;Two;");
    key(SDLK_F5);
    EXPECT_EQ(listed(), "One;Two;Three;");
}

}  // namespace
}  // namespace zelvik
