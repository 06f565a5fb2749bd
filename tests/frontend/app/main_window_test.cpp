// SPDX-License-Identifier: Zlib
// The window's first size on desktops large and small.
#include <gtest/gtest.h>

#include "frontend/app/main_window.h"

namespace zelvik {
namespace {

// Checks the size computed for the first window against a table of desktops, then opens a real
// window and reads its flags and minimum size back from SDL.
TEST(MainWindow, FirstSizeFitsTheDesktop) {
    // Sizes keep 4:3 and are rounded: a usable height of 728 gives 728 * 4 / 3 = 970.67, so 971.
    // At 800 x 560 the floor of 800 x 600 wins, even though it is taller than the desktop.
    struct Case {
        int usable_w, usable_h;
        int w, h;
        const char* why;
    } cases[] = {
        {1920, 1040, 1200, 900, "room enough: the size the screens were drawn for"},
        {1200, 900, 1200, 900, "exactly enough"},
        {1366, 728, 971, 728, "a laptop: shrunk to the usable height, aspect kept"},
        {1024, 738, 984, 738, "shrunk to the usable height"},
        {1000, 900, 1000, 750, "shrunk to the usable width"},
        {800, 560, 800, 600, "never below the smallest layout"},
        {0, 0, 1200, 900, "desktop unknown"},
    };
    for (const Case& c : cases) {
        const SDL_Point size = initial_window_size(c.usable_w, c.usable_h);
        EXPECT_EQ(size.x, c.w) << c.why;
        EXPECT_EQ(size.y, c.h) << c.why;
    }
}

TEST(MainWindow, OpensResizableWithTheSmallestSizeSet) {
    // The video subsystem must be up before a window can be created.
    ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO)) << SDL_GetError();
    SDL_Window* window = create_main_window(0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_RESIZABLE, 0u);
    int w = 0, h = 0;
    SDL_GetWindowMinimumSize(window, &w, &h);
    EXPECT_EQ(w, kMinWindowWidth);
    EXPECT_EQ(h, kMinWindowHeight);
    SDL_DestroyWindow(window);
    SDL_Quit();
}

}  // namespace
}  // namespace zelvik
