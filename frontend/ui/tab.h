// SPDX-License-Identifier: Zlib
// The screens of the tab bar, in tab-bar order.
#pragma once

namespace zelvik {

enum Tab : int {
    kTabLibrary = 0,
    kTabGameData = 1,
    kTabImportCenter = 2,
    kTabScreenshot = 3,
    kTabManual = 4,
    kTabSettings = 5,
    kTabAbout = 6,
    kTabCredits = 7,
};

constexpr int kTabCount = 8;

// The tab's name as the tab bar, the footer and the log show it; "Unknown" outside 0..7.
const char* tab_name(int tab);

}  // namespace zelvik
