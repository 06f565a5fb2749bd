// SPDX-License-Identifier: Zlib
// Starting the selected game: the BIOS check and its warning, the renderer lent to the run
// with every picture kept, and the play counted in the database and the library. The game run
// is replaced by a stand-in that ends the way the real one does: it drops the console texture
// and leaves the renderer.
#include <ctime>

#include <gtest/gtest.h>

#include "core/sdl/video_output.h"
#include "frontend/library_app.h"
#include "support/fake_message_boxes.h"

namespace zelvik {
namespace {

using test::LibraryApp;
using test::numbered_games;

// What one call of the game runner received. The picture mode is not an argument: it is read from
// core_video() during the call, which shows that it was set before the run began.
struct GameRun {
    std::string rom_path;
    Region region_mode;
    std::string bios_path;
    bool scanlines;
    PictureMode picture;  // the picture setting the game run found
};

// Three games, an installed BIOS, recorded message boxes and a runner that notes what it finds. A
// test changes the state it cares about, starts the selected game and then compares the notes with
// the app.
class GameStart : public LibraryApp {
  protected:
    void SetUp() override {
        LibraryApp::SetUp();
        start_with(numbered_games(3));
        app->installed_bios = {"g7000.bin", "videopac+.bin"};
        app->settings.bios_file = "g7000.bin";
        auto boxes = std::make_unique<FakeMessageBoxes>();
        // The app owns the boxes after the move below; this plain pointer only reads them and is
        // valid as long as the app keeps them.
        message_boxes = boxes.get();
        app->services.message_boxes = std::move(boxes);
        app->game_runner = [this](const std::string& rom, Region region, const std::string& bios,
                                  bool scanlines) {
            // Everything is noted before the textures are released, so the notes show the state
            // the run was given. The result is read at the end of each call, so a test can set
            // run_result at any time before the start.
            runs.push_back({rom, region, bios, scanlines, core_video().picture});
            button_map_during_run = app->play_session.button_map_text();
            renderer_during_run = core_video().renderer;
            texts_during_run = app->text.cached_text_count();
            release_core_textures();
            return run_result;
        };
    }

    // Caption and text are joined with a bar, so that one comparison covers both, along with the
    // number of warnings.
    std::vector<std::string> warnings() const {
        std::vector<std::string> shown;
        for (const ShownWarning& w : message_boxes->warnings)
            shown.push_back(w.caption + "|" + w.text);
        return shown;
    }

