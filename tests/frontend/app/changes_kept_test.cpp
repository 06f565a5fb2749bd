// SPDX-License-Identifier: Zlib
// What a player changes about a game is kept across a restart of the program, also for a
// library without a Gamelist.txt, where no startup step makes the games' rows beforehand.
#include <gtest/gtest.h>

#include <memory>

#include "core/sdl/video_output.h"
#include "frontend/app_fixture.h"

namespace zelvik {
namespace {

class ChangesKept : public test::AppFixture {
  protected:
    void start() {
        save_settings((folder / "zelvik.cfg").string(), windowed_settings());
        testing::internal::CaptureStdout();
        ASSERT_TRUE(app->startup());
        startup_log = testing::internal::GetCapturedStdout();
        app->installed_bios = {"g7000.bin"};
        app->settings.bios_file = "g7000.bin";
        app->game_runner = [](const std::string&, Region, const std::string&, bool) {
            release_core_textures();
            return true;
        };
    }

    // Ends the program and starts it again on the same folder.
    void restart() {
        app->shutdown();
        app = std::make_unique<FrontendApp>(window);
        app->folders = ProgramFolders(folder.path());
        app->services.text_editor = std::make_unique<FakeTextEditor>();
        app->open_url = [](const std::string&) {};
        start();
    }

    void select(const std::string& rom_filename) {
        for (std::size_t i = 0; i < app->view.visible.size(); ++i) {
            if (app->library[app->view.visible[i]].rom_filename == rom_filename)
                app->view.selected = i;
        }
        ASSERT_EQ(app->view.selected_game()->rom_filename, rom_filename);
    }

    const GameEntry* game(const std::string& rom_filename) const {
        for (const GameEntry& entry : app->library) {
            if (entry.rom_filename == rom_filename) return &entry;
        }
        return nullptr;
    }

    std::string startup_log;
};

TEST_F(ChangesKept, WithoutAGamelistEveryChangeSurvivesARestart) {
    ASSERT_TRUE(test::write_file(folder / "ROMS" / "vp_05.bin", std::string(2048, '\x05')));
    ASSERT_TRUE(test::write_file(folder / "ROMS" / "VP_07.BIN", std::string(2048, '\x07')));
    ASSERT_TRUE(test::write_file(folder / "MANUALS" / "mine.pdf", "%PDF-1.4"));
    start();
    ASSERT_EQ(app->library.size(), 2u);

    // A favourite and two plays of one game.
    select("vp_05.bin");
    testing::internal::CaptureStdout();
    app->toggle_favorite();
    app->start_selected_game();
    app->start_selected_game();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Zelvik: favorited "), std::string::npos) << log;

    // An edit with a gamepad map and a manual of the second game, through the editor.
    select("VP_07.BIN");
    GameDataScreen& editor = app->game_data_screen;
    editor.begin_edit(*app);
    ASSERT_TRUE(editor.editing);
    editor.edit_copy.title = "My Own Title";
    editor.edit_copy.publisher = "Homebrew Co";
    editor.edit_manual_path = (folder / "MANUALS" / "mine.pdf").string();
    editor.edit_buttons = {"1", "", "space", ""};
    editor.save_edit(*app);
    EXPECT_FALSE(editor.editing) << app->status_text;
    ASSERT_TRUE(app->database.add_time_played("VP_07.BIN", 75));

    restart();
    const GameEntry* played = game("vp_05.bin");
    ASSERT_NE(played, nullptr);
    EXPECT_TRUE(played->favorite);
    EXPECT_EQ(played->play_count, 2);
    EXPECT_GT(played->last_played, 0);
    const GameEntry* edited = game("VP_07.BIN");
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(edited->title, "My Own Title");
    EXPECT_EQ(edited->publisher, "Homebrew Co");
    EXPECT_EQ(edited->manual_path, folder / "MANUALS" / "mine.pdf");
    EXPECT_EQ(edited->time_played, 75);
    EXPECT_FALSE(edited->favorite);
    GamepadButtonNames buttons;
    ASSERT_TRUE(app->database.load_gamepad_buttons("vp_07.bin", buttons));
    EXPECT_EQ(buttons, (GamepadButtonNames{"1", "", "space", ""}));
    EXPECT_NE(startup_log.find("Database ready: 2 of 2 library games matched"), std::string::npos)
        << startup_log;
}

}  // namespace
}  // namespace zelvik
