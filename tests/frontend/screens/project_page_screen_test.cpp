// SPDX-License-Identifier: Zlib
// The About and Credits tabs: word wrapping, the page opened by each tab, paging with wrap-
// around, scrolling with its clamp and scroll bar, page tabs and the Edit... button through a
// scripted editor window, and saving the page to the database.
#include <gtest/gtest.h>

#include "frontend/library_app.h"
#include "frontend/screens/project_page_screen.h"
#include "support/fake_text_editor.h"

namespace zelvik {
namespace {

using test::LibraryApp;
using test::numbered_games;
using Lines = std::vector<std::string>;

// Tests the wrapping of page text on its own, then the About and Credits tabs through a whole app.
// Keys, clicks, wheel and gamepad go in at the app, and the tests read back the page index, scroll
// position, page text, database and status text. The editor window is replaced by a fake whose
// answers must be queued before the input that opens it. The drawing tests also read pixels of the
// finished frame, because the scroll position is held to the end of the text only when a frame is
// drawn.
TEST(WrapText, ParagraphsWordsAndWhiteSpace) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t width;
        Lines lines;
    };
    // Twice the width of its case: a word that is too long stays whole on its own line, unlike in
    // the game description, where it is cut.
    const std::string forty(40, 'w');
    // An empty line is kept, but one made of spaces and tabs gives no line. The carriage return
    // must go before that decision, or the blank line of a "\r\n\r\n" text would count as white
    // space and vanish.
    const Case cases[] = {
        {"greedy join", "aa bb cc dd", 5, {"aa bb", "cc dd"}},
        {"exact fit", "abc de", 6, {"abc de"}},
        {"one past", "abc def", 6, {"abc", "def"}},
        {"empty line kept", "one\n\ntwo", 20, {"one", "", "two"}},
        {"spaces-only line dropped", "one\n   \t \ntwo", 20, {"one", "two"}},
        {"runs of white space", "  a \t\t b   c  ", 20, {"a b c"}},
        {"carriage returns", "one\r\ntwo\r\n\r\nthree", 20, {"one", "two", "", "three"}},
        {"no last empty line", "one\n", 20, {"one"}},
        {"empty text", "", 20, {}},
        {"long word alone", "ab " + forty + " cd", 20, {"ab", forty, "cd"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wrap_text(c.text, c.width), c.lines);
    }
}

// Starts with the seeded pages and puts the scripted editor in place of the real one.
class ProjectPages : public LibraryApp {
  protected:
    void SetUp() override {
        LibraryApp::SetUp();
        start_with(numbered_games(2));
        // The tests index pages directly. A failed ASSERT in the set-up keeps the test body from
        // running on a shorter list.
        ASSERT_EQ(app->project_page_screen.pages.size(), 6u) << "the seed pages";
        auto fake = std::make_unique<FakeTextEditor>();
        // Taken before the move; the app's services own the editor from then on.
        editor = fake.get();
        app->services.text_editor = std::move(fake);
    }

    // These pages exist in the screen's list alone; nothing is written to the database.
    void add_pages(int count) {
        for (int i = 0; i < count; ++i) {
            ProjectPage page;
            page.page_key = "extra_" + std::to_string(i);
            page.title = "Extra " + std::to_string(i);
            app->project_page_screen.pages.push_back(page);
        }
    }

    // A text of n short lines.
    static std::string lines(int n) {
        std::string text;
        // The newline after the last line adds no empty line when wrapped, so the text has exactly
        // n lines.
        for (int i = 0; i < n; ++i) text += "Line " + std::to_string(i) + "\n";
        return text;
    }

    // Worked out anew from the current layout, so it uses the same content box as the screen.
    ProjectPageGeometry geometry() const { return project_page_geometry(layout().content_inner); }

