// SPDX-License-Identifier: Zlib
// The Settings tab: the row texts, each row's change saved at once with its log line, the
// BIOS cycling through the installed files, and a row choice that saves nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "frontend/media_app.h"
#include "frontend/screens/library_screen.h"
#include "frontend/screens/settings_screen.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;
using test::make_game;
using test::MediaApp;

// Rows are addressed by number, 0 to 8, in the order in which the tab lists them. The text is
// computed from the Settings value alone, so no window or app is needed here.
TEST(SettingsRows, Texts) {
    Settings s;
    s.start_fullscreen = true;
    // A value outside the named regions must still give a readable text; it is shown as auto.
    s.region_mode = static_cast<Region>(7);
    s.scanlines = false;
    s.bios_file = "";
    EXPECT_EQ(settings_row_text(s, 0), "Fullscreen: ON  (changes immediately)");
    EXPECT_EQ(settings_row_text(s, 1), "Region Mode: auto");
    EXPECT_EQ(settings_row_text(s, 2), "Scanlines: OFF");
    EXPECT_EQ(settings_row_text(s, 3), "BIOS File: ");
    // Picture, rewind, its length and run-ahead have not been assigned yet, so these four lines
    // also pin the defaults of a new Settings: Smooth, ON, 30 s and 0 frames.
    EXPECT_EQ(settings_row_text(s, 4), "Picture: Smooth");
    EXPECT_EQ(settings_row_text(s, 5), "Rewind: ON");
    EXPECT_EQ(settings_row_text(s, 6), "Rewind length: 30 s");
    EXPECT_EQ(settings_row_text(s, 7), "Run-ahead: 0 frames");
    EXPECT_EQ(settings_row_text(s, 8), "Controls: joystick keys and hotkeys...");
    // An index past the Controls row gives an empty string.
    EXPECT_EQ(settings_row_text(s, 9), "");
    s.start_fullscreen = false;
    s.region_mode = Region::kPal;
    s.scanlines = true;
    s.bios_file = "g7000.bin";
    EXPECT_EQ(settings_row_text(s, 0), "Fullscreen: OFF  (changes immediately)");
    EXPECT_EQ(settings_row_text(s, 1), "Region Mode: pal");
    EXPECT_EQ(settings_row_text(s, 2), "Scanlines: ON");
    EXPECT_EQ(settings_row_text(s, 3), "BIOS File: g7000.bin");
    s.picture = PictureMode::kSharpScanlines;
    EXPECT_EQ(settings_row_text(s, 4), "Picture: Sharp + scanlines");
    s.region_mode = Region::kNtsc;
    EXPECT_EQ(settings_row_text(s, 1), "Region Mode: ntsc");
    s.rewind = false;
    s.rewind_seconds = 120;
    s.run_ahead = 1;
    EXPECT_EQ(settings_row_text(s, 5), "Rewind: OFF");
    EXPECT_EQ(settings_row_text(s, 6), "Rewind length: 120 s");
    // The singular is used for exactly 1; the 0 above takes the plural.
    EXPECT_EQ(settings_row_text(s, 7), "Run-ahead: 1 frame");
}

// Runs the app with one game on the Settings tab. The tests compare the settings in memory with
// those read back from disk, because a row has to change both.
class SettingsScreen : public MediaApp {
  protected:
    void SetUp() override {
        MediaApp::SetUp();
        start_with({make_game(1, "One")});
        app->set_tab(kTabSettings);
    }
    // Parses the file again at each call, so it shows what was really written and not what
    // app->settings holds.
    Settings saved() const { return load_settings(config().string()); }
    fs::path config() const { return folder / "zelvik.cfg"; }
    // Applies the row and returns what it logged.
    std::string apply(int row) {
        app->settings_screen.row = row;
        testing::internal::CaptureStdout();
        apply_settings_row(*app, app->settings_screen.row);
        return testing::internal::GetCapturedStdout();
    }
};

// Rewind turns off and on, its length steps through 10 to 120 seconds, run-ahead through 0, 1
// and 2 frames; each change is saved and read back.
TEST_F(SettingsScreen, RewindAndRunAheadRowsStepAndAreSaved) {
    // Rewind starts ON, so the first call turns it off and the second restores it.
    apply(kRewindRow);
    EXPECT_FALSE(saved().rewind);
    apply(kRewindRow);
    EXPECT_TRUE(saved().rewind);
    // The length starts at 30, so six steps go 60, 90, 120, wrap to 10, then 20 and 30, which
    // visits every value once and ends where it began.
    for (const int expected : {60, 90, 120, 10, 20, 30}) {
        apply(kRewindLengthRow);
        EXPECT_EQ(app->settings.rewind_seconds, expected);
        EXPECT_EQ(saved().rewind_seconds, expected);
    }
    for (const int expected : {1, 2, 0}) {
        EXPECT_EQ(apply(kRunAheadRow), "Zelvik: Settings saved.\n");
        EXPECT_EQ(saved().run_ahead, expected);
    }
}

