// SPDX-License-Identifier: Zlib
// The layout holds at every window size: for a grid of window sizes from 800 x 600 to
// 3840 x 2160 (and display scales above 1), every screen's boxes lie inside their parents and
// no two siblings overlap. Then the real frame is drawn at a set of window sizes, on every tab
// with long texts in every field, and every text must land inside the box it was given.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "frontend/media_app.h"
#include "frontend/screens/edit_fields.h"
#include "frontend/screens/game_data_screen.h"
#include "frontend/screens/import_center_screen.h"
#include "frontend/screens/library_screen.h"
#include "frontend/screens/manual_screen.h"
#include "frontend/screens/project_page_screen.h"
#include "frontend/screens/screenshot_screen.h"
#include "frontend/screens/settings_screen.h"
#include "frontend/screens/white_panel.h"
#include "frontend/ui/screen_frame.h"
#include "frontend/ui/screen_layout.h"
#include "frontend/ui/ui_scale.h"

namespace zelvik {
namespace {

// Layout units are floats; an edge may land a rounding error past its parent's edge.
constexpr float kSlack = 0.01f;

// Gives position and size, not the far corner, so a reported edge has to be added up as x + w or y
// + h.
std::string describe(const SDL_FRect& r) {
    return "{" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) +
           ", " + std::to_string(r.h) + "}";
}

// A box without a positive width and height fails as well, so a layout that squeezes a box away is
// caught. With the default slack, a child ending at 100.005 in a parent ending at 100 passes, and
// one ending at 100.02 fails.
bool inside(const SDL_FRect& child, const SDL_FRect& parent, float slack = kSlack) {
    return child.w > 0.0f && child.h > 0.0f && child.x >= parent.x - slack &&
           child.y >= parent.y - slack && child.x + child.w <= parent.x + parent.w + slack &&
           child.y + child.h <= parent.y + parent.h + slack;
}

// Boxes that only touch do not overlap. With one box from 0 to 50 and the next starting at 50, the
// test asks whether 50 is below 49.99, which is false. A shared strip thinner than the slack is
// ignored too.
bool overlap(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x < b.x + b.w - kSlack && b.x < a.x + a.w - kSlack && a.y < b.y + b.h - kSlack &&
           b.y < a.y + a.h - kSlack;
}

// Named boxes that share one parent.
struct Siblings {
    // In the same window coordinates as the boxes; nothing here is relative to the parent's
    // corner.
    SDL_FRect parent;
    // The names serve only the failure messages, so two boxes may share one.
    std::vector<std::pair<std::string, SDL_FRect>> boxes;
};

// Checks each box against the parent and each pair once, since j starts after i: five boxes give
// ten pairs. EXPECT lets one call report every broken box instead of stopping at the first.
void expect_holds(const Siblings& s, const std::string& where) {
    for (std::size_t i = 0; i < s.boxes.size(); ++i) {
        const auto& [name, box] = s.boxes[i];
        EXPECT_TRUE(inside(box, s.parent))
            << where << ": " << name << " " << describe(box) << " leaves " << describe(s.parent);
        for (std::size_t j = i + 1; j < s.boxes.size(); ++j) {
            EXPECT_FALSE(overlap(box, s.boxes[j].second))
                << where << ": " << name << " " << describe(box) << " overlaps " << s.boxes[j].first
                << " " << describe(s.boxes[j].second);
        }
    }
}

std::string numbered(const char* name, int i) {
    return std::string(name) + " " + std::to_string(i);
}

// Every box of every screen for a window of w x h layout units.
void check_geometry(float w, float h, const std::string& where) {
    // Layout units, not pixels: the caller has already divided out the scale.
    const SDL_FRect window{0, 0, w, h};
    const ScreenLayout l = compute_layout(w, h);
    // The footer's height of 46 is written out here and in the boxes below, so a change of the
    // real footer has to be repeated in this function. At h = 600 the footer starts at 554.
    const float footer_top = h - 46.0f;

    // The five main areas of the window. The game list and the content have to fit between tab bar
    // and footer and beside each other, which the pair check covers.
    Siblings frame{window, {}};
    frame.boxes.push_back({"header", {0, 0, w, kHeaderHeight}});
    frame.boxes.push_back({"tab bar", {0, kTabBarTop, w, kTabBarBottom - kTabBarTop}});
    frame.boxes.push_back({"game list", l.list_outer});
    frame.boxes.push_back({"content", l.content_outer});
    frame.boxes.push_back({"footer", {0, footer_top, w, 46.0f}});
    expect_holds(frame, where);
    expect_holds({l.list_outer, {{"list inner", l.list_inner}}}, where);
    expect_holds({l.content_outer, {{"content inner", l.content_inner}}}, where);

    Siblings tabs{{0, kTabBarTop, w, kTabBarBottom - kTabBarTop}, {}};
    for (int i = 0; i < kTabCount; ++i) tabs.boxes.push_back({numbered("tab", i), tab_rect(i, w)});
    expect_holds(tabs, where);
    // At w = 800 the status runs from 6 to 546 and the counter from 552 to 702, so EXIT has to fit
    // between 702 and the window's right edge.
    const SDL_FRect exit = exit_button_rect(w, h);
    expect_holds({{0, footer_top, w, 46.0f},
                  {{"status", {6.0f, h - 40.0f, w - 260.0f, 34.0f}},
                   {"counter", {w - 248.0f, h - 40.0f, 150.0f, 34.0f}},
                   {"EXIT", exit}}},
                 where);

    Siblings rows{l.list_inner, {}};
    // The number of rows depends on the list's height, so this checks that list_row_count never
    // promises a row that list_row_band would place outside.
    for (int k = 0; k < list_row_count(l.list_inner); ++k) {
        rows.boxes.push_back({numbered("list row", k), list_row_band(l.list_inner, k)});
    }
    expect_holds(rows, where);

    const SDL_FRect ci = l.content_inner;
    const LibraryBoxes lib = library_boxes(ci);
    expect_holds({ci,
                  {{"cover", lib.cover},
                   {"information", lib.information},
                   {"quick settings", lib.quick},
                   {"favorites", lib.favorites},
                   {"description", lib.description}}},
                 where);
    // The area inside each box is what its rows and texts are laid out in, so it has to stay
    // within the box itself.
    for (const SDL_FRect box : {lib.cover, lib.information, lib.quick, lib.favorites}) {
        expect_holds({box, {{"box area", box_area(box)}}}, where);
    }
    expect_holds({lib.description, {{"description text", description_area(lib.description)}}},
                 where);
    const SDL_FRect quick = box_area(lib.quick);
    Siblings quick_rows{quick, {}};
    for (QuickSetting row : kQuickSettings) {
        // All rows share one name here; the rectangles in the message tell them apart.
        quick_rows.boxes.push_back({"quick setting", quick_setting_rect(quick, row)});
    }
    expect_holds(quick_rows, where);
    const SDL_FRect favorites = box_area(lib.favorites);
    Siblings favorite_rows_boxes{favorites, {}};
    // Only as many rows as the box has room for. Favourites beyond that get no rectangle, so a
    // shorter box means fewer rows, not an overflow.
    for (int i = 0; i < favorite_rows(favorites); ++i) {
        favorite_rows_boxes.boxes.push_back(
            {numbered("favorite", i), favorite_row_rect(favorites, i)});
    }
    expect_holds(favorite_rows_boxes, where);

    const GameDataRows data = game_data_rows(ci);
    Siblings data_boxes{data.inner, {}};
    // The bound is inclusive because kGamepadButtonsRow is itself the index of a row.
    for (int i = 0; i <= kGamepadButtonsRow; ++i) {
        data_boxes.boxes.push_back({numbered("field", i), game_data_row_rect(data, i)});
    }
    data_boxes.boxes.push_back({"SAVE", game_data_save_button(ci)});
    data_boxes.boxes.push_back({"CANCEL", game_data_cancel_button(ci)});
    expect_holds(data_boxes, where);
    // Checked in a group of its own, so it may take the same place as SAVE or CANCEL without
    // failing.
    expect_holds({data.inner, {{"EDIT GAME DATA", game_data_edit_button(ci)}}}, where);
    // The rows end above the bottom line's texts.
    EXPECT_LE(data.row_y(kGamepadButtonsRow) + data.pitch, data.inner.y + data.inner.h - 38.0f)
        << where;

    // Each row brings an import and a delete button, all in one group, so neither the two buttons
    // of a row nor those of neighbouring rows may touch the status line or each other.
    Siblings import{white_panel_area(ci), {}};
    for (int row = 0; row < kImportRows; ++row) {
        import.boxes.push_back({numbered("import", row), import_button_rect(ci, row)});
        import.boxes.push_back({numbered("delete", row), delete_button_rect(ci, row)});
    }
    import.boxes.push_back({"status line",
                            { import.parent.x,
                              import.parent.y + import.parent.h - 50.0f,
                              import.parent.w,
                              24.0f }});
    expect_holds(import, where);

    // The picture starts 88 units below the top and is 150 shorter than the area, so it ends 62
    // above the bottom. In an area 400 high it runs from 88 to 338, and the three buttons have to
    // fit around it.
    const SDL_FRect shots = screenshot_inner_area(ci);
    expect_holds(
        {shots,
         {{"PREVIOUS", screenshot_previous_button(shots)},
          {"DELETE", screenshot_delete_button(shots)},
          {"NEXT", screenshot_next_button(shots)},
          {"picture", {shots.x + 20.0f, shots.y + 88.0f, shots.w - 40.0f, shots.h - 150.0f}}}},
        where);

    expect_holds({white_panel_area(ci), {{"manual preview", manual_preview_frame(ci)}}}, where);

    const SDL_FRect settings = settings_area(ci);
    Siblings settings_rows{settings, {}};
    for (int i = 0; i < kSettingsRows; ++i) {
        settings_rows.boxes.push_back({numbered("setting", i), settings_row_rect(ci, i)});
    }
    // The line starts 42 units above the bottom and is 24 high, so 18 stay free below it and the
    // last settings row has to end above it.
    settings_rows.boxes.push_back(
        {"hint line", {settings.x, settings.y + settings.h - 42.0f, settings.w, 24.0f}});
    expect_holds(settings_rows, where);

    const ProjectPageGeometry page = project_page_geometry(ci);
    Siblings page_boxes{page.inner, {}};
    // Lays out the largest number of page tabs, the tightest case beside the edit button.
    for (int i = 0; i < kMaxPageTabs; ++i)
        page_boxes.boxes.push_back({numbered("page tab", i), page.tab(i)});
    page_boxes.boxes.push_back({"Edit...", page.edit_button});
    page_boxes.boxes.push_back({"text box", page.box});
    expect_holds(page_boxes, where);
    expect_holds({page.box, {{"page text", page.text_area}}}, where);
}

// Fourteen widths, thirteen heights and three display scales give 546 windows. Pairs such as 800
// and 801 catch rounding that an even size would hide.
TEST(LayoutProperty, EveryScreenHoldsAtEveryWindowSize) {
    const int widths[] = {800,  801,  900,  1024, 1100, 1200, 1280,
                          1366, 1440, 1600, 1920, 2560, 3000, 3840};
    const int heights[] = {600, 601, 700, 720, 768, 800, 900, 1024, 1080, 1200, 1440, 1600, 2160};
    const float content_scales[] = {1.0f, 1.25f, 2.0f};
    for (const int pw : widths) {
        for (const int ph : heights) {
            for (const float content : content_scales) {
                // Turns the pixel size and display scale into the interface scale and the window's
                // size in layout units, which is all the geometry check gets to see.
                const UiFrame f = ui_frame(static_cast<float>(pw), static_cast<float>(ph), content);
                const std::string where = std::to_string(pw) + " x " + std::to_string(ph) + " at " +
                                          std::to_string(content);
                // Stops the test outright, since boxes computed for a scale below the minimum
                // would say nothing useful.
                ASSERT_GE(f.scale, kMinUiScale) << where;
                check_geometry(f.w, f.h, where);
                if (HasFailure()) return;  // one size's report is enough to read
            }
        }
    }
}

// A game whose every field is longer than any box, favourites beyond the box's rows, and
// every screen drawn with them.
class LayoutText : public test::MediaApp {
  protected:
    void SetUp() override {
        MediaApp::SetUp();
        std::vector<GameEntry> games = test::numbered_games(30);
        // A single word without spaces, so there is no space to wrap at and the drawing has to
        // cope with one word wider than its box.
        const std::string long_words(400, 'W');
        std::string sentence;
        // Sixty times 27 characters make 1620, more than a field or status line can show.
        for (int i = 0; i < 60; ++i) sentence += "Wide words make lines long ";
        // Thirty favourites, so the favourites box has to stop at its own last row.
        for (GameEntry& game : games) game.favorite = true;
        // Only the first game gets the long texts. The reference points into the local vector, so
        // it must not be used after the vector is moved into start_with.
        GameEntry& first = games.front();
        first.title = "The Quest for the Rings of the Wandering Wizards of Wallonia - Extended";
        for (const EditField& field : kEditFields) {
            // Some fields have no member to point at and are left as they are.
            if (field.member) first.*field.member = sentence;
        }
        first.description = sentence + "\n" + long_words;
        // Only the path is made up; no such file is written, as the long name is all that matters
        // here.
        first.manual_path = root() / (long_words.substr(0, 120) + ".pdf");
        start_with(std::move(games));
        app->settings.bios_file = long_words.substr(0, 100) + ".bin";
        app->status_text = sentence;
    }
};

TEST_F(LayoutText, EveryTextStaysInItsBox) {
    // Common sizes, and two extreme shapes at the end: a narrow, tall window and a wide, low one.
    const std::pair<int, int> sizes[] = {{800, 600},   {1024, 768},  {1200, 900}, {1366, 768},
                                         {1920, 1080}, {3840, 2160}, {800, 2160}, {3840, 600}};
    std::vector<TextRenderer::DrawnText> drawn;
    // From here on the renderer records each text it draws in this vector, with the rectangle it
    // took and the box it was given.
    app->text.drawn_texts = &drawn;
    for (const auto& [pw, ph] : sizes) {
        SDL_SetWindowSize(window, pw, ph);
        // SDL may apply a new window size later, so this waits for it. Otherwise the frame could
        // still be measured at the old size.
        SDL_SyncWindow(window);
        const UiFrame f = ui_frame(window);
        const SDL_FRect frame{0, 0, f.w, f.h};
        for (int tab = 0; tab < kTabCount; ++tab) {
            for (const bool editing : {false, true}) {
                // Only the game data tab has an editor, so the other tabs are drawn once.
                if (editing && tab != kTabGameData) continue;
                app->set_tab(static_cast<Tab>(tab));
                // Has to follow the tab switch and come before the frame, so that the edit fields
                // are what gets drawn.
                if (editing) app->game_data_screen.begin_edit(*app);
                // The record grows with each frame. Clearing it right before drawing keeps the
                // texts of the last tab or size out of this check.
                drawn.clear();
                app->draw_frame();
                // Runs on each pass, also when no edit was begun, so that no open editor carries
                // over to the next tab.
                app->game_data_screen.cancel_edit(*app);
                const std::string where = std::to_string(pw) + " x " + std::to_string(ph) + ", " +
                                          tab_name(tab) + (editing ? " editor" : "");
                // An empty record would let the loop below pass without checking a single text.
                ASSERT_FALSE(drawn.empty()) << where;
                for (const TextRenderer::DrawnText& t : drawn) {
                    // Stops the test, because the checks below compare with a box that such a text
                    // does not have.
                    ASSERT_TRUE(t.boxed)
                        << where << ": a text without a box at " << describe(t.rect);
                    EXPECT_FALSE(t.dropped) << where << ": a text left out at " << describe(t.rect)
                                            << ", its box " << describe(t.box) << " too low";
                    // The corner sits on the pixel grid and a font's height is whole pixels:
                    // up to a pixel off.
                    const float slack = 1.0f / f.scale + kSlack;
                    EXPECT_TRUE(inside(t.rect, t.box, slack))
                        << where << ": text " << describe(t.rect) << " leaves its box "
                        << describe(t.box);
                    // The box itself gets only the small slack. Without this check, a text could
                    // fit a box that hangs out of the window.
                    EXPECT_TRUE(inside(t.box, frame)) << where << ": box " << describe(t.box);
                }
                if (HasFailure()) return;
            }
        }
    }
}

// An empty library shows the way in, in the game list and the boxes on the right: the
// program folder's real path (here a long one), dropping, the Import Center and the rescan
// key, every line whole and inside its box at the smallest and a large window.
class EmptyLibraryText : public test::MediaApp {
  protected:
    void SetUp() override {
        MediaApp::SetUp();
        // The base set-up can end without an app, and the lines below would then use a null
        // pointer.
        if (!app) return;
        // Replaces the program folders with a path long enough to need wrapping. It has to come
        // before the frame is drawn, since the paths shown are read from here.
        app->folders = ProgramFolders(root() / "Videopac games" / "A rather long folder name" /
                                      "for the program");
        start_with({});
    }
};

TEST_F(EmptyLibraryText, ShowsTheWayInWithoutOverflow) {
    std::vector<TextRenderer::DrawnText> drawn;
    app->text.drawn_texts = &drawn;
    // The smallest window leaves the least room for the long path; the large one shows the same
    // lines at another scale and wrapping.
    for (const auto& [pw, ph] : {std::pair{800, 600}, std::pair{1920, 1080}}) {
        SDL_SetWindowSize(window, pw, ph);
        SDL_SyncWindow(window);
        const std::string where = std::to_string(pw) + " x " + std::to_string(ph);
        const UiFrame f = ui_frame(window);
        drawn.clear();
        app->draw_frame();
        std::string all;  // every text drawn, in order, without separators
        for (const TextRenderer::DrawnText& t : drawn) {
            // The failure messages here quote the text itself, as each line of the empty library
            // has its own wording.
            ASSERT_TRUE(t.boxed) << where << ": " << t.text;
            EXPECT_FALSE(t.dropped) << where << ": left out: " << t.text;
            EXPECT_TRUE(inside(t.rect, t.box, 1.0f / f.scale + kSlack))
                << where << ": " << t.text << " " << describe(t.rect) << " leaves "
                << describe(t.box);
            all += t.text;
        }
        // The three folder paths are taken from the app, so the test follows the folders set above
        // and does not repeat their names.
        for (const std::string& expected :
             {std::string("NO GAMES YET"), app->folders.roms.string(), app->folders.bios.string(),
              app->folders.base.string(), std::string("drop them on this window"),
              std::string("Drop files on this window"),
              std::string("ADD buttons of the Import Center"), std::string("press F5"),
              std::string("Press F5 to rescan"), std::string("No BIOS or cartridge comes")}) {
            // A wrapped text loses the spaces at its line ends.
            std::string squeezed = expected, in = all;
            std::erase(squeezed, ' ');
            std::erase(in, ' ');
            EXPECT_NE(in.find(squeezed), std::string::npos)
                << where << ": \"" << expected << "\" is not shown whole";
        }
        // The empty library's own lines are never cut short.
        const ScreenLayout l = compute_layout(f.w, f.h);
        for (const TextRenderer::DrawnText& t : drawn) {
            // Only the game list and the content area are held to this. Texts elsewhere, such as
            // in the header or footer, may still be shortened with dots.
            if (inside(t.box, l.content_inner) || inside(t.box, l.list_inner)) {
                EXPECT_FALSE(t.text.ends_with("...")) << where << ": " << t.text;
            }
        }
        if (HasFailure()) return;
    }
}

TEST_F(EmptyLibraryText, GamesWithoutABiosAreToldSo) {
    // Puts games straight into the library the fixture left empty, so the view has to be rebuilt
    // before it lists them.
    app->library = test::numbered_games(2);
    app->view.rebuild();
    // The warning depends on this list being empty, so the test stops here if the set-up ever
    // provides a BIOS.
    ASSERT_TRUE(app->installed_bios.empty());
    std::vector<TextRenderer::DrawnText> drawn;
    app->text.drawn_texts = &drawn;
    app->draw_frame();
    bool told = false;
    // Compares whole texts, so a shortened or wrapped warning would not count.
    for (const TextRenderer::DrawnText& t : drawn) told = told || t.text == "BIOS - NONE INSTALLED";
    EXPECT_TRUE(told);

    // Naming the file in the list is enough to make the warning go; no file is written to the BIOS
    // folder.
    app->installed_bios = {"g7000.bin"};
    // Without this the first frame's warning would still be in the record and fail the check
    // below.
    drawn.clear();
    app->draw_frame();
    for (const TextRenderer::DrawnText& t : drawn) EXPECT_NE(t.text, "BIOS - NONE INSTALLED");
}

}  // namespace
}  // namespace zelvik