    FakeTextEditor* editor = nullptr;
};

TEST_F(ProjectPages, TabsOpenTheirPageAndPagingWraps) {
    app->set_tab(kTabCredits);
    EXPECT_EQ(app->project_page_screen.page_index, 1);
    EXPECT_EQ(app->project_page_screen.pages[1].title, "Credits");
    app->set_tab(kTabAbout);
    EXPECT_EQ(app->project_page_screen.page_index, 0);

    add_pages(2);  // eight pages; the last two have no tab
    // A scroll position other than 0, so that the reset on changing the page can be seen.
    app->project_page_screen.page_scroll = 5;
    // Going back from page 0 wraps to the last of eight, index 7; going forward from there returns
    // to 0.
    key(SDLK_PAGEUP);
    EXPECT_EQ(app->project_page_screen.page_index, 7);
    EXPECT_EQ(app->project_page_screen.page_scroll, 0);
    key(SDLK_PAGEDOWN);
    EXPECT_EQ(app->project_page_screen.page_index, 0);
    key(SDLK_PAGEUP);
    key(SDLK_PAGEUP);
    EXPECT_EQ(app->project_page_screen.page_index, 6);

    // The index was 6 and the Credits tab wants 1, but just page 0 is left, so the index has to
    // fall back into range.
    app->project_page_screen.pages.resize(1);
    app->set_tab(kTabCredits);
    EXPECT_EQ(app->project_page_screen.page_index, 0);
}

TEST_F(ProjectPages, PageTabsAndTheEditButtonTakeClicks) {
    app->set_tab(kTabAbout);
    // With eight pages and six tabs, pages 6 and 7 are within the list but can be reached by
    // paging only.
    add_pages(2);
    const ProjectPageGeometry g = geometry();
    // At 1200 x 900: tabs from content x + 30, y + 30, each (ci.w - 80) / 6 wide.
    const SDL_FRect c = layout().content_inner;
    EXPECT_FLOAT_EQ(g.tab(0).x, c.x + 30);
    EXPECT_FLOAT_EQ(g.tab(0).y, c.y + 30);
    EXPECT_FLOAT_EQ(g.tab_w, (c.w - 80) / 6);
    EXPECT_FLOAT_EQ(g.edit_button.x, c.x + c.w - 136);
    EXPECT_FLOAT_EQ(g.edit_button.y, c.y + 75);

    app->project_page_screen.page_scroll = 4;
    click(g.tab(3).x + 1, g.tab(3).y + 1);
    EXPECT_EQ(app->project_page_screen.page_index, 3);
    EXPECT_EQ(app->project_page_screen.page_scroll, 0);
    // The last pixel column and row still belong to the tab: y + 29 is taken and y + 30, checked
    // below, is not, so a tab is 30 high.
    EXPECT_TRUE(screen_click(app->project_page_screen, g.tab(5).x + g.tab_w - 1, g.tab(5).y + 29));
    EXPECT_EQ(app->project_page_screen.page_index, 5);
    // The gap between tabs, and where a seventh tab would be, take nothing.
    EXPECT_FALSE(screen_click(app->project_page_screen, g.tab(1).x - 2, g.tab(1).y + 5));
    // Page 6 does exist here, so the click is refused for want of a tab and not for want of a
    // page.
    EXPECT_FALSE(screen_click(app->project_page_screen, g.tab(6).x + 5, g.tab(6).y + 5));
    EXPECT_FALSE(screen_click(app->project_page_screen, g.tab(0).x + 5, g.tab(0).y + 30));
    EXPECT_EQ(app->project_page_screen.page_index, 5);

    // An answer without a value stands for a cancelled edit.
    editor->answers.push_back(std::nullopt);
    // The button's top left corner itself counts as inside.
    EXPECT_TRUE(screen_click(app->project_page_screen, g.edit_button.x, g.edit_button.y));
    ASSERT_EQ(editor->calls.size(), 1u);
    EXPECT_EQ(editor->calls[0].title, app->project_page_screen.pages[5].title);
}

TEST_F(ProjectPages, EditingSavesThePageAndCancellingKeepsEverything) {
    app->set_tab(kTabCredits);
    // The seeded text, kept to show at the end that the edited text differs from what was there
    // before.
    const std::string before = app->project_page_screen.pages[1].content;

    // Text and scroll position are changed first, so a cancelled edit that reset either of them
    // would be noticed.
    app->project_page_screen.pages[1].content = lines(100);
    app->project_page_screen.page_scroll = 7;
    const std::string long_text = app->project_page_screen.pages[1].content;
    editor->answers.push_back(std::nullopt);
    key(SDLK_E);
    ASSERT_EQ(editor->calls.size(), 1u);
    EXPECT_EQ(editor->calls[0].title, "Credits");
    EXPECT_EQ(editor->calls[0].text, long_text);
    EXPECT_EQ(app->project_page_screen.pages[1].content, long_text);
    EXPECT_EQ(app->project_page_screen.page_scroll, 7) << "a cancelled edit changes nothing";

    // Has a two-byte character and an empty line, both of which must come back from the database
    // unchanged.
    const std::string edited = "Made by \xC3\xA9quipe\n\nThanks";
    editor->answers.push_back(edited);
    key(SDLK_RETURN);
    EXPECT_EQ(app->project_page_screen.pages[1].content, edited);
    EXPECT_EQ(app->project_page_screen.page_scroll, 0);
    // Read back through the database rather than from the screen's list, which would hold the new
    // text even if nothing had been stored.
    const std::vector<ProjectPage> stored = app->database.load_project_pages();
    ASSERT_EQ(stored.size(), 6u);
    EXPECT_EQ(stored[1].content, edited);
    EXPECT_NE(before, edited);

    // A page that cannot be stored keeps its text in memory and is logged.
    app->database.sqlite_library = "libzelvik-no-such-sqlite.so.0";
    editor->answers.push_back(std::string("Unsaved"));
    // The capture is started right before the button press, so the comparison sees that output
    // alone and must match it in full.
    testing::internal::CaptureStdout();
    pad_button(SDL_GAMEPAD_BUTTON_SOUTH);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Zelvik: failed to save project page credits.\n");
    EXPECT_EQ(app->project_page_screen.pages[1].content, "Unsaved");
    EXPECT_EQ(app->status_text, "The Credits page could not be saved.");

    // Text after a zero byte would not come back from the database: left out, and said.
    app->database.sqlite_library = kSqliteLibraryName;
    // The length is given because a string made from the literal alone would end at the zero byte:
    // 4 + 1 + 4 = 9 bytes.
    editor->answers.push_back(std::string("Kept\0lost", 9));
    key(SDLK_RETURN);
    // The text is cut in memory as well, so the screen shows the same as what is stored.
    EXPECT_EQ(app->project_page_screen.pages[1].content, "Kept");
    EXPECT_EQ(app->database.load_project_pages()[1].content, "Kept");
    EXPECT_EQ(app->status_text, "Credits saved without the text after a zero byte.");
}

// With an empty list no index is valid, so the tab change, the keys, the clicks and the drawing
// all have to cope without reading a page.
TEST_F(ProjectPages, WithoutPagesNothingIsEdited) {
    app->project_page_screen.pages.clear();
    app->set_tab(kTabAbout);
    key(SDLK_E);
    key(SDLK_RETURN);
    key(SDLK_PAGEDOWN);
    const ProjectPageGeometry g = geometry();
    EXPECT_FALSE(screen_click(app->project_page_screen, g.tab(0).x + 5, g.tab(0).y + 5));
    // The result is ignored on purpose: the button may take the click, as long as no editor opens.
    screen_click(app->project_page_screen, g.edit_button.x + 5, g.edit_button.y + 5);
    EXPECT_TRUE(editor->calls.empty());
    app->draw_frame();  // "Project information is not available."
}

class ProjectPageDrawing : public ProjectPages {
  protected:
    // Draws a frame and keeps its pixels for is(), freeing those of the frame before. It must be
    // called again after a change, or is() looks at the old picture.
    void draw() {
        app->draw_frame();
        SDL_Surface* shot = SDL_RenderReadPixels(app->renderer.get(), nullptr);
        ASSERT_NE(shot, nullptr) << SDL_GetError();
        pixels.reset(shot);
    }

