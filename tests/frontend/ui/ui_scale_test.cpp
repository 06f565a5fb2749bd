// SPDX-License-Identifier: Zlib
// The front-end's scale and the window size in layout units.
#include <gtest/gtest.h>

#include "frontend/ui/ui_scale.h"

namespace zelvik {
namespace {

TEST(UiScale, FollowsTheWindowAndTheDisplay) {
    struct Case {
        float w, h, content, density;
        float scale;
        const char* why;
    } cases[] = {
        {1200, 900, 1, 1, 1.0f, "the size the screens were drawn for"},
        {800, 600, 1, 1, 0.75f, "the smallest window: text at three quarters, no smaller"},
        {1024, 768, 1, 1, 0.8533333f, "a smaller window shrinks everything alike"},
        {1366, 768, 1, 1, 0.8533333f, "the lower side decides"},
        {1920, 1080, 1, 1, 1.2f, "larger windows grow"},
        {3840, 2160, 1, 1, 2.4f, "up to 4K"},
        {1920, 1080, 1.1f, 1, 1.32f, "a desktop at 110 % enlarges by a tenth"},
        {1920, 1080, 1.5f, 1, 1.35f, "at 150 % as far as the smallest layout allows"},
        {1200, 900, 1.5f, 1, 1.125f, "but never past the smallest layout"},
        {2400, 1800, 1, 2, 2.0f, "a 1200 x 900 point window on a double-density display"},
        {800, 2160, 1, 1, 0.75f, "a tall narrow window keeps the smallest scale"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const UiFrame frame = ui_frame(c.w, c.h, c.content, c.density);
        EXPECT_NEAR(frame.scale, c.scale, 1e-5f);
        EXPECT_NEAR(frame.w * frame.scale, c.w, 1e-2f);
        EXPECT_NEAR(frame.h * frame.scale, c.h, 1e-2f);
        EXPECT_GE(frame.w, kMinLayoutWidth - 1e-3f);
        EXPECT_GE(frame.h, kMinLayoutHeight - 1e-3f);
        // A click at the window's far corner is the far corner of the layout.
        const SDL_FPoint corner = frame.to_layout(c.w / c.density, c.h / c.density);
        EXPECT_NEAR(corner.x, frame.w, 1e-2f);
        EXPECT_NEAR(corner.y, frame.h, 1e-2f);
    }
}

TEST(UiScale, DesignSizeIsExactlyOne) {
    // Drawing at 1200 x 900 must stay pixel for pixel what it was before scaling existed.
    const UiFrame frame = ui_frame(1200.0f, 900.0f);
    EXPECT_EQ(frame.scale, 1.0f);
    EXPECT_EQ(frame.w, 1200.0f);
    EXPECT_EQ(frame.h, 900.0f);
}

TEST(UiScale, NoWindowGivesTheDesignSize) {
    for (const UiFrame frame : {ui_frame(0.0f, 0.0f), ui_frame(nullptr)}) {
        EXPECT_EQ(frame.scale, 1.0f);
        EXPECT_EQ(frame.w, kDesignWidth);
        EXPECT_EQ(frame.h, kDesignHeight);
    }
}

}  // namespace
}  // namespace zelvik
