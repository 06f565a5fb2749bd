// SPDX-License-Identifier: Zlib
// Every clickable and scrollable element is hit where it is drawn: for each one the test takes
// the rectangle from the function that the drawing also uses, clicks half a pixel inside each
// corner through the app's own event path, and half a pixel outside each edge, and checks
// what happened.
#include <gtest/gtest.h>

#include <string>

#include "frontend/media_app.h"
#include "frontend/rect_points.h"
#include "frontend/screens/library_screen.h"
#include "support/fake_text_editor.h"

namespace zelvik {
namespace {

using test::inside_corners;
using test::outside_edges;

// Checks that drawn rectangles and clickable areas agree, screen by screen, on an app started with
// twenty numbered games. A test takes a rectangle from a layout function, puts the app into a
// state that a hit would change, sends a click or wheel step at a point, and reads the state back.
// Selection, edit mode, scroll position and the recorded calls of the editor, dialogs and message
// boxes carry over from one click to the next. So the loops reset that state before a click, or
// note its value and compare against it afterwards.
class Geometry : public test::MediaApp {
  protected:
    void SetUp() override {
        MediaApp::SetUp();
        start_with(test::numbered_games(20));
    }

    // The cast is unchecked: it holds only while the app's text editor service is a
    // FakeTextEditor. With another editor installed the behaviour would be undefined.
    FakeTextEditor& editor() { return static_cast<FakeTextEditor&>(*app->services.text_editor); }

