// SPDX-License-Identifier: Zlib
// The four user settings and their key = value file beside the executable (zelvik.cfg).
#pragma once

#include <string>

namespace zelvik {

enum RegionMode : int { REGION_AUTO = 0, REGION_PAL = 1, REGION_NTSC = 2 };

struct Settings {
    bool start_fullscreen = true;
    int region_mode = REGION_AUTO;
    bool scanlines = false;
    std::string bios_file = "g7000.bin";
};

// Reads the file; never fails. A file that cannot be opened is created with the defaults.
Settings load_settings(const std::string& path);

// Writes the whole file (seven lines, LF ends). An unwritable file is silently left alone.
void save_settings(const std::string& path, const Settings& settings);

// "true"/"1"/"yes"/"on" and "false"/"0"/"no"/"off", any case; anything else gives fallback.
bool parse_flag(const std::string& value, bool fallback);

// "pal" gives 1, "ntsc" gives 2, anything else 0 (AUTO).
int parse_region(const std::string& value);

// "auto", "pal" or "ntsc" as written in the file.
const char* region_word(int region_mode);

}  // namespace zelvik
