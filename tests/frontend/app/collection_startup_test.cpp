// SPDX-License-Identifier: Zlib
// A collection named as the catalogue names its sets, with the gamelist.xml another front-end
// left in it, started as the program starts, and started again.
#include <gtest/gtest.h>

#include <map>

#include "frontend/app_fixture.h"
#include "support/cartridge_collection.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

constexpr const char* kGamelistXml = R"(<?xml version="1.0"?>
<gameList>
	<game>
		<path>./Killer Bees (USA).bin</path>
		<name>Killer Bees!</name>
		<desc>Swat the bees.</desc>
		<image>./images/bees.png</image>
		<favorite>true</favorite>
		<playcount>3</playcount>
		<lastplayed>20240102T030405</lastplayed>
	</game>
	<game><path>./gone.bin</path><playcount>9</playcount></game>
</gameList>
)";

class CollectionStartup : public test::AppFixture {
  protected:
    void SetUp() override {
        test::AppFixture::SetUp();
        test::write_standard_collection(folder / "ROMS");
    }

    // Starts the app and returns its log.
    std::string start() {
        testing::internal::CaptureStdout();
        start_windowed();
        return testing::internal::GetCapturedStdout();
    }

    // Ends this run of the program and starts another on the same folder.
    std::string restart() {
        app->shutdown();
        app = std::make_unique<FrontendApp>(window);
        app->folders = ProgramFolders(folder.path());
        app->services.text_editor = std::make_unique<FakeTextEditor>();
        app->open_url = [](const std::string&) {};
        return start();
    }

    GameEntry& game(const std::string& rom_filename) {
        for (GameEntry& entry : app->library) {
            if (entry.rom_filename == rom_filename) return entry;
        }
        ADD_FAILURE() << rom_filename << " is not in the library";
        static GameEntry none;
        return none;
    }
};

TEST_F(CollectionStartup, MediaAreFoundByNumberStemAndSetName) {
    for (const char* name :
         {"MANUALS/05.pdf", "MANUALS/my copy.txt", "MANUALS/4 in 1 Row (Europe).pdf",
          "BOXART/Alpine Skiing (USA, Europe).png", "BOXART/my copy.jpg",
          "SCREENSHOTS/Atlantis (USA, Europe) 1.png", "SCREENSHOTS/Air Battle (Europe)/a.png",
          "SCREENSHOTS/Killer Bees (USA)_title.bmp"}) {
        ASSERT_TRUE(test::write_file(folder / name, "x"));
    }
    const std::string log = start();
    // The number alone (NN.ext), the ROM's stem, the set name of an archive's image.
    EXPECT_EQ(game("vp_05.bin").manual_path, folder / "MANUALS" / "05.pdf");
    EXPECT_EQ(game("my copy.bin").manual_path, folder / "MANUALS" / "my copy.txt");
    EXPECT_EQ(game("4 in 1 Row (Europe).zip").manual_path,
              folder / "MANUALS" / "4 in 1 Row (Europe).pdf");
    EXPECT_EQ(game("Alpine Skiing (USA, Europe).bin").box_art_path,
              folder / "BOXART" / "Alpine Skiing (USA, Europe).png");
    EXPECT_EQ(game("my copy.bin").box_art_path, folder / "BOXART" / "my copy.jpg");
    // A renamed image finds the screenshots of its set; a set's folder counts too.
    EXPECT_EQ(game("my copy.bin").screenshot_paths,
              (std::vector<fs::path>{folder / "SCREENSHOTS" / "Atlantis (USA, Europe) 1.png"}));
    EXPECT_EQ(game("Air Battle (Europe).bin").screenshot_paths.size(), 1u);
    EXPECT_EQ(game("Killer Bees (USA).bin").screenshot_paths.size(), 1u);
    EXPECT_NE(log.find("Zelvik: media ID 05 | ROM: vp_05.bin | Manual: 05.pdf\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Zelvik: resolved manuals for 3 of 7 games from Manuals by ID.\n"),
              std::string::npos)
        << log;
}

TEST_F(CollectionStartup, GamelistXmlFillsTheGapsAndHandsItsPlaysOverOnce) {
    ASSERT_TRUE(test::write_file(folder / "ROMS" / "gamelist.xml", kGamelistXml));
    ASSERT_TRUE(test::write_file(folder / "ROMS" / "images" / "bees.png", "png"));
    const std::string log = start();
    EXPECT_NE(log.find("Zelvik: catalogue recognised 6 of 7 games (163 images known).\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Zelvik: gamelist.xml: 1 of 2 games listed there, favourites and play "
                       "counts taken over for 1.\n"),
              std::string::npos)
        << log;

    const GameEntry& bees = game("Killer Bees (USA).bin");
    EXPECT_EQ(bees.title, "Killer Bees!");
    EXPECT_EQ(bees.description, "Swat the bees.");
    EXPECT_EQ(bees.box_art_path, folder / "ROMS" / "images" / "bees.png");
    EXPECT_TRUE(bees.favorite);
    EXPECT_EQ(bees.play_count, 3);
    EXPECT_EQ(bees.last_played, 1704164645);
    // The catalogue fills what the list left.
    EXPECT_EQ(bees.region, "USA");
    EXPECT_FALSE(bees.publisher.empty());

    // Started again: the plays are not counted a second time, the list's texts still fill.
    restart();
    const GameEntry& again = game("Killer Bees (USA).bin");
    EXPECT_EQ(again.play_count, 3);
    EXPECT_TRUE(again.favorite);
    EXPECT_EQ(again.title, "Killer Bees!");

    // Zelvik's own change is not undone by the list at the next start.
    ASSERT_TRUE(app->view.select_by_rom("Killer Bees (USA).bin"));
    app->toggle_favorite();
    EXPECT_FALSE(game("Killer Bees (USA).bin").favorite);
    restart();
    EXPECT_FALSE(game("Killer Bees (USA).bin").favorite);
    EXPECT_EQ(game("Killer Bees (USA).bin").play_count, 3);
}

TEST_F(CollectionStartup, APlayAndAFavouriteOfAGameWithoutAnyListSurviveARestart) {
    start();
    ASSERT_TRUE(app->view.select_by_rom("my copy.bin"));
    app->toggle_favorite();
    ASSERT_TRUE(app->database.record_play("my copy.bin", 1700000000));
    restart();
    EXPECT_TRUE(game("my copy.bin").favorite);
    EXPECT_EQ(game("my copy.bin").play_count, 1);
    EXPECT_EQ(game("my copy.bin").title, "Atlantis");
}

TEST_F(CollectionStartup, AnEmptyFolderTellsHowToAddTheFirstGames) {
    fs::remove_all(folder / "ROMS");
    start();
    app->set_tab(kTabImportCenter);
    std::string footer;
    app->footer_text(footer);
    EXPECT_EQ(footer,
              "Tab: Import Center  |  Catalog: NO GAMES YET  |  Use IMPORT on the ROM row or drop "
              "cartridge files here");
    EXPECT_EQ(footer.find("Select a title"), std::string::npos);
}

}  // namespace
}  // namespace zelvik
