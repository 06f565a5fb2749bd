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

// The longest legal ROM names still get states: 255 bytes is the most a file name can have.
TEST(PlayFiles, LongRomNamesGetStateFilesOfTheirOwn) {
    test::TempFolder temp;
    const std::string longest = std::string(251, 'k') + ".bin";
    const std::string other = std::string(251, 'k') + ".BIN";
    const std::string accented = std::string(199, 'a') + "\xc3\xa9" + std::string(60, 'b') + ".bin";
    const std::string fits = std::string(238, 'f') + ".bin";  // 242 bytes: kept as it is
    EXPECT_EQ(state_file_path(temp.path(), fits, kResumeSlot).filename().string(),
              fits + ".resume.state");
    for (const std::string& rom : {longest, other, accented}) {
        for (int slot = 0; slot <= kStateSlotCount; ++slot) {
            const fs::path state = state_file_path(temp.path(), rom, slot);
            const fs::path thumbnail = state_thumbnail_path(temp.path(), rom, slot);
            EXPECT_LE(state.filename().string().size(), 255u);
            ASSERT_TRUE(test::write_file(state, rom)) << state;
            ASSERT_TRUE(test::write_file(thumbnail, rom)) << thumbnail;
        }
    }
    EXPECT_NE(state_file_path(temp.path(), longest, 1), state_file_path(temp.path(), other, 1));
    EXPECT_EQ(test::read_file(state_file_path(temp.path(), longest, 1)), longest);
    // A picture taken in play is named alike, in the game's folder.
    const fs::path picture = free_screenshot_path(temp.path(), longest, moment());
    EXPECT_LE(picture.filename().string().size(), 255u);
    EXPECT_EQ(picture.parent_path().filename().string(), std::string(251, 'k'));
    EXPECT_TRUE(test::write_file(picture, "png"));
    // The name is cut between characters: the é before the cut is kept whole or not at all.
    const std::string cut = state_file_path(temp.path(), accented, 1).filename().string();
    EXPECT_EQ(cut.substr(0, 199), std::string(199, 'a'));
    EXPECT_EQ(cut[199], '~');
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

// A cartridge from outside the library keeps its states in their own folder, by its CRC-32.
TEST(PlayFiles, StatesOfACartridgeOutsideTheLibrary) {
    const StatePlace place = outside_library_state_place("/games", 0x0A1B2C3D);
    EXPECT_EQ(state_file_path(place, kResumeSlot),
              fs::path("/games/STATES/outside-library/0A1B2C3D.bin.resume.state"));
    EXPECT_EQ(state_thumbnail_path(place, 3),
              fs::path("/games/STATES/outside-library/0A1B2C3D.bin.3.png"));
    EXPECT_NE(state_file_path(outside_library_state_place("/games", 0x0A1B2C3E), 1),
              state_file_path(place, 1));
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
