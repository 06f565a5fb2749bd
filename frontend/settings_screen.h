// SPDX-License-Identifier: Zlib
// The Settings tab's rows: the four settings as the screen writes them.
#pragma once

#include <string>

#include "frontend/settings.h"

namespace zelvik {

inline constexpr int kSettingsRows = 5;

// Row 0 "Fullscreen: ON  (changes immediately)", 1 "Region Mode: auto|pal|ntsc",
// 2 "Scanlines: ON|OFF", 3 "BIOS File: " + the file name, 4 the way to the Controls page;
// empty for other rows.
std::string settings_row_text(const Settings& settings, int row);

}  // namespace zelvik
