// SPDX-License-Identifier: Zlib
// Panel geometry for window sizes across the clamps, and the tab and EXIT hit areas.
#include <gtest/gtest.h>

#include "frontend/rect_points.h"
#include "frontend/ui/screen_frame.h"
#include "frontend/ui/screen_layout.h"
#include "frontend/ui/tab.h"

namespace zelvik {
namespace {

// The figures fit one calculation. At 1200 x 900 the margin is 1.5% of the width, 18, and the gap
// 1%, 12. That leaves 1200 - 36 - 12 = 1152, of which the list takes 37%, 426.24, and the content
// the rest, 725.76. The panel height is 900 - 292 = 608. At 650 wide 618 remain, so a 300 list
// would leave 318 for the content; the list gives way to 258.
TEST(ScreenLayout, PanelsFollowTheWindowSize) {
    struct Case {
        int w, h;
        float margin, list_w, content_w, panel_h;
    } cases[] = {
        {1200, 900, 18.0f, 426.24f, 725.76f, 608.0f},
        {800, 600, 12.0f, 300.0f, 468.0f, 308.0f},  // list clamped up from 284.16
        {700, 600, 12.0f, 300.0f, 368.0f, 308.0f},
        {650, 600, 12.0f, 258.0f, 360.0f, 308.0f},  // content keeps 360, list shrinks
        {800, 500, 12.0f, 300.0f, 468.0f, 220.0f},  // panel height floor
        {800, 511, 12.0f, 300.0f, 468.0f, 220.0f},
        {800, 513, 12.0f, 300.0f, 468.0f, 221.0f},
        {3000, 900, 28.0f, 620.0f, 2306.0f, 608.0f},  // margin and list at their maxima
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        const ScreenLayout l = compute_layout(c.w, c.h);
        // Worked out here because the table has no column for it; it is 8 at 800 wide and 18 at
        // 3000.
        const float gap = std::clamp(c.w * 0.01f, 8.0f, 18.0f);
        EXPECT_FLOAT_EQ(l.list_outer.x, c.margin);
        EXPECT_FLOAT_EQ(l.list_outer.y, 196.0f);
        EXPECT_FLOAT_EQ(l.list_outer.w, c.list_w);
        EXPECT_FLOAT_EQ(l.list_outer.h, c.panel_h);
        EXPECT_FLOAT_EQ(l.content_outer.x, c.margin + c.list_w + gap);
        EXPECT_FLOAT_EQ(l.content_outer.w, c.content_w);
        EXPECT_FLOAT_EQ(l.content_outer.h, c.panel_h);
        // The inner rectangles are inset by 7 on each side, hence 14 less in width and height.
        EXPECT_FLOAT_EQ(l.list_inner.x, c.margin + 7.0f);
        EXPECT_FLOAT_EQ(l.list_inner.y, 203.0f);
        EXPECT_FLOAT_EQ(l.list_inner.w, c.list_w - 14.0f);
        EXPECT_FLOAT_EQ(l.list_inner.h, c.panel_h - 14.0f);
        EXPECT_FLOAT_EQ(l.content_inner.x, l.content_outer.x + 7.0f);
        EXPECT_FLOAT_EQ(l.content_inner.w, c.content_w - 14.0f);
    }
    const ScreenLayout l = compute_layout(1200, 900);
    // Checked as a plain number, independent of the gap computed in the loop: 18 + 426.24 + 12.
    EXPECT_FLOAT_EQ(l.content_outer.x, 456.24f);
}

TEST(ScreenFrame, TabsAndExitAreHitWhereTheyAreDrawn) {
    for (const int w : {800, 1200, 1920, 3840}) {
        const int h = w * 3 / 4;
        for (int i = 0; i < kTabCount; ++i) {
            const SDL_FRect tab = tab_rect(i, w);
            for (const SDL_FPoint p : test::inside_corners(tab)) {
                EXPECT_EQ(hit_tab(p.x, p.y, w), i) << w << ": " << p.x << ", " << p.y;
            }
            for (const SDL_FPoint p : test::outside_edges(tab)) {
                // Only "not this tab" is required, because a point just outside one tab may belong
                // to its neighbour.
                EXPECT_NE(hit_tab(p.x, p.y, w), i) << w << ": " << p.x << ", " << p.y;
            }
        }
        const SDL_FRect exit = exit_button_rect(w, h);
        for (const SDL_FPoint p : test::inside_corners(exit)) EXPECT_TRUE(hit_exit(p.x, p.y, w, h));
        for (const SDL_FPoint p : test::outside_edges(exit)) EXPECT_FALSE(hit_exit(p.x, p.y, w, h));
    }
}

// At this size the button covers x from 1108 to 1194 and y from 860 to 894. The left and top edges
// count as inside, the right and bottom ones as outside.
TEST(ScreenFrame, ExitHitsExactlyTheDrawnButton) {
    EXPECT_TRUE(hit_exit(1108.0f, 860.0f, 1200, 900));
    EXPECT_TRUE(hit_exit(1193.9f, 893.9f, 1200, 900));
    EXPECT_FALSE(hit_exit(1107.9f, 870.0f, 1200, 900));
    EXPECT_FALSE(hit_exit(1194.0f, 870.0f, 1200, 900));
    EXPECT_FALSE(hit_exit(1150.0f, 859.9f, 1200, 900));
    EXPECT_FALSE(hit_exit(1150.0f, 894.0f, 1200, 900));
    // A window without any size must not report a hit at its origin.
    EXPECT_FALSE(hit_exit(0.0f, 0.0f, 0, 0));
}

}  // namespace
}  // namespace zelvik
