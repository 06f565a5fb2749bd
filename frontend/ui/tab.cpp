// SPDX-License-Identifier: Zlib
#include "frontend/ui/tab.h"

namespace zelvik {

// Looks the name up by position, so the table must keep the order of the Tab enum; the range check
// guards the array access.
const char* tab_name(int tab) {
    static constexpr const char* kNames[kTabCount] = {"Library",    "Game Data", "Import Center",
                                                      "Screenshot", "Manual",    "Settings",
                                                      "About",      "Credits"};
    if (tab < 0 || tab >= kTabCount) return "Unknown";
    return kNames[tab];
}

}  // namespace zelvik