TEST_F(SettingsScreen, RegionCyclesAndEveryChangeIsSaved) {
    // The region starts at auto, so three steps make the full circle.
    for (Region expected : {Region::kPal, Region::kNtsc, Region::kAuto}) {
        // Cleared before each step, so that a true afterwards can come only from this change.
        app->redraw = false;
        EXPECT_EQ(apply(1), "Zelvik: Settings saved.\n");
        EXPECT_EQ(app->settings.region_mode, expected);
        EXPECT_EQ(saved().region_mode, expected);
        EXPECT_TRUE(app->redraw);
    }
    // Scanlines start OFF; two calls turn them on and off again.
    EXPECT_EQ(apply(2), "Zelvik: Settings saved.\n");
    EXPECT_TRUE(saved().scanlines);
    apply(2);
    EXPECT_FALSE(saved().scanlines);
    for (PictureMode expected :
         {PictureMode::kSharp, PictureMode::kSharpScanlines, PictureMode::kSmooth}) {
        EXPECT_EQ(apply(4), "Zelvik: Settings saved.\n");
        EXPECT_EQ(app->settings.picture, expected);
        EXPECT_EQ(saved().picture, expected);
    }

    // A row that does not exist changes and saves nothing.
    fs::remove(config());
    // The file was removed just before, so its absence afterwards shows that no save took place.
    // The empty log says the same.
    EXPECT_EQ(apply(kSettingsRows), "");
    EXPECT_FALSE(fs::exists(config()));
}

TEST_F(SettingsScreen, BiosCyclesThroughTheInstalledFiles) {
    struct Case {
        const char* name;
        std::vector<const char*> files;
        const char* current;
        const char* expected;
        const char* status;
    } cases[] = {
        {"second selected: the first", {"a.bin", "b.rom"}, "b.rom", "a.bin", ""},
        {"first selected: the second", {"a.bin", "b.rom"}, "a.bin", "b.rom", ""},
        {"one installed: kept", {"g7000.bin"}, "g7000.bin", "g7000.bin", ""},
        {"setting no longer installed: the second", {"a.bin", "b.bin"}, "gone.bin", "b.bin", ""},
        {"none installed", {}, "g7000.bin", "", "No BIOS installed. Add one in Import Center."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is rebuilt for each case, or files of the previous case would join the cycle.
        fs::remove_all(root() / "BIOS");
        fs::create_directories(root() / "BIOS");
        for (const char* file : c.files) ASSERT_TRUE(test::write_file(root() / "BIOS" / file, "x"));
        app->settings.bios_file = c.current;
        // Cleared because four of the cases expect no message, and an old one would be mistaken
        // for theirs.
        app->status_text.clear();
        // The row saves even when the choice stays the same, as with one file installed.
        EXPECT_EQ(apply(3), "Zelvik: Settings saved.\n");
        EXPECT_EQ(app->settings.bios_file, c.expected);
        EXPECT_EQ(saved().bios_file, c.expected);
        EXPECT_EQ(app->status_text, c.status);
        // The count matches the files written a moment ago, so applying the row reads the folder
        // again.
        EXPECT_EQ(app->installed_bios.size(), c.files.size());
    }
}

TEST_F(SettingsScreen, ASaveThatFailsIsSaidAndKeepsTheFile) {
    const std::string before = test::read_file(config());
    // This replaces the whole permission set, so no write bit is left and the save has to fail.
    fs::permissions(config(), fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(apply(1), "Zelvik: could not write the settings file " + config().string() +
                            " (the file is read-only); settings are kept for this run only.\n");
    EXPECT_EQ(app->status_text,
              "Settings could not be saved (the file is read-only); they apply until Zelvik "
              "closes.");
    // The step from auto to pal stays in effect in memory, while the file keeps its old bytes.
    EXPECT_EQ(app->settings.region_mode, Region::kPal);
    EXPECT_EQ(test::read_file(config()), before);
}

TEST_F(SettingsScreen, ChoosingARowSavesNothing) {
    const std::string before = test::read_file(config());
    key(SDLK_DOWN);
    wheel(-1.0f, 600.0f, 400.0f);
    // One key press and one wheel notch move the highlight from row 0 to row 2.
    EXPECT_EQ(app->settings_screen.row, 2);
    EXPECT_EQ(test::read_file(config()), before);

    // Enter applies the highlighted row.
    key(SDLK_RETURN);
    // Row 2 is Scanlines, which start OFF, so a saved ON proves that Enter reached that row.
    EXPECT_TRUE(saved().scanlines);
}

TEST_F(SettingsScreen, FullscreenChangesLive) {
    EXPECT_FALSE(app->settings.start_fullscreen);
    apply(0);
    // The window is asked for its real state, since a video driver may refuse fullscreen.
    const bool real = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    // The setting follows the window, also when the driver refused.
    EXPECT_EQ(app->settings.start_fullscreen, real);
    EXPECT_EQ(saved().start_fullscreen, real);
    apply(0);
    // This holds either way: a window that went fullscreen is switched back, and one that was
    // refused stays windowed.
    EXPECT_FALSE(app->settings.start_fullscreen);
    EXPECT_FALSE(saved().start_fullscreen);
}

TEST_F(SettingsScreen, QuickSettingsApplyAtOnce) {
    app->set_tab(kTabLibrary);
    // The box comes from the same content area as the drawn tab, so the click follows the window
    // size.
    const SDL_FRect q = box_area(library_boxes(content()).quick);
    click(q.x + 10.0f, q.y + 60.0f);  // the region row
    EXPECT_EQ(app->settings.region_mode, Region::kPal);
    EXPECT_EQ(saved().region_mode, Region::kPal);
}

TEST_F(SettingsScreen, SelectedRowIsRed) {
    app->settings_screen.row = 2;
    draw();
    const SDL_FRect ci = content();
    const float ax = ci.x + 18.0f, ay = ci.y + 18.0f;
    for (int row = 0; row < kSettingsRows; ++row) {
        // Each row is 60 pixels below the one before, and the sample lies 10 above the row's y:
        // for row 2 that is ay + 75 + 120 - 10 = ay + 185.
        const float y = ay + 75.0f + 60.0f * static_cast<float>(row);
        EXPECT_EQ(at(ax + 20.0f, y - 10.0f), row == 2 ? test::kRedPixel : test::kWhitePixel) << row;
    }
}

}  // namespace
}  // namespace zelvik
