// SPDX-License-Identifier: Zlib
// The screens of the tab bar, in tab-bar order.
#pragma once

namespace zelvik {

enum Tab : int {
    TAB_LIBRARY = 0,
    TAB_GAME_DATA = 1,
    TAB_IMPORT_CENTER = 2,
    TAB_SCREENSHOT = 3,
    TAB_MANUAL = 4,
    TAB_SETTINGS = 5,
    TAB_ABOUT = 6,
    TAB_CREDITS = 7,
};

constexpr int kTabCount = 8;

// The tab's name as the tab bar, the footer and the log show it; "Unknown" outside 0..7.
const char* tab_name(int tab);

}  // namespace zelvik