    // The third argument is the click count, so this sends one event marked as a double click.
    void double_click(SDL_FPoint p) { click(p.x, p.y, 2); }
};

TEST_F(Geometry, GameListRows) {
    const SDL_FRect li = layout().list_inner;
    for (int k = 0; k < 10; ++k) {  // the first ten rows keep the list where it is
        const SDL_FRect band = list_row_band(li, k);
        for (const SDL_FPoint p : inside_corners(band)) {
            app->view.selected = 0;
            click(p.x, p.y);
            EXPECT_EQ(app->view.selected, static_cast<std::size_t>(k)) << p.x << ", " << p.y;
        }
        // Only the side points are tried, because a point just above or below a row may belong to
        // the neighbouring row.
        for (const SDL_FPoint p : {outside_edges(band)[0], outside_edges(band)[1]}) {
            app->view.selected = 0;
            click(p.x, p.y);
            EXPECT_EQ(app->view.selected, 0u) << p.x << ", " << p.y;
        }
    }
    app->view.selected = 0;
    // Index 2 is the point above the rectangle, here half a pixel over the first row.
    const SDL_FPoint above = outside_edges(list_row_band(li, 0))[2];
    click(above.x, above.y);
    EXPECT_EQ(app->view.selected, 0u) << "the heading is no row";
}

TEST_F(Geometry, LibraryFavouritesAndQuickSettings) {
    // The games are numbered from 1, so index 4 is Game 05 and index 11 is Game 12. The view is
    // rebuilt after the flags change and before anything is clicked.
    app->library[4].favorite = true;   // Game 05
    app->library[11].favorite = true;  // Game 12
    app->view.rebuild();
    // In this test the name boxes means the layout rectangles, not the object whose questions
    // other tests count.
    const LibraryBoxes boxes = library_boxes(layout().content_inner);
    const SDL_FRect f = box_area(boxes.favorites);
    const char* titles[] = {"Game 05", "Game 12"};
    for (int i = 0; i < 2; ++i) {
        const SDL_FRect row = favorite_row_rect(f, i);
        for (const SDL_FPoint p : inside_corners(row)) {
            // Index 1 is Game 02, which is no favourite, so a hit on either row changes the title
            // and a miss leaves it.
            app->view.selected = 1;
            click(p.x, p.y);
            EXPECT_EQ(selected_title(), titles[i]) << p.x << ", " << p.y;
        }
        // All four edges are tried, so the two rows need a gap between them: a click just under
        // Game 05 must not select Game 12.
        for (const SDL_FPoint p : outside_edges(row)) {
            app->view.selected = 1;
            click(p.x, p.y);
            EXPECT_EQ(selected_title(), "Game 02") << p.x << ", " << p.y;
        }
    }

    const SDL_FRect q = box_area(boxes.quick);
    const SDL_FRect scanlines = quick_setting_rect(q, QuickSetting::kScanlines);
    for (const SDL_FPoint p : inside_corners(scanlines)) {
        // The value is read again before each corner because the previous click has already
        // changed it. Only the change is checked, so the starting setting does not matter.
        const bool before = app->settings.scanlines;
        click(p.x, p.y);
        EXPECT_NE(app->settings.scanlines, before) << p.x << ", " << p.y;
    }
    const SDL_FRect region = quick_setting_rect(q, QuickSetting::kRegion);
    for (const SDL_FPoint p : inside_corners(region)) {
        const Region before = app->settings.region_mode;
        click(p.x, p.y);
        EXPECT_NE(app->settings.region_mode, before) << p.x << ", " << p.y;
    }
    const SDL_FRect picture = quick_setting_rect(q, QuickSetting::kPicture);
    for (const SDL_FPoint p : inside_corners(picture)) {
        const PictureMode before = app->settings.picture;
        click(p.x, p.y);
        EXPECT_NE(app->settings.picture, before) << p.x << ", " << p.y;
    }
    EXPECT_LE(picture.y + picture.h, q.y + q.h) << "the last row fits in its box";
    for (const SDL_FRect& row : {scanlines, region, picture}) {
        for (const SDL_FPoint p : outside_edges(row)) {
            // A full copy, not a reference, so it keeps the old values. All three settings are
            // compared because a click just outside one row could land in another.
            const Settings before = app->settings;
            click(p.x, p.y);
            EXPECT_EQ(app->settings.scanlines, before.scanlines) << p.x << ", " << p.y;
            EXPECT_EQ(app->settings.region_mode, before.region_mode) << p.x << ", " << p.y;
            EXPECT_EQ(app->settings.picture, before.picture) << p.x << ", " << p.y;
        }
    }
}

TEST_F(Geometry, DescriptionBoxTakesDoubleClicksAndTheWheel) {
    std::string text;
    // Forty lines give the box enough text to scroll; the wheel checks below expect to move down
    // by three.
    for (int i = 0; i < 40; ++i) text += "line " + std::to_string(i) + "\n";
    app->library[0].description = text;
    const SDL_FRect box = library_boxes(layout().content_inner).description;
    for (const SDL_FPoint p : inside_corners(box)) {
        const std::size_t calls = editor().calls.size();
        double_click(p);
        EXPECT_EQ(editor().calls.size(), calls + 1) << p.x << ", " << p.y;
    }
    for (const SDL_FPoint p : outside_edges(box)) {
        const std::size_t calls = editor().calls.size();
        // A click outside the box may select another game, so the selection goes back to the game
        // with the long description.
        app->view.selected = 0;
        double_click(p);
        EXPECT_EQ(editor().calls.size(), calls) << p.x << ", " << p.y;
    }

    app->view.selected = 0;
    for (const SDL_FPoint p : inside_corners(box)) {
        // One wheel step of -1 moves the text from 0 to 3. Without the reset the second corner
        // would start at 3 and the check would fail.
        app->library_screen.details_scroll = 0;
        wheel(-1.0f, p.x, p.y);
        EXPECT_EQ(app->library_screen.details_scroll, 3) << p.x << ", " << p.y;
        // The wheel must act on one thing only: over the box it scrolls the text and leaves the
        // list alone.
        EXPECT_EQ(app->view.selected, 0u);
    }
    for (const SDL_FPoint p : outside_edges(box)) {
        app->library_screen.details_scroll = 0;
        app->view.selected = 0;
        wheel(-1.0f, p.x, p.y);
        EXPECT_EQ(app->library_screen.details_scroll, 0) << p.x << ", " << p.y;
        EXPECT_EQ(app->view.selected, 1u) << "outside the box the wheel moves the list";
    }
}

TEST_F(Geometry, SettingsRows) {
    app->set_tab(kTabSettings);
    const SDL_FRect ci = layout().content_inner;
    for (int row = 1; row < kSettingsRows; ++row) {  // row 0 switches the window to fullscreen
        const SDL_FRect bar = settings_row_rect(ci, row);
        for (const SDL_FPoint p : inside_corners(bar)) {
            // Row 0 is never clicked on purpose, so it can stand for "nothing was hit" here and in
            // the outside checks.
            app->settings_screen.row = 0;
            click(p.x, p.y);
            EXPECT_EQ(app->settings_screen.row, row) << p.x << ", " << p.y;
            // The last row opens the Controls page, which then has the clicks.
            EXPECT_EQ(app->settings_screen.controls_page.is_open(), row == kControlsRow);
            app->settings_screen.controls_page.close();
        }
        for (const SDL_FPoint p : outside_edges(bar)) {
            app->settings_screen.row = 0;
            click(p.x, p.y);
            EXPECT_EQ(app->settings_screen.row, 0) << p.x << ", " << p.y;
        }
    }
}

TEST_F(Geometry, GameDataRowsAndButtons) {
    app->set_tab(kTabGameData);
    const SDL_FRect ci = layout().content_inner;
    GameDataScreen& screen = app->game_data_screen;

    for (const SDL_FPoint p : inside_corners(game_data_edit_button(ci))) {
        // Leaves edit mode first, since the click at the previous corner has just entered it.
        screen.cancel_edit(*app);
        click(p.x, p.y);
        EXPECT_TRUE(screen.editing) << p.x << ", " << p.y;
    }
    for (const SDL_FPoint p : outside_edges(game_data_edit_button(ci))) {
        screen.cancel_edit(*app);
        click(p.x, p.y);
        EXPECT_FALSE(screen.editing) << p.x << ", " << p.y;
    }

    // The field rows are clicked in edit mode, which stays on for the whole loop.
    screen.begin_edit(*app);
    const GameDataRows rows = game_data_rows(ci);
    for (int i = 0; i < kGameDataRowCount; ++i) {
        const SDL_FRect row = game_data_row_rect(rows, i);
        for (const SDL_FPoint p : inside_corners(row)) {
            // Starts on a field other than the one clicked: field 1 for row 0, field 0 for the
            // others. A click that did nothing would therefore fail the check.
            screen.edit_field = i == 0 ? 1 : 0;
            click(p.x, p.y);
            EXPECT_EQ(screen.edit_field, i) << p.x << ", " << p.y;
            // Stop typing or choosing the gamepad buttons' keys.
            if (screen.text_input_active || screen.choosing_buttons) {
                // The click already started the typing or choosing; this second call ends it, so
                // that the next click is handled as a click on a row.
                screen.edit_selected_field(*app);
            }
        }
        for (const SDL_FPoint p : {outside_edges(row)[0], outside_edges(row)[1]}) {
            // No row has index -1, so a hit on any row would show.
            screen.edit_field = -1;
            click(p.x, p.y);
            EXPECT_EQ(screen.edit_field, -1) << p.x << ", " << p.y;
        }
    }
    // Puts a real field index back before edit mode is entered and left again below.
    screen.edit_field = 0;

    for (const SDL_FPoint p : inside_corners(game_data_cancel_button(ci))) {
        screen.begin_edit(*app);
        click(p.x, p.y);
        EXPECT_FALSE(screen.editing) << p.x << ", " << p.y;
    }
    for (const SDL_FPoint p : inside_corners(game_data_save_button(ci))) {
        // Save ends edit mode, so it is entered anew for each corner, as for Cancel above.
        screen.begin_edit(*app);
        click(p.x, p.y);
        EXPECT_FALSE(screen.editing) << "saved: " << p.x << ", " << p.y;
    }
    for (const SDL_FRect& button : {game_data_save_button(ci), game_data_cancel_button(ci)}) {
        for (const SDL_FPoint p : outside_edges(button)) {
            screen.begin_edit(*app);
            click(p.x, p.y);
            EXPECT_TRUE(screen.editing) << p.x << ", " << p.y;
            // Drops the edit so that the next begin_edit starts from outside edit mode.
            screen.cancel_edit(*app);
        }
    }
}

TEST_F(Geometry, ProjectPageTabsAndEditButton) {
    app->set_tab(kTabAbout);
    ProjectPageScreen& screen = app->project_page_screen;
    // The loop below switches between pages 0 and 1, so the test stops here if there are fewer
    // than two.
    ASSERT_GE(screen.pages.size(), 2u);
    const ProjectPageGeometry g = project_page_geometry(layout().content_inner);
    for (int i = 0; i < 2; ++i) {
        for (const SDL_FPoint p : inside_corners(g.tab(i))) {
            // Starts on the other tab: for i = 0 the page is 1, and the click must bring it to 0.
            screen.page_index = 1 - i;
            click(p.x, p.y);
            EXPECT_EQ(screen.page_index, i) << p.x << ", " << p.y;
        }
        // Only the points above and below are tried, because a point beside one tab may lie in the
        // other.
        for (const SDL_FPoint p : {outside_edges(g.tab(i))[2], outside_edges(g.tab(i))[3]}) {
            screen.page_index = 1 - i;
            click(p.x, p.y);
            EXPECT_EQ(screen.page_index, 1 - i) << p.x << ", " << p.y;
        }
    }
    for (const SDL_FPoint p : inside_corners(g.edit_button)) {
        const std::size_t calls = editor().calls.size();
        click(p.x, p.y);
        EXPECT_EQ(editor().calls.size(), calls + 1) << p.x << ", " << p.y;
    }
    for (const SDL_FPoint p : outside_edges(g.edit_button)) {
        const std::size_t calls = editor().calls.size();
        click(p.x, p.y);
        EXPECT_EQ(editor().calls.size(), calls) << p.x << ", " << p.y;
    }
}

TEST_F(Geometry, ImportCenterButtons) {
    app->set_tab(kTabImportCenter);
    const SDL_FRect ci = layout().content_inner;
    // A button asks something: the ROM row whether to replace the game's ROM, the others
    // which file to add.
    const auto asked = [&] { return dialogs->open_requests.size() + boxes->questions.size(); };
    for (int row = 0; row < kImportRows; ++row) {
        const SDL_FRect button = import_button_rect(ci, row);
        for (const SDL_FPoint p : inside_corners(button)) {
            const std::size_t before = asked();
            click(p.x, p.y);
            EXPECT_EQ(asked(), before + 1) << row << ": " << p.x << ", " << p.y;
        }
        for (const SDL_FPoint p : outside_edges(button)) {
            const std::size_t before = asked();
            click(p.x, p.y);
            EXPECT_EQ(asked(), before) << row << ": " << p.x << ", " << p.y;
        }
    }
}

TEST_F(Geometry, ScreenshotButtons) {
    // Three paths let the viewer stand on the middle one, with a picture to go to on either side.
    app->library[0].screenshot_paths = {root() / "a.png", root() / "b.png", root() / "c.png"};
    app->set_tab(kTabScreenshot);
    const SDL_FRect a = screenshot_inner_area(layout().content_inner);
    ScreenshotViewer& viewer = app->screenshot_screen.viewer;
    viewer.sync(app->view.selected_game());  // as the first frame does
    const struct {
        SDL_FRect rect;
        std::size_t expected;
    } buttons[] = {{screenshot_previous_button(a), 0}, {screenshot_next_button(a), 2}};
    for (const auto& button : buttons) {
        for (const SDL_FPoint p : inside_corners(button.rect)) {
            viewer.index = 1;
            click(p.x, p.y);
            EXPECT_EQ(viewer.index, button.expected) << p.x << ", " << p.y;
        }
        for (const SDL_FPoint p : outside_edges(button.rect)) {
            viewer.index = 1;
            click(p.x, p.y);
            EXPECT_EQ(viewer.index, 1u) << p.x << ", " << p.y;
        }
    }
    const SDL_FRect remove = screenshot_delete_button(a);
    for (const SDL_FPoint p : inside_corners(remove)) {
        // The message proves that the click reached the button, while the unchanged count shows
        // that no confirmation was asked when there is no file to delete.
        const std::size_t asked = boxes->questions.size();
        click(p.x, p.y);
        EXPECT_EQ(app->status_text, "No matching file is available to delete.") << p.x;
        EXPECT_EQ(boxes->questions.size(), asked);
        // Cleared so that the next corner has to produce the message itself, and so that the
        // outside checks start from an empty status.
        app->status_text.clear();
    }
    for (const SDL_FPoint p : outside_edges(remove)) {
        click(p.x, p.y);
        EXPECT_EQ(app->status_text, "") << p.x << ", " << p.y;
    }
}

}  // namespace
}  // namespace zelvik
