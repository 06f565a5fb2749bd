// SPDX-License-Identifier: Zlib
// Names of saved states, thumbnails and pictures taken during play, and the suffix that keeps
// a picture from replacing another.
#include <gtest/gtest.h>

#include "library/game_entry.h"
#include "media/media_locator.h"
#include "media/play_files.h"
#include "support/temp_folder.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

std::tm moment() {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 0;  // January
    t.tm_mday = 5;
    t.tm_hour = 7;
    t.tm_min = 3;
    t.tm_sec = 9;
    return t;
}

TEST(PlayFiles, StateSlotsAndThumbnails) {
    const fs::path base = "/games/";
    EXPECT_EQ(state_file_path(base, "vp_01.bin", 1), fs::path("/games/STATES/vp_01.bin.1.state"));
    EXPECT_EQ(state_file_path(base, "vp_01.bin", 4), fs::path("/games/STATES/vp_01.bin.4.state"));
    EXPECT_EQ(state_file_path(base, "vp_01.bin", kResumeSlot),
              fs::path("/games/STATES/vp_01.bin.resume.state"));
    EXPECT_EQ(state_thumbnail_path(base, "Über Spiel.BIN", 2),
              fs::path("/games/STATES/Über Spiel.BIN.2.png"));
    for (const auto& [rom, slot] :
         {std::pair{"vp_01.bin", 5}, std::pair{"vp_01.bin", -1}, std::pair{"", 1},
          std::pair{"..", 1}, std::pair{"../vp_01.bin", 1}, std::pair{"a/b.bin", 1}}) {
        SCOPED_TRACE(testing::Message() << rom << " " << slot);
        EXPECT_TRUE(state_file_path(base, rom, slot).empty());
        EXPECT_TRUE(state_thumbnail_path(base, rom, slot).empty());
    }
}

TEST(PlayFiles, ScreenshotNamesNeverReplaceAPicture) {
    test::TempFolder temp;
    const fs::path first = free_screenshot_path(temp.path(), "vp_09.bin", moment());
    EXPECT_EQ(first, temp.path() / "SCREENSHOTS" / "vp_09" / "vp_09_20260105-070309.png");
    ASSERT_TRUE(test::write_file(first, "taken"));
    const fs::path second = free_screenshot_path(temp.path(), "vp_09.bin", moment());
    EXPECT_EQ(second.filename(), "vp_09_20260105-070309_2.png");
    ASSERT_TRUE(test::write_file(second, "taken"));
    EXPECT_EQ(free_screenshot_path(temp.path(), "vp_09.bin", moment()).filename(),
              "vp_09_20260105-070309_3.png");
    EXPECT_TRUE(free_screenshot_path(temp.path(), "../vp_09.bin", moment()).empty());
    // Stems that would name the folder itself or the one above it.
    for (const char* rom : {"..bin", "...bin"}) {
        EXPECT_TRUE(free_screenshot_path(temp.path(), rom, moment()).empty()) << rom;
    }

    // The pictures are the game's screenshots for the locator.
    GameEntry game;
    game.rom_filename = "vp_09.bin";
    game.videopac_id = 9;
    game.rom_path = temp.path() / "ROMS" / "vp_09.bin";
    EXPECT_EQ(find_screenshots(temp.path() / "SCREENSHOTS", game),
              (std::vector<fs::path>{first, second}));
}

}  // namespace
}  // namespace zelvik
