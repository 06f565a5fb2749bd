// SPDX-License-Identifier: Zlib
// The user settings with the key bindings, and their key = value file beside the executable
// (zelvik.cfg). A file of the seven lines of old loads as it always did and gives today's keys;
// the key lines follow the settings, and only once a key differs from today's.
#pragma once

#include <string>

#include "core/picture.h"
#include "core/region.h"
#include "frontend/play/key_bindings.h"
#include "library/atomic_write.h"

namespace zelvik {

struct Settings {
    bool start_fullscreen = true;
    Region region_mode = Region::kAuto;
    bool scanlines = false;
    std::string bios_file = "g7000.bin";
    // How the console picture is scaled; a file without the key keeps Smooth.
    PictureMode picture = PictureMode::kSmooth;
    // Rewind while its key is held, over the last rewind_seconds (10-120) of play.
    bool rewind = true;
    int rewind_seconds = 30;
    // Frames the picture runs ahead of the game (0-2).
    int run_ahead = 0;
    // The keys of the joysticks and of the game's hotkeys.
    KeyBindings keys;
};

// The rewind lengths the Settings row steps through, in seconds.
inline constexpr int kRewindLengths[] = {10, 20, 30, 60, 90, 120};

// The next rewind length after `seconds`, back to the first after the last.
int next_rewind_seconds(int seconds);

// Reads the file; never fails. A missing file is created with the defaults; a file that
// exists but cannot be read gives the defaults, is said in the log and is not overwritten.
Settings load_settings(const std::string& path);

// Writes the whole file (eight lines, LF ends, then the rewind and run-ahead lines once one
// of them differs from its default, then the key lines once a key differs from
// today's) through a temporary file renamed over it, so that a crash or a full disk leaves the
// previous file whole. When the file cannot be written
// (a full disk, a read-only file or program folder) that is said in the log with the reason,
// the previous file stays, and the settings stay in memory for this run.
FileWriteResult save_settings(const std::string& path, const Settings& settings);

// The status line for settings that could not be saved, with the reason.
std::string settings_not_saved_message(const FileWriteResult& result);

// "true"/"1"/"yes"/"on" and "false"/"0"/"no"/"off", any case; anything else gives fallback.
bool parse_flag(const std::string& value, bool fallback);

// "pal" or "ntsc" in any case; anything else is AUTO.
Region parse_region(const std::string& value);

// "auto", "pal" or "ntsc" as written in the file.
const char* region_word(Region region);

// "smooth", "sharp" or "sharp_scanlines", any case; anything else gives fallback.
PictureMode parse_picture(const std::string& value, PictureMode fallback);

// "smooth", "sharp" or "sharp_scanlines" as written in the file.
const char* picture_word(PictureMode mode);

// The picture setting as the Settings screen names it: "Smooth", "Sharp" or "Sharp + scanlines".
const char* picture_label(PictureMode mode);

// The next picture setting: Smooth, Sharp, Sharp + scanlines, then Smooth again.
PictureMode next_picture(PictureMode mode);

}  // namespace zelvik
