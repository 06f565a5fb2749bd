// SPDX-License-Identifier: Zlib
// Box art, manuals and screenshots found on disk by Videopac number and ROM names.
#include <gtest/gtest.h>

#include <filesystem>

#include "media/media_locator.h"
#include "support/temp_folder.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

class MediaLocator : public ::testing::Test {
  protected:
    GameEntry game_for(const char* rom_name, std::int32_t id) {
        GameEntry game;
        game.rom_path = root / "ROMS" / rom_name;
        game.rom_filename = rom_name;
        game.videopac_id = id;
        return game;
    }
    void touch(const fs::path& relative) { ASSERT_TRUE(test::write_file(root / relative, "x")); }

    test::TempFolder folder;
    fs::path root = folder.path();
};

TEST_F(MediaLocator, VideopacIdText) {
    EXPECT_EQ(videopac_id_text(1), "01");
    EXPECT_EQ(videopac_id_text(40), "40");
    EXPECT_EQ(videopac_id_text(99), "99");
    EXPECT_EQ(videopac_id_text(0), "");
    EXPECT_EQ(videopac_id_text(-1), "");
    EXPECT_EQ(videopac_id_text(100), "");
}

TEST_F(MediaLocator, PlusCoversForPlusAndBankedNames) {
    EXPECT_TRUE(prefers_plus_covers(game_for("vp_38pl.bin", 38)));
    EXPECT_TRUE(prefers_plus_covers(game_for("VP_19_12.BIN", 19)));
    EXPECT_TRUE(prefers_plus_covers(game_for("vp_20_16.bin", 20)));
    EXPECT_FALSE(prefers_plus_covers(game_for("vp_38.bin", 38)));
    EXPECT_FALSE(prefers_plus_covers(GameEntry()));
}

TEST_F(MediaLocator, BoxArtCandidateOrder) {
    const fs::path boxart = root / "BOXART";
    EXPECT_TRUE(find_media_image(boxart, game_for("vp_38.bin", 38), true).empty());

    touch("BOXART/38_plastic_front.jpg");
    touch("BOXART/38plus_plastic_front.jpg");
    EXPECT_EQ(find_media_image(boxart, game_for("vp_38.bin", 38), true),
              boxart / "38_plastic_front.jpg");
    EXPECT_EQ(find_media_image(boxart, game_for("vp_38pl.bin", 38), true),
              boxart / "38plus_plastic_front.jpg");

    // ".jpg" before ".png"; a later suffix only when no earlier one exists.
    touch("BOXART/01_plastic_front.png");
    touch("BOXART/01_plastic_front.jpg");
    touch("BOXART/01_canada_front.jpg");
    EXPECT_EQ(find_media_image(boxart, game_for("vp_01.bin", 1), true),
              boxart / "01_plastic_front.jpg");
    touch("BOXART/02_jopac_plastic_front.webp");
    touch("BOXART/vp_02.bmp");
    EXPECT_EQ(find_media_image(boxart, game_for("vp_02.bin", 2), true),
              boxart / "02_jopac_plastic_front.webp");
    EXPECT_EQ(find_media_image(boxart, game_for("vp_02.bin", 2), false), boxart / "vp_02.bmp");
}

TEST_F(MediaLocator, BoxArtByRomNames) {
    const fs::path boxart = root / "BOXART";
    touch("BOXART/vp_03.png");
    EXPECT_EQ(find_media_image(boxart, game_for("vp_03.bin", 3), true), boxart / "vp_03.png");

    // Number 0 or above 99: only the ROM names are tried.
    touch("BOXART/00_plastic_front.jpg");
    touch("BOXART/mygame.jpeg");
    EXPECT_EQ(find_media_image(boxart, game_for("mygame.bin", 0), true), boxart / "mygame.jpeg");
    EXPECT_TRUE(find_media_image(boxart, game_for("other.bin", 0), true).empty());

    // Without a ROM file the stem of rom_filename still finds it.
    GameEntry listed;
    listed.rom_filename = "vp_03.bin";
    EXPECT_EQ(find_media_image(boxart, listed, true), boxart / "vp_03.png");

    // A folder with a candidate's name is not an image.
    fs::create_directories(boxart / "vp_04.jpg");
    EXPECT_TRUE(find_media_image(boxart, game_for("vp_04.bin", 0), true).empty());
}

