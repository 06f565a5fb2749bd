// SPDX-License-Identifier: Zlib
// Front-end input with synthetic SDL events: keys, typing, gamepad buttons and stick, mouse
// clicks and the wheel, on a started app with a small library.
#include <gtest/gtest.h>

#include "frontend/library_app.h"

namespace zelvik {
namespace {

using test::LibraryApp;
using test::numbered_games;

// Drives a started app over 25 numbered games through synthetic events, then reads the results
// straight from the app's own fields. SetUp builds that app afresh for a test, so the cases do not
// depend on one another, but inside a case the order matters because most steps start from the
// selection, tab or scroll the previous one left. The redraw flag is cleared by hand before a step
// whose effect on it is checked. Cases that may launch a game call count_runs first and then
// compare the counter.
class Input : public LibraryApp {
  protected:
    void SetUp() override {
        // Overriding SetUp hides the base version, which would not run without this call;
        // start_with comes after it.
        LibraryApp::SetUp();
        start_with(numbered_games(25));
    }
    // A game run that only counts its calls.
    void count_runs() {
        app->installed_bios = {"g7000.bin"};
        app->settings.bios_file = "g7000.bin";
        // The lambda captures the fixture, so calls made by the app land in its own counter and no
        // real game is started.
        app->game_runner = [this](const std::string&, Region, const std::string&, bool) {
            ++runs;
            return false;
        };
    }
    int runs = 0;
};

TEST_F(Input, RepeatedKeysAreDropped) {
    // The last argument marks the event as a key repeat. Selection and redraw must both stay
    // untouched, while the fresh press below moves 0 to 1.
    key(SDLK_DOWN, SDL_KMOD_NONE, true);
    EXPECT_EQ(app->view.selected, 0u);
    EXPECT_FALSE(app->redraw);
    key(SDLK_DOWN);
    EXPECT_EQ(app->view.selected, 1u);
    EXPECT_TRUE(app->redraw);
}

TEST_F(Input, TabKeysWrapAndEscapeGoesBackThenQuits) {
    // Left from the first tab wraps to the last, and Tab wraps forward again. Two steps right then
    // pass Game Data and reach Import Center, where include_all is on.
    key(SDLK_LEFT);
    EXPECT_EQ(app->active_tab, kTabCredits);
    key(SDLK_TAB);
    EXPECT_EQ(app->active_tab, kTabLibrary);
    key(SDLK_RIGHT);
    key(SDLK_RIGHT);
    EXPECT_EQ(app->active_tab, kTabImportCenter);
    EXPECT_TRUE(app->view.include_all);

    app->redraw = false;
    // Capturing starts after the earlier tab changes, so the exact comparison sees only what
    // Escape prints.
    testing::internal::CaptureStdout();
    key(SDLK_ESCAPE);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Zelvik: active tab changed to Library.\n");
    EXPECT_EQ(app->active_tab, kTabLibrary);
    EXPECT_FALSE(app->view.include_all);
    EXPECT_TRUE(app->redraw);
    EXPECT_TRUE(app->running);

    // Already on the Library tab, Escape has nowhere to go back to and ends the run.
    key(SDLK_ESCAPE);
    EXPECT_FALSE(app->running);
}

TEST_F(Input, SelectionMovesWrapAndResetTheDescriptionScroll) {
    // A scroll other than 0 makes the reset visible. Up from 0 wraps to 24, the last of 25 games,
    // and Down returns to 0.
    app->library_screen.details_scroll = 6;
    key(SDLK_UP);
    EXPECT_EQ(app->view.selected, 24u);
    EXPECT_EQ(app->library_screen.details_scroll, 0);
    key(SDLK_DOWN);
    EXPECT_EQ(app->view.selected, 0u);

    app->view.view = kViewFavorites;  // empty
    // The view field is assigned directly, so the list of visible games has to be rebuilt by hand.
    app->view.rebuild();
    app->redraw = false;
    key(SDLK_DOWN);
    pad_button(SDL_GAMEPAD_BUTTON_DPAD_UP);
    wheel(-1.0f, 100.0f, 400.0f);
    EXPECT_FALSE(app->redraw) << "moves in an empty view change nothing";
}

TEST_F(Input, SettingsRowsWrapAndTheListIgnoresClicks) {
    app->set_tab(kTabSettings);
    key(SDLK_UP);
    EXPECT_EQ(app->settings_screen.row, kSettingsRows - 1)
        << "the last row opens the Controls page";
    key(SDLK_DOWN);
    EXPECT_EQ(app->settings_screen.row, 0);
    // A positive wheel amount moves up, like the Up key, so row 0 wraps to the last row.
    wheel(1.0f, 100.0f, 400.0f);
    EXPECT_EQ(app->settings_screen.row, kSettingsRows - 1);
    pad_button(SDL_GAMEPAD_BUTTON_DPAD_DOWN);
    EXPECT_EQ(app->settings_screen.row, 0);
    EXPECT_EQ(app->view.selected, 0u) << "the selection stays on the Settings tab";

    const SDL_FRect li = layout().list_inner;
    // This is 41 + 90 + 5 = 136 below the top of the list area, inside what the Library tab treats
    // as the fourth row; a click that got through would select 3.
    click(li.x + 40.0f, li.y + 41.0f + 30.0f * 3 + 5.0f);
    EXPECT_EQ(app->view.selected, 0u);
}

TEST_F(Input, TypingTakesOnlyTheEditingKeys) {
    app->game_data_screen.editing = true;
    app->game_data_screen.text_input_active = true;
    app->game_data_screen.edit_field = 13;
    app->game_data_screen.edit_manual_path = "abcd";
    // Deliberately past the end of the four-character text, to show the clamp to 4.
    app->game_data_screen.text_cursor = 99;

    for (SDL_Keycode swallowed : {SDLK_TAB, SDLK_F, SDLK_UP, SDLK_DOWN, SDLK_PAGEDOWN}) {
        app->redraw = false;
        key(swallowed);
        EXPECT_EQ(app->active_tab, kTabLibrary);
        EXPECT_EQ(app->view.selected, 0u);
        EXPECT_FALSE(app->redraw);
    }
    EXPECT_EQ(app->game_data_screen.text_cursor, 4u)
        << "every key while typing first clamps the cursor";

    // The steps run in order on one text. From "abcd" with the cursor at 4, Backspace gives "abc"
    // at 3, two Lefts reach 1, and Delete removes the "b". The rest try both ends, where text and
    // cursor stay put but a redraw is still requested.
    struct Step {
        SDL_Keycode key;
        const char* text;
        std::size_t cursor;
    } steps[] = {
        {SDLK_BACKSPACE, "abc", 3}, {SDLK_LEFT, "abc", 2}, {SDLK_LEFT, "abc", 1},
        {SDLK_DELETE, "ac", 1},     {SDLK_HOME, "ac", 0},  {SDLK_BACKSPACE, "ac", 0},
        {SDLK_LEFT, "ac", 0},       {SDLK_END, "ac", 2},   {SDLK_RIGHT, "ac", 2},
        {SDLK_DELETE, "ac", 2},
    };
    for (const Step& step : steps) {
        app->redraw = false;
        key(step.key);
        EXPECT_EQ(app->game_data_screen.edit_manual_path, step.text) << SDL_GetKeyName(step.key);
        EXPECT_EQ(app->game_data_screen.text_cursor, step.cursor) << SDL_GetKeyName(step.key);
        EXPECT_TRUE(app->redraw);
    }

    // Return ends the typing only; the edit itself stays open.
    key(SDLK_RETURN);
    EXPECT_FALSE(app->game_data_screen.text_input_active);
    EXPECT_TRUE(app->game_data_screen.editing);
}

TEST_F(Input, PasteAppendsAtTheEndAndKeepsTheCursor) {
    app->game_data_screen.editing = true;
    app->game_data_screen.text_input_active = true;
    app->game_data_screen.edit_field = 13;
    app->game_data_screen.edit_manual_path = "MANUALS/x.pdf";
    // A cursor inside the text tells appending at the end apart from inserting at the cursor.
    app->game_data_screen.text_cursor = 4;
    ASSERT_TRUE(SDL_SetClipboardText("-tail"));
    key(SDLK_V, SDL_KMOD_LCTRL);
    EXPECT_EQ(app->game_data_screen.edit_manual_path, "MANUALS/x.pdf-tail");
    EXPECT_EQ(app->game_data_screen.text_cursor, 4u);
    key(SDLK_INSERT, SDL_KMOD_RSHIFT);
    EXPECT_EQ(app->game_data_screen.edit_manual_path, "MANUALS/x.pdf-tail-tail");
}

TEST_F(Input, FieldSelectionKeysAndTheKeysThatPassThrough) {
    app->game_data_screen.editing = true;
    // Editing is on but typing is not, so Up and Down choose a field here instead of being
    // swallowed.
    app->game_data_screen.edit_field = 0;
    key(SDLK_UP);
    EXPECT_EQ(app->game_data_screen.edit_field, kGameDataRowCount - 1) << "the last row";
    key(SDLK_DOWN);
    EXPECT_EQ(app->game_data_screen.edit_field, 0);
    key(SDLK_TAB);
    EXPECT_EQ(app->active_tab, kTabGameData) << "Tab still changes tabs";
    key(SDLK_ESCAPE);
    EXPECT_FALSE(app->game_data_screen.editing);
    EXPECT_EQ(app->active_tab, kTabGameData) << "Escape only ended the edit";
}

TEST_F(Input, ViewKeysAndShouldersOnlyOnTheLibraryTab) {
    // The views form a ring: back from All Games gives Most Played, forward from there returns.
    // The right shoulder steps like Page Down and the left one like Page Up.
    key(SDLK_PAGEUP);
    EXPECT_EQ(app->view.view, kViewMostPlayed);
    key(SDLK_PAGEDOWN);
    EXPECT_EQ(app->view.view, kViewAllGames);
    pad_button(SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER);
    EXPECT_EQ(app->view.view, kViewFavorites);
    pad_button(SDL_GAMEPAD_BUTTON_LEFT_SHOULDER);
    EXPECT_EQ(app->view.view, kViewAllGames);

    app->set_tab(kTabManual);
    key(SDLK_PAGEDOWN);
    pad_button(SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER);
    EXPECT_EQ(app->view.view, kViewAllGames);
}

TEST_F(Input, FavouriteKeyOnlyOnLibraryAndGameData) {
    app->set_tab(kTabSettings);
    app->redraw = false;
    testing::internal::CaptureStdout();
    key(SDLK_F);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(app->library[0].favorite);
    EXPECT_FALSE(app->redraw);

    app->set_tab(kTabLibrary);
    // Started after set_tab, so that output of the tab change cannot mix with the favourite
    // message.
    testing::internal::CaptureStdout();
    key(SDLK_F);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Zelvik: favorited Game 01.\n");
    EXPECT_TRUE(app->library[0].favorite);
    app->set_tab(kTabGameData);
    // West toggles the same flag as the F key, so it clears the favourite just set.
    pad_button(SDL_GAMEPAD_BUTTON_WEST);
    EXPECT_FALSE(app->library[0].favorite);
}

TEST_F(Input, GamepadButtons) {
    count_runs();
    pad_button(SDL_GAMEPAD_BUTTON_SOUTH);
    EXPECT_EQ(runs, 1);
    pad_button(SDL_GAMEPAD_BUTTON_DPAD_DOWN);
    EXPECT_EQ(app->view.selected, 1u);
    pad_button(SDL_GAMEPAD_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(app->active_tab, kTabGameData);
    pad_button(SDL_GAMEPAD_BUTTON_DPAD_LEFT);
    EXPECT_EQ(app->active_tab, kTabLibrary);

    // East while editing ends the edit, anywhere; otherwise it goes back.
    app->set_tab(kTabAbout);
    app->game_data_screen.editing = true;
    app->game_data_screen.text_input_active = true;
    pad_button(SDL_GAMEPAD_BUTTON_EAST);
    EXPECT_FALSE(app->game_data_screen.editing);
    EXPECT_FALSE(app->game_data_screen.text_input_active);
    EXPECT_EQ(app->active_tab, kTabAbout);
    // With the edit closed, the same button goes back to Library, and once more from there quits.
    pad_button(SDL_GAMEPAD_BUTTON_EAST);
    EXPECT_EQ(app->active_tab, kTabLibrary);
    pad_button(SDL_GAMEPAD_BUTTON_EAST);
    EXPECT_FALSE(app->running);
}

TEST_F(Input, StickActsOncePerPush) {
    pad_axis(SDL_GAMEPAD_AXIS_LEFTY, 32767);
    pad_axis(SDL_GAMEPAD_AXIS_LEFTY, 30000);
    EXPECT_EQ(app->view.selected, 1u) << "held down: one move";
    pad_axis(SDL_GAMEPAD_AXIS_LEFTY, 16000);  // exactly the threshold counts as centred
    EXPECT_FALSE(app->stick.down);
    // The return to 16000 released the latch, so one unit past it counts as a new push and moves 1
    // to 2.
    pad_axis(SDL_GAMEPAD_AXIS_LEFTY, 16001);
    EXPECT_EQ(app->view.selected, 2u);
    pad_axis(SDL_GAMEPAD_AXIS_LEFTY, -32768);  // straight to up: acts at once
    EXPECT_EQ(app->view.selected, 1u);
    EXPECT_TRUE(app->stick.up);
    EXPECT_FALSE(app->stick.down);
    pad_axis(SDL_GAMEPAD_AXIS_LEFTY, -16000);
    EXPECT_FALSE(app->stick.up);

    // The horizontal axis latches the same way: 20000 changes the tab, 25000 is still the same
    // push.
    pad_axis(SDL_GAMEPAD_AXIS_LEFTX, 20000);
    pad_axis(SDL_GAMEPAD_AXIS_LEFTX, 25000);
    EXPECT_EQ(app->active_tab, kTabGameData);
    pad_axis(SDL_GAMEPAD_AXIS_LEFTX, -20000);
    EXPECT_EQ(app->active_tab, kTabLibrary);
    pad_axis(SDL_GAMEPAD_AXIS_RIGHTY, 32767);
    EXPECT_EQ(app->view.selected, 1u) << "other axes do nothing";

    app->set_tab(kTabSettings);
    // Centring first makes the next value a fresh push, which moves the settings row from 0 to 1.
    pad_axis(SDL_GAMEPAD_AXIS_LEFTY, 0);
    pad_axis(SDL_GAMEPAD_AXIS_LEFTY, 32767);
    EXPECT_EQ(app->settings_screen.row, 1);
}

TEST_F(Input, ClicksOnTabsExitAndRows) {
    count_runs();
    click(19.0f, 160.0f);  // inside the drawn first tab, outside its hit area
    EXPECT_EQ(app->active_tab, kTabLibrary);
    // The sum is 177.25: the left edge, one tab width and the gap, then 10 into the second tab.
    click(22.0f + 139.25f + 6.0f + 10.0f, 160.0f);
    EXPECT_EQ(app->active_tab, kTabGameData);
    click(30.0f, 160.0f, 1, SDL_BUTTON_RIGHT);
    EXPECT_EQ(app->active_tab, kTabGameData) << "only the left button counts";
    app->set_tab(kTabLibrary);

    // The 18th row of a full list, first at the top.
    const SDL_FRect li = layout().list_inner;
    // Rows are 30 high and begin 41 below the top, so this is the middle of row index 17.
    const float row18 = li.y + 41.0f + 30.0f * 17 + 15.0f;
    click(li.x + 40.0f, row18);
    EXPECT_EQ(app->view.selected, 17u);
    EXPECT_EQ(runs, 0);
    // The list now starts at position 7, so the 18th row shows the last game.
    click(li.x + 40.0f, row18);
    // Start position 7 plus row index 17 gives 24; likewise the first row, clicked next, gives 7.
    EXPECT_EQ(app->view.selected, 24u);
    click(li.x + 40.0f, li.y + 41.0f + 5.0f, 2);  // double-click on the first row
    EXPECT_EQ(app->view.selected, 7u);
    EXPECT_EQ(runs, 1);
    click(li.x + 40.0f, li.y + 40.0f);  // above the rows
    EXPECT_EQ(app->view.selected, 7u);

    // A row without a game takes no click.
    app->library[3].favorite = true;
    app->view.view = kViewFavorites;
    app->view.rebuild();
    app->redraw = false;
    // Only one game is a favourite, so the second row is blank.
    click(li.x + 40.0f, li.y + 41.0f + 30.0f + 5.0f);
    EXPECT_EQ(app->view.selected, 0u);
    EXPECT_FALSE(app->redraw);

    click(1150.0f, 870.0f);
    EXPECT_FALSE(app->running);
}

TEST_F(Input, WheelScrollsTheDescriptionOrMovesTheSelection) {
    const SDL_FRect ci = layout().content_inner;
    const float over_description = ci.y + ci.h * 0.64f + 5.0f;
    wheel(-1.0f, ci.x + 50.0f, over_description);
    EXPECT_EQ(app->library_screen.details_scroll, 3);
    EXPECT_EQ(app->view.selected, 0u);
    // The first turn up starts from 3 and the second would go below zero, which shows the lower
    // limit.
    wheel(2.0f, ci.x + 50.0f, over_description);
    wheel(2.0f, ci.x + 50.0f, over_description);
    EXPECT_EQ(app->library_screen.details_scroll, 0) << "never below 0";

    app->library_screen.details_scroll = 5;
    // Above the description the wheel moves the selection instead, and a new selection resets the
    // scroll.
    wheel(-1.0f, ci.x + 50.0f, ci.y + 20.0f);
    EXPECT_EQ(app->view.selected, 1u);
    EXPECT_EQ(app->library_screen.details_scroll, 0);
    app->redraw = false;
    wheel(0.0f, ci.x + 50.0f, ci.y + 20.0f);
    EXPECT_FALSE(app->redraw);

    app->set_tab(kTabCredits);
    wheel(-1.0f, 0, 0);
    EXPECT_EQ(app->project_page_screen.page_scroll, 3);
    wheel(1.0f, 0, 0);
    wheel(1.0f, 0, 0);
    EXPECT_EQ(app->project_page_screen.page_scroll, 0);
}

TEST_F(Input, FavouritesListSelectsAndDoubleClickPlays) {
    count_runs();
    app->library[4].favorite = true;   // "Game 05"
    app->library[20].favorite = true;  // "Game 21"
    app->view.view = kViewFavorites;
    app->view.rebuild();
    app->library_screen.details_scroll = 4;

    const SDL_FRect f = box_area(library_boxes(layout().content_inner).favorites);
    // Rows here are 24 high and start 9 below the top, so 38 falls in the second one.
    click(f.x + 20.0f, f.y + 9.0f + 24.0f + 5.0f);  // the second favourite
    EXPECT_EQ(selected_title(), "Game 21");
    EXPECT_EQ(app->library_screen.details_scroll, 0);
    EXPECT_EQ(runs, 0);

    // A favourite that the current view does not list: the view falls back to ALL GAMES.
    app->view.view = kViewMostPlayed;
    // One play puts Game 01 in Most Played, while Game 05 has none.
    app->library[0].play_count = 1;
    app->view.rebuild();
    click(f.x + 20.0f, f.y + 9.0f + 5.0f, 2);
    EXPECT_EQ(app->view.view, kViewAllGames);
    EXPECT_EQ(selected_title(), "Game 05");
    EXPECT_EQ(runs, 1);

    // Below the last favourite nothing is selected.
    click(f.x + 20.0f, f.y + 9.0f + 24.0f * 2 + 5.0f);
    EXPECT_EQ(selected_title(), "Game 05");
}

TEST_F(Input, QuickSettingsClicksChooseTheirRow) {
    const SDL_FRect q = box_area(library_boxes(layout().content_inner).quick);
    // Each pair of offsets lies near the top and bottom of one box. Down the screen the boxes map
    // to settings rows 3, 1, 2 and 4, not to rising numbers.
    struct Case {
        float dy;
        int row;
    } cases[] = {{5.0f, 3},   {53.0f, 3},  {58.0f, 1},  {106.0f, 1},
                 {112.0f, 2}, {148.0f, 2}, {153.0f, 4}, {201.0f, 4}};
    for (const Case& c : cases) {
        // No case expects 0, so a click that misses cannot pass on the previous result.
        app->settings_screen.row = 0;
        click(q.x + 10.0f, q.y + c.dy);
        EXPECT_EQ(app->settings_screen.row, c.row) << c.dy;
    }
    app->settings_screen.row = 0;
    // 56 lies in the gap between 53, still the first box, and 58, already the second.
    click(q.x + 10.0f, q.y + 56.0f);  // between two rows
    click(q.x + 2.0f, q.y + 20.0f);   // beside the rows
    EXPECT_EQ(app->settings_screen.row, 0);
}

}  // namespace
}  // namespace zelvik