    FakeMessageBoxes* message_boxes = nullptr;
    std::vector<GameRun> runs;
    // True stands for a game that ran, which is counted as a play; false for one that could not
    // start, which is not.
    bool run_result = true;
    SDL_Renderer* renderer_during_run = nullptr;
    std::size_t texts_during_run = 0;
    std::string button_map_during_run;
};

// The map is stored in the database under the ROM's file name. The four entries appear in the
// order X, LB, RB, RS; an empty one is shown as a dash and "space" in capitals.
TEST_F(GameStart, ThePauseMenuShowsTheGamesButtonMap) {
    ASSERT_TRUE(
        app->database.save_gamepad_buttons(app->library[0].rom_filename, {"1", "", "space", ""}));
    app->view.selected = 0;
    app->start_selected_game();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(button_map_during_run, "Gamepad buttons: X 1   LB -   RB SPACE   RS -");

    // A game without a map shows no line.
    app->view.selected = 1;
    // Both starts share one play session, so the text of the first game must be replaced by an
    // empty one and not left standing.
    app->start_selected_game();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(button_map_during_run, "");
}

TEST_F(GameStart, WithoutAnInstalledBiosItWarns) {
    // No BIOS at all has its own message. An empty choice and a name that differs only in case
    // both count as not installed: "G7000.BIN" does not match "g7000.bin".
    struct Case {
        std::vector<std::string> installed;
        std::string bios_file;
        std::string warning;
    } cases[] = {
        {{},
         "g7000.bin",
         "No BIOS is installed. Add a BIOS in Import Center before starting a game."},
        {{"g7000.bin"},
         "",
         "The selected BIOS file is not installed. Select an installed BIOS in Quick Settings."},
        {{"g7000.bin"},
         "G7000.BIN",
         "The selected BIOS file is not installed. Select an installed BIOS in Quick Settings."},
    };
    for (const Case& c : cases) {
        // Cleared for each case, because the check below expects exactly one warning.
        message_boxes->warnings.clear();
        app->installed_bios = c.installed;
        app->settings.bios_file = c.bios_file;
        app->redraw = false;
        // Goes through the Enter key, so the key handling is covered together with the check.
        key(SDLK_RETURN);
        EXPECT_EQ(warnings(), std::vector<std::string>{"Zelvik - BIOS required|" + c.warning});
        EXPECT_EQ(app->status_text, c.warning);
        EXPECT_TRUE(app->redraw);
    }
    // None of the three cases got as far as the game runner.
    EXPECT_TRUE(runs.empty());
}

// Follows one complete start: what the runner is given, which pictures survive it, and what is
// counted afterwards.
TEST_F(GameStart, APlayIsCountedAndTheGameStaysSelected) {
    // With the times 100 and 200 the latest play comes first, so Game 03 is at index 0 and Game 01
    // at index 1; Game 02 has never been played.
    app->library[0].last_played = 100;
    app->library[2].last_played = 200;
    app->settings.region_mode = Region::kNtsc;
    app->settings.scanlines = true;
    app->settings.picture = PictureMode::kSharpScanlines;
    app->view.view = kViewRecentlyPlayed;
    app->view.rebuild();
    app->view.selected = 1;  // Game 01, played before Game 03
    ASSERT_EQ(selected_title(), "Game 01");
    app->render_frame();  // fills the text cache
    const std::size_t texts_before = app->text.cached_text_count();
    ASSERT_GT(texts_before, 0u);
    // Kept for comparing the address: a renderer destroyed and created anew for the run would drop
    // the cached texts with it.
    SDL_Renderer* const renderer_before = app->renderer.get();

    // The two clock readings enclose the play, so last_played can be checked without knowing the
    // exact second. The limits are inclusive because all three may fall in the same second.
    const std::int64_t before = std::time(nullptr);
    app->start_selected_game();
    const std::int64_t after = std::time(nullptr);

    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].rom_path, "/roms/vp_01.bin");
    EXPECT_EQ(runs[0].region_mode, Region::kNtsc);
    EXPECT_EQ(runs[0].bios_path, (app->folders.bios / "g7000.bin").string());
    EXPECT_TRUE(runs[0].scanlines);
    EXPECT_EQ(runs[0].picture, PictureMode::kSharpScanlines);
    EXPECT_EQ(renderer_during_run, renderer_before) << "the run draws with the app's renderer";
    EXPECT_EQ(texts_during_run, texts_before) << "no picture is dropped for the run";

    const GameEntry& played = app->library[0];
    EXPECT_EQ(played.play_count, 1);
    EXPECT_GE(played.last_played, before);
    EXPECT_LE(played.last_played, after);
    // The new time is later than 200, so Game 01 moves from index 1 to 0. The selection follows
    // the game; keeping the index would have selected Game 03.
    EXPECT_EQ(app->view.selected, 0u) << "the game moved to the top of RECENTLY PLAYED";
    EXPECT_EQ(selected_title(), "Game 01");

    EXPECT_EQ(app->renderer.get(), renderer_before) << "the renderer outlives the run";
    EXPECT_EQ(app->renderer.get(), SDL_GetRenderer(window));
    // The same count as before the run: releasing the console's textures must not touch the text
    // cache.
    EXPECT_EQ(app->text.cached_text_count(), texts_before);
    EXPECT_TRUE(app->redraw);
    app->render_frame();  // draws with the same renderer
    EXPECT_GT(app->text.cached_text_count(), 0u);
}