TEST_F(MediaLocator, ManualsByNumberPrefixInPathOrder) {
    const fs::path manuals = root / "MANUALS";
    touch("MANUALS/01_manual.txt");
    touch("MANUALS/01_Manual.pdf");
    touch("MANUALS/01_box.jpg");
    touch("MANUALS/1_manual.pdf");
    touch("MANUALS/01manual.pdf");
    EXPECT_EQ(find_manual(manuals, game_for("vp_01.bin", 1)), manuals / "01_Manual.pdf");
    EXPECT_TRUE(find_manual(manuals, game_for("vp_02.bin", 2)).empty());
    EXPECT_TRUE(find_manual(manuals, game_for("x.bin", 0)).empty());
    EXPECT_TRUE(find_manual(manuals, game_for("x.bin", 100)).empty());
    touch("MANUALS/02_Guide.HTM");
    EXPECT_EQ(find_manual(manuals, game_for("vp_02.bin", 2)), manuals / "02_Guide.HTM");
}

TEST_F(MediaLocator, ScreenshotsFromSubFolderAndLooseFiles) {
    const fs::path shots = root / "SCREENSHOTS";
    touch("SCREENSHOTS/vp_01/b.png");
    touch("SCREENSHOTS/vp_01/a.JPG");
    touch("SCREENSHOTS/vp_01/notes.txt");
    touch("SCREENSHOTS/01_screenshot_3.png");
    touch("SCREENSHOTS/01-title.jpg");
    touch("SCREENSHOTS/vp_01 cover.bmp");
    touch("SCREENSHOTS/012_x.png");
    touch("SCREENSHOTS/VP_01_extra.webp");
    touch("SCREENSHOTS/02_other.png");
    touch("SCREENSHOTS/01_readme.txt");

    const std::vector<fs::path> expected = {
        shots / "01-title.jpg",     shots / "012_x.png",       shots / "01_screenshot_3.png",
        shots / "VP_01_extra.webp", shots / "vp_01" / "a.JPG", shots / "vp_01" / "b.png",
        shots / "vp_01 cover.bmp",  // element by element: "vp_01" sorts before "vp_01 cover"
    };
    EXPECT_EQ(find_screenshots(shots, game_for("vp_01.bin", 1)), expected);

    // Without a ROM only the number finds loose files; the sub-folder is not used.
    GameEntry listed;
    listed.rom_filename = "vp_01.bin";
    listed.videopac_id = 1;
    const std::vector<fs::path> by_number = {shots / "01-title.jpg", shots / "012_x.png",
                                             shots / "01_screenshot_3.png",
                                             shots / "VP_01_extra.webp", shots / "vp_01 cover.bmp"};
    EXPECT_EQ(find_screenshots(shots, listed), by_number);

    EXPECT_TRUE(find_screenshots(root / "NOPE", game_for("vp_01.bin", 1)).empty());
}

TEST_F(MediaLocator, ResolveReplacesAllThreeAndFallsBackToManualFolder) {
    touch("BOXART/05_plastic_front.png");
    touch("MANUAL/05_old.pdf");
    touch("SCREENSHOTS/05_a.png");
    GameEntry game = game_for("vp_05.bin", 5);
    game.manual_path = "/stale.pdf";
    resolve_game_media(ProgramFolders(root), game);
    EXPECT_EQ(game.box_art_path, root / "BOXART" / "05_plastic_front.png");
    EXPECT_EQ(game.manual_path, root / "MANUAL" / "05_old.pdf");
    EXPECT_EQ(game.screenshot_paths, std::vector<fs::path>{root / "SCREENSHOTS" / "05_a.png"});

    touch("MANUALS/05_new.pdf");
    resolve_game_media(ProgramFolders(root), game);
    EXPECT_EQ(game.manual_path, root / "MANUALS" / "05_new.pdf");

    GameEntry nothing = game_for("vp_06.bin", 6);
    nothing.box_art_path = "/old.png";
    nothing.screenshot_paths = {"/old.png"};
    resolve_game_media(ProgramFolders(root), nothing);
    EXPECT_TRUE(nothing.box_art_path.empty());
    EXPECT_TRUE(nothing.manual_path.empty());
    EXPECT_TRUE(nothing.screenshot_paths.empty());
}

}  // namespace
}  // namespace zelvik
