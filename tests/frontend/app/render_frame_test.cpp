// SPDX-License-Identifier: Zlib
// render_frame at 1200 x 900 on the offscreen driver, read back and checked at known
// places: background, header, tab bar, the gold tab, the red selection, panels, boxes and
// the footer fields.
#include <gtest/gtest.h>

#include "frontend/library_app.h"
#include "frontend/solid_png.h"

namespace zelvik {
namespace {

using test::LibraryApp;
using test::numbered_games;

struct Color {
    int r, g, b;
    bool operator==(const Color&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Color& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

constexpr Color kBackground{10, 10, 14};
constexpr Color kFace{192, 192, 192};
constexpr Color kWhite{255, 255, 255};
constexpr Color kShadow{128, 128, 128};
constexpr Color kDark{64, 64, 64};
constexpr Color kGold{215, 165, 55};
constexpr Color kRed{185, 35, 35};

using test::write_png;

// Holds the last frame read back from the renderer. A test starts the app, sets its state, calls
// draw() and then probes pixels with at() and differing().
class RenderFrame : public LibraryApp {
  protected:
    void TearDown() override {
        if (shot) SDL_DestroySurface(shot);
        LibraryApp::TearDown();
    }

    // May be called again within one test: the previous surface is freed first, so shot is the
    // newest frame. It returns void because the ASSERT macros need that.
    void draw() {
        if (shot) SDL_DestroySurface(shot);
        app->draw_frame();
        // A null rectangle reads the whole viewport into a new surface, which the caller has to
        // destroy.
        shot = SDL_RenderReadPixels(app->renderer.get(), nullptr);
        ASSERT_NE(shot, nullptr) << SDL_GetError();
        ASSERT_EQ(shot->w, 1200);
        ASSERT_EQ(shot->h, 900);
    }

    // Layout positions are floats and the cast drops the fraction, so x = 153.75 reads column 153.
    // Alpha is read but left out of the result.
    Color at(float x, float y) const {
        Uint8 r = 0, g = 0, b = 0, a = 0;
        SDL_ReadSurfacePixel(shot, static_cast<int>(x), static_cast<int>(y), &r, &g, &b, &a);
        return {r, g, b};
    }

    // Pixels in the rectangle that differ from `color`.
    int differing(float x, float y, float w, float h, Color color) const {
        // Both ends are truncated and the far end is excluded: x = 30 with a width of 171.6 covers
        // columns 30 to 200.
        int count = 0;
        for (int j = static_cast<int>(y); j < static_cast<int>(y + h); ++j) {
            for (int i = static_cast<int>(x); i < static_cast<int>(x + w); ++i) {
                if (!(at(static_cast<float>(i), static_cast<float>(j)) == color)) ++count;
            }
        }
        return count;
    }

    SDL_Surface* shot = nullptr;
};

TEST_F(RenderFrame, FrameAndLibraryScreenAtTheirPlaces) {
    start_with(numbered_games(5));
    app->view.selected = 1;
    draw();

    EXPECT_EQ(at(5, 190), kBackground) << "between the tab bar and the panels";
    EXPECT_EQ(at(5, 500), kBackground) << "left of the list panel";
    EXPECT_EQ(at(600, 130), (Color{20, 55, 112})) << "header without its image";
    // Text is checked by asking for at least one pixel off the backdrop, so the test does not
    // depend on glyph shapes.
    EXPECT_GT(differing(30, 30, 13 * 6 * 2.2f, 8 * 2.2f, Color{20, 55, 112}), 0)
        << "the program's name in the debug font";

    // Tab bar: grey bar, the first tab gold, the second raised grey.
    EXPECT_EQ(at(8, 165), kFace);
    // This gives 143.75, so tabs start 145.75 apart from x = 18: the fifth one at 18 + 583 = 601.
    // The probe near the first tab's right end lands on column 153.
    const float tab_w = (1200.0f - 50.0f) / 8.0f;
    EXPECT_EQ(at(18 + tab_w - 8, 172), kGold);
    EXPECT_EQ(at(18, 160), kDark) << "the active tab is drawn pressed";
    EXPECT_EQ(at(18 + tab_w + 2 + tab_w - 8, 172), kFace);
    EXPECT_EQ(at(18 + 4 * (tab_w + 2), 160), kWhite) << "the other tabs are drawn raised";
    EXPECT_EQ(at(18 + 4 * (tab_w + 2), 170), kWhite);
    EXPECT_EQ(at(18 + 4 * (tab_w + 2) + 20, 177), kDark);

    // List panel with the second row selected.
    const ScreenLayout l = layout();
    const SDL_FRect& li = l.list_inner;
    EXPECT_EQ(at(l.list_outer.x + 4, 500), kFace);
    EXPECT_EQ(at(l.list_outer.x, 500), kWhite);
    EXPECT_EQ(at(li.x + 3, li.y + 3), kWhite);
    // The selected row is probed 30 below the unselected one checked next, and near both ends, so
    // the red has to span the row and not just its text.
    EXPECT_EQ(at(li.x + 20, li.y + 42 + 30 + 13), kRed);
    EXPECT_EQ(at(li.x + li.w - 20, li.y + 42 + 30 + 13), kRed);
    EXPECT_EQ(at(li.x + 20, li.y + 42 + 13), kWhite) << "an unselected row";
    EXPECT_GT(differing(li.x + 30, li.y + 48 + 30, 60, 18, kRed), 0) << "the row's text";

    // Content panel and boxes.
    const SDL_FRect& ci = l.content_inner;
    EXPECT_EQ(at(l.content_outer.x + 4, 500), kFace);
    EXPECT_EQ(at(ci.x + 5, ci.y + 300), kWhite);
    const LibraryBoxes boxes = library_boxes(ci);
    EXPECT_EQ(at(boxes.cover.x + 3, boxes.cover.y + 15), kFace);
    EXPECT_EQ(at(boxes.cover.x, boxes.cover.y + 15), kShadow);
    const SDL_FRect cover = box_area(boxes.cover);
    EXPECT_EQ(at(cover.x + 5, cover.y + 5), kWhite);
    // The message has 20 characters of 8 pixels, so the strip searched is 160 wide and one text
    // line high.
    EXPECT_GT(differing(cover.x + 18, cover.y + cover.h * 0.5f, 20 * 8, 8, kWhite), 0)
        << "NO BOX ART AVAILABLE";
    const SDL_FRect q = box_area(boxes.quick);
    EXPECT_EQ(at(q.x + q.w - 5, q.y + 2), kWhite);
    const SDL_FRect d = description_area(boxes.description);
    EXPECT_EQ(at(d.x + d.w - 3, d.y + d.h - 3), kWhite);

    // Footer: band, status field, counter, EXIT.
    const float c = 900 - 40;
    EXPECT_EQ(at(3, c - 4), kFace);
    EXPECT_EQ(at(930, c + 17), kFace) << "status field beyond its text";
    // The status field has a shadowed top edge and a white bottom edge, so it looks sunken; EXIT
    // below has white on top and dark at the bottom, so it looks raised.
    EXPECT_EQ(at(100, c), kShadow);
    EXPECT_EQ(at(100, c + 33), kWhite);
    EXPECT_GT(differing(14, c + 9, 200, 16, kFace), 0) << "footer text";
    EXPECT_EQ(at(1200 - 248 + 140, c + 17), kFace);
    EXPECT_GT(differing(1200 - 238, c + 9, 60, 16, kFace), 0) << "the game counter";
    EXPECT_EQ(at(1150, c), kWhite);
    EXPECT_EQ(at(1150, c + 33), kDark);
    EXPECT_EQ(at(1190, c + 17), kFace);
    EXPECT_GT(differing(1200 - 68, c + 9, 30, 16, kFace), 0) << "EXIT";
}

TEST_F(RenderFrame, TheGoldFollowsTheActiveTab) {
    start_with(numbered_games(2));
    app->set_tab(kTabSettings);
    draw();
    const float tab_w = (1200.0f - 50.0f) / 8.0f;
    EXPECT_EQ(at(18 + tab_w - 8, 172), kFace);
    // Settings is the sixth tab: 18 + 5 * 145.75 + 143.75 - 8 = 882.5, which reads column 882.
    EXPECT_EQ(at(18 + 5 * (tab_w + 2) + tab_w - 8, 172), kGold);
}

TEST_F(RenderFrame, HeaderAndCoverImages) {
    ASSERT_TRUE(write_png(folder / "assets" / "Zelvik_Header.png", 1496, 179, {200, 40, 160}));
    ASSERT_TRUE(write_png(folder / "BOXART" / "cover.png", 50, 100, {20, 160, 40}));
    start_with(numbered_games(2));
    app->library[0].box_art_path = folder / "BOXART" / "cover.png";
    draw();

    EXPECT_EQ(at(600, 100), (Color{200, 40, 160}));
    // The header picture is one solid colour, so a different colour here can only come from
    // drawing on top of it.
    EXPECT_EQ(at(930, 131), (Color{2, 3, 3})) << "the painted-over area of the artwork";
    const SDL_FRect cover = box_area(library_boxes(layout().content_inner).cover);
    EXPECT_EQ(at(cover.x + cover.w / 2, cover.y + cover.h / 2), (Color{20, 160, 40}));
    // Taller than wide: touches top and bottom, white at the sides.
    EXPECT_EQ(at(cover.x + cover.w / 2, cover.y + 1), (Color{20, 160, 40}));
    // At full height a 50 x 100 picture is half as wide as it is high, which leaves a white strip
    // on both sides.
    EXPECT_EQ(at(cover.x + 2, cover.y + cover.h / 2), kWhite);
    EXPECT_TRUE(app->header_image.has_texture());
    EXPECT_TRUE(app->library_screen.cover_cache.has_texture());

    // Another game without box art: the cache follows the selection.
    app->view.selected = 1;
    draw();
    EXPECT_FALSE(app->library_screen.cover_cache.has_texture());
    // This spot lay inside the green picture in the first frame. The centre would be a poor probe,
    // as the placeholder text is drawn at half height.
    EXPECT_EQ(at(cover.x + cover.w / 2, cover.y + 5), kWhite);
}

TEST_F(RenderFrame, DescriptionScrollIsClampedWhenDrawn) {
    std::vector<GameEntry> games = numbered_games(1);
    for (int i = 0; i < 100; ++i) games[0].description += "word\n";
    start_with(games);
    const SDL_FRect d = description_area(library_boxes(layout().content_inner).description);
    const int visible = description_visible_lines(d.h);
    app->library_screen.details_scroll = 1000;
    draw();
    // Drawing writes the limit back into the field. The line end after the last word adds no line:
    // with 12 visible lines the result would be 88, not 89.
    EXPECT_EQ(app->library_screen.details_scroll, 100 - visible);
    // The thumb sits at the bottom of its track.
    const SDL_FRect e = library_boxes(layout().content_inner).description;
    EXPECT_EQ(at(e.x + e.w - 10, d.y + d.h - 2), kShadow);
    EXPECT_EQ(at(e.x + e.w - 10, d.y + 2), kFace);
}

TEST_F(RenderFrame, EmptyViewShowsOnlyFrames) {
    start_with(numbered_games(3));
    app->view.view = kViewFavorites;
    // Setting the view field has to be followed by rebuild(), which works out the visible games
    // again; none of these three is a favourite.
    app->view.rebuild();
    draw();
    const LibraryBoxes boxes = library_boxes(layout().content_inner);
    const SDL_FRect cover = box_area(boxes.cover);
    EXPECT_GT(differing(cover.x + 18, cover.y + cover.h * 0.5f, 13 * 8, 8, kWhite), 0)
        << "SELECT A GAME in the debug font";
    for (const SDL_FRect& box : {boxes.quick, boxes.favorites, boxes.description}) {
        const SDL_FRect area = box_area(box);
        // The 2 pixel inset skips the box's edges. Zero means plain grey throughout, without even
        // the white inside that a box has when a game is selected.
        EXPECT_EQ(differing(box.x + 2, box.y + 2, box.w - 4, box.h - 4, kFace), 0)
            << "an empty box at " << area.x << ", " << area.y;
    }
    const SDL_FRect& li = layout().list_inner;
    EXPECT_GT(differing(li.x + 30, li.y + 55, 200, 20, kWhite), 0) << "NO GAMES IN THIS VIEW";
}

}  // namespace
}  // namespace zelvik