    // Compares red, green and blue exactly and ignores alpha. Fractions of a coordinate are
    // dropped.
    bool is(float x, float y, Uint8 red, Uint8 green, Uint8 blue) const {
        Uint8 r = 0, g = 0, b = 0, a = 0;
        SDL_ReadSurfacePixel(pixels.get(), static_cast<int>(x), static_cast<int>(y), &r, &g, &b,
                             &a);
        return r == red && g == green && b == blue;
    }

    // The surface comes from SDL and has to be given back to SDL, so the pointer needs its own
    // deleter in place of delete.
    struct SurfaceFree {
        void operator()(SDL_Surface* s) const { SDL_DestroySurface(s); }
    };
    std::unique_ptr<SDL_Surface, SurfaceFree> pixels;
};

TEST_F(ProjectPageDrawing, ShortTextHasNoScrollBarAndTheWheelCannotMoveIt) {
    app->set_tab(kTabAbout);
    const ProjectPageGeometry g = geometry();
    // Makes sure the three lines fit, since the rest of the test relies on there being nothing to
    // scroll.
    ASSERT_GE(g.visible_lines, 10);
    app->project_page_screen.pages[0].content = "one\ntwo\nthree";
    wheel(-1.0f, 800, 500);
    // One wheel step moves three lines and does not yet look at the length of the text; the frame
    // drawn next brings it back to 0.
    EXPECT_EQ(app->project_page_screen.page_scroll, 3);
    draw();
    EXPECT_EQ(app->project_page_screen.page_scroll, 0) << "clamped back when drawn";
    const float track_x = g.box.x + g.box.w - 10;
    int thumb_pixels = 0;
    // Looks down the whole column where the thumb would be, so one at any height is found.
    for (float y = g.text_area.y; y < g.text_area.y + g.text_area.h; ++y) {
        if (is(track_x, y, 128, 128, 128)) ++thumb_pixels;
    }
    EXPECT_EQ(thumb_pixels, 0) << "no scroll bar";
    EXPECT_TRUE(is(g.tab(0).x + 3, g.tab(0).y + 20, 215, 165, 55)) << "the current page's tab";
    EXPECT_TRUE(is(g.tab(1).x + 3, g.tab(1).y + 20, 192, 192, 192));
}

TEST_F(ProjectPageDrawing, LongTextScrollsToItsEndWithTheThumbFollowing) {
    app->set_tab(kTabAbout);
    const ProjectPageGeometry g = geometry();
    // Three screens of text leave two to scroll, and the thumb takes a third of the track. With 15
    // visible lines and a track of 345 that is 45 lines, a last position of 30 and a thumb of 115;
    // 18 is its least height.
    const int total = 3 * g.visible_lines;
    app->project_page_screen.pages[0].content = lines(total);
    const int max_scroll = total - g.visible_lines;
    const float track_x = g.box.x + g.box.w - 10;
    const SDL_FRect& t = g.text_area;
    const float thumb_h = std::max(g.visible_lines * t.h / total, 18.0f);

    draw();
    EXPECT_TRUE(is(track_x, t.y + 2, 128, 128, 128)) << "thumb at the top";
    EXPECT_TRUE(is(track_x, t.y + thumb_h + 3, 192, 192, 192)) << "track below it";

    // Goes far past the end on purpose; the frame drawn next must bring the position back to the
    // last full screen.
    for (int i = 0; i < 100; ++i) wheel(-1.0f, 800, 500);
    draw();
    EXPECT_EQ(app->project_page_screen.page_scroll, max_scroll);
    EXPECT_TRUE(is(track_x, t.y + t.h - 2, 128, 128, 128)) << "thumb at the bottom";
    EXPECT_TRUE(is(track_x, t.y + t.h - thumb_h - 3, 192, 192, 192));

    wheel(1.0f, 800, 500);
    // Comes out as three less than the end only because drawing stored the corrected position. Had
    // it been corrected for display alone, this step would start from 300.
    EXPECT_EQ(app->project_page_screen.page_scroll, max_scroll - 3);
    for (int i = 0; i < 100; ++i) wheel(1.0f, 800, 500);
    // No frame is drawn in between, so the upper limit is applied by the wheel itself, unlike the
    // lower one.
    EXPECT_EQ(app->project_page_screen.page_scroll, 0);
}

TEST_F(ProjectPageDrawing, GeometryFollowsTheWindow) {
    // The wrap width is a ninth of the text area's width, never below 20; the line count a
    // 23rd of its height, never below 1.
    const ProjectPageGeometry large = geometry();
    EXPECT_EQ(large.wrap_width, static_cast<std::size_t>(large.text_area.w / 9));
    EXPECT_EQ(large.visible_lines, static_cast<int>(large.text_area.h / 23));
    // A panel of 150 is too narrow for 20 columns of 9 pixels, which need 180, so the least values
    // show.
    const ProjectPageGeometry tiny = project_page_geometry({0, 0, 150, 150});
    EXPECT_EQ(tiny.wrap_width, 20u);
    EXPECT_EQ(tiny.visible_lines, 1);
}

}  // namespace
}  // namespace zelvik