// The runner was called but returned false, so neither the count nor the time may change.
TEST_F(GameStart, NothingIsCountedWhenTheGameCouldNotStart) {
    run_result = false;
    app->start_selected_game();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(app->library[0].play_count, 0);
    EXPECT_EQ(app->library[0].last_played, 0);
    EXPECT_EQ(app->renderer.get(), SDL_GetRenderer(window));
    EXPECT_NE(app->renderer.get(), nullptr);
}

TEST_F(GameStart, AFailedPlayRecordLeavesTheCountersAlone) {
    // A library that cannot be loaded makes the database fail. The game still runs, but the
    // counters in memory stay as they were, in step with what is stored.
    app->database.sqlite_library = "libsqlite3-missing.so.0";
    app->start_selected_game();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(app->library[0].play_count, 0);
    EXPECT_EQ(app->library[0].last_played, 0);
}

// No game is a favourite, so the view is empty. The BIOS list is cleared too: if the BIOS were
// checked before the selection, a warning would appear, so the empty list of warnings also fixes
// that order.
TEST_F(GameStart, NoSelectedGameStartsNothing) {
    app->view.view = kViewFavorites;
    app->view.rebuild();
    app->installed_bios.clear();
    app->start_selected_game();
    EXPECT_TRUE(runs.empty());
    EXPECT_TRUE(warnings().empty());
}

TEST_F(GameStart, FavouriteFailureChangesNothingAndIsSaid) {
    // The favourite cannot be stored, so the mark in memory must not change either; otherwise it
    // would show until the next start and then vanish.
    app->database.sqlite_library = "libsqlite3-missing.so.0";
    app->redraw = false;
    testing::internal::CaptureStdout();
    app->toggle_favorite();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Zelvik: could not update favorite for vp_01.bin.\n");
    EXPECT_FALSE(app->library[0].favorite);
    // The status line says so (and is drawn again).
    EXPECT_EQ(app->status_text, "The favourite could not be saved.");
    EXPECT_TRUE(app->redraw);
}

TEST_F(GameStart, UnfavouritingInFavoritesMovesTheSelectionToTheTop) {
    app->library[0].favorite = true;
    app->library[2].favorite = true;
    app->view.view = kViewFavorites;
    app->view.rebuild();
    // The view holds Game 01 and Game 03, so index 1 is library[2]. Taking it out leaves a single
    // row, and index 1 would point past the end.
    app->view.selected = 1;
    app->toggle_favorite();
    EXPECT_FALSE(app->library[2].favorite);
    EXPECT_EQ(app->view.visible.size(), 1u);
    EXPECT_EQ(app->view.selected, 0u);
}

TEST_F(GameStart, APictureTakenDuringPlayIsInTheLibraryAtOnce) {
    // The screenshot tab is opened and drawn before the run, so the viewer has already seen the
    // game without pictures and must take up the new one without a rescan.
    app->set_tab(kTabScreenshot);
    app->render_frame();
    // The stand-in run takes a picture through the session the way F8 does.
    app->game_runner = [this](const std::string&, Region, const std::string&, bool) {
        // This runner replaces the one from SetUp, so nothing is added to runs here. It walks the
        // session through its order: started, key taken, the gap between two frames, ended.
        GameSession& session = app->play_session;
        session.game_started();
        SDL_Event f8{};
        f8.type = SDL_EVENT_KEY_DOWN;
        f8.key.key = SDLK_F8;
        EXPECT_TRUE(session.take_event(f8));
        session.between_frames();
        session.game_ended();
        return true;
    };
    app->start_selected_game();

    const GameEntry& played = app->library[0];
    // The entry in memory must already list the file when start_selected_game returns, and the
    // file must exist in the folder named after the ROM.
    ASSERT_EQ(played.screenshot_paths.size(), 1u);
    EXPECT_EQ(played.screenshot_paths[0].parent_path(), app->folders.screenshots / "vp_01");
    EXPECT_TRUE(std::filesystem::is_regular_file(played.screenshot_paths[0]));
    EXPECT_EQ(app->screenshot_screen.viewer.current_path(&played), played.screenshot_paths[0]);
    EXPECT_TRUE(app->redraw);
}

}  // namespace
}  // namespace zelvik
