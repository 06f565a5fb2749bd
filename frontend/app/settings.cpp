// SPDX-License-Identifier: Zlib
// Settings: defaults, the reader with its parsing rules, and the writer.
#include "frontend/app/settings.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "core/sdl/play_timeline.h"
#include "library/atomic_write.h"
#include "library/utf8_path.h"

namespace zelvik {
namespace {

// Reads and writes the settings as lines of "key = value", and holds the words and cycling orders
// the choices use. load_settings starts from the defaults and overwrites what it recognises, so a
// missing key keeps its default; save_settings writes the text anew, so comments and unknown keys
// in an old file are not carried over. Both directions share region_word's spellings, picture_word
// and the key action table's setting names, and a change on one side must be matched on the other.
constexpr const char* kWhiteSpace = " \t\r\n\v\f";

// Text of white space alone gives an empty string. The set includes "\r", which matters because
// the file is read in binary mode and Windows line ends reach the parser.
std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(kWhiteSpace);
    return text.substr(first, last - first + 1);
}

// Changes only A to Z, so the result does not depend on the locale and the bytes of UTF-8
// characters stay as they are.
std::string ascii_lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// The log line of a settings file that could not be written; the result for the caller.
FileWriteResult report_unwritable(const std::string& path, FileWriteResult result) {
    std::printf(
        "Zelvik: could not write the settings file %s (%s); settings are kept for this run "
        "only.\n",
        path.c_str(), result.error.c_str());
    return result;
}

// The key-binding action whose settings key is `key`; false for any other key.
bool binding_setting(const std::string& key, KeyAction& action) {
    // The setting names are compared with a key already in lower case, so a name in the table must
    // be lower case to be found.
    for (const KeyActionInfo& info : key_action_table()) {
        if (key == info.setting) {
            action = info.action;
            return true;
        }
    }
    return false;
}

}  // namespace

// An unknown or empty word gives the fallback, so a typing error leaves the flag as it was.
bool parse_flag(const std::string& value, bool fallback) {
    const std::string word = ascii_lower(value);
    if (word == "true" || word == "1" || word == "yes" || word == "on") return true;
    if (word == "false" || word == "0" || word == "no" || word == "off") return false;
    return fallback;
}

// Takes no fallback: anything but "pal" or "ntsc" means automatic, even when an earlier line had
// set a region.
Region parse_region(const std::string& value) {
    const std::string word = ascii_lower(value);
    if (word == "pal") return Region::kPal;
    if (word == "ntsc") return Region::kNtsc;
    return Region::kAuto;
}

const char* region_word(Region region) {
    if (region == Region::kPal) return "pal";
    if (region == Region::kNtsc) return "ntsc";
    return "auto";
}

// Compares with picture_word for each entry of kPictureModes, so a new mode must be in that list
// and have a word of its own to be read back.
PictureMode parse_picture(const std::string& value, PictureMode fallback) {
    const std::string word = ascii_lower(value);
    for (PictureMode mode : kPictureModes) {
        if (word == picture_word(mode)) return mode;
    }
    return fallback;
}

// These words are stored in the settings file; changing one makes files that hold the old word
// fall back. The text for people is in picture_label.
const char* picture_word(PictureMode mode) {
    switch (mode) {
        case PictureMode::kSharp:
            return "sharp";
        case PictureMode::kSharpScanlines:
            return "sharp_scanlines";
        case PictureMode::kSmooth:
            break;
    }
    return "smooth";
}

const char* picture_label(PictureMode mode) {
    switch (mode) {
        case PictureMode::kSharp:
            return "Sharp";
        case PictureMode::kSharpScanlines:
            return "Sharp + scanlines";
        case PictureMode::kSmooth:
            break;
    }
    return "Smooth";
}

// Goes round from smooth to sharp to sharp with scanlines and back to smooth.
PictureMode next_picture(PictureMode mode) {
    switch (mode) {
        case PictureMode::kSmooth:
            return PictureMode::kSharp;
        case PictureMode::kSharp:
            return PictureMode::kSharpScanlines;
        case PictureMode::kSharpScanlines:
            break;
    }
    return PictureMode::kSmooth;
}

// Picks the first length above the current one and wraps to the first entry after the last. This
// relies on kRewindLengths rising; a value from the file that lies between two entries moves to
// the next larger one.
int next_rewind_seconds(int seconds) {
    for (const int length : kRewindLengths) {
        if (length > seconds) return length;
    }
    return kRewindLengths[0];
}

namespace {

// A whole number from `low` to `high`; anything else gives fallback.
int parse_number(const std::string& value, int low, int high, int fallback) {
    // Four digits at most keep n at 9999 or below, so the sum cannot overflow. "0030" is read as
    // 30, while "00030" gives the fallback.
    if (value.empty() || value.size() > 4) return fallback;
    int n = 0;
    for (const char c : value) {
        // A sign, a point or an inner space is refused too, so "-5" and "1.5" give the fallback.
        if (c < '0' || c > '9') return fallback;
        n = n * 10 + (c - '0');
    }
    return n >= low && n <= high ? n : fallback;
}

}  // namespace

// Always returns usable settings. When a key is repeated the later line counts, but a later flag,
// picture or number that cannot be parsed keeps the earlier value, since the current one is the
// fallback.
Settings load_settings(const std::string& path) {
    Settings settings;
    const std::filesystem::path file = path_from_utf8(path);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        // Only a missing file is replaced by the defaults: a file that exists but cannot be
        // read (its permissions, say) still holds the user's settings and is left alone.
        std::error_code error;
        if (std::filesystem::status(file, error).type() == std::filesystem::file_type::not_found) {
            save_settings(path, settings);
        } else {
            std::printf("Zelvik: could not read the settings file %s; using the defaults.\n",
                        path.c_str());
        }
        return settings;
    }
    std::vector<KeyBindingLine> key_lines;
    std::string line;
    while (std::getline(in, line)) {
        line = trim(line);
        // "#" starts a comment only at the beginning of the line; later in a line it belongs to
        // the value, so a file name may contain it.
        if (line.empty() || line[0] == '#') continue;
        // Splits at the first "=", so "bios_file = a=b.bin" gives the value "a=b.bin". The key is
        // lowered, the value keeps its case.
        const auto equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = ascii_lower(trim(line.substr(0, equals)));
        const std::string value = trim(line.substr(equals + 1));
        if (key == "start_fullscreen") {
            settings.start_fullscreen = parse_flag(value, settings.start_fullscreen);
        } else if (key == "region_mode") {
            settings.region_mode = parse_region(value);
        } else if (key == "bios_file") {
            settings.bios_file = value;
        } else if (key == "scanlines") {
            settings.scanlines = parse_flag(value, settings.scanlines);
        } else if (key == "picture") {
            settings.picture = parse_picture(value, settings.picture);
        } else if (key == "rewind") {
            settings.rewind = parse_flag(value, settings.rewind);
        } else if (key == "rewind_seconds") {
            settings.rewind_seconds =
                parse_number(value, kRewindSecondsMin, kRewindSecondsMax, settings.rewind_seconds);
        } else if (key == "run_ahead") {
            settings.run_ahead = parse_number(value, 0, kRunAheadMax, settings.run_ahead);
        } else if (KeyAction action; binding_setting(key, action)) {
            // Key lines are collected in file order and resolved together after the loop, because
            // resolve_key_bindings needs all of them at once.
            key_lines.push_back({action, value});
        }
    }
    settings.keys = resolve_key_bindings(key_lines);
    return settings;
}

// Builds the whole text in memory before the file is touched. Each block ends with a line break,
// so the optional ones can be left out without joining two lines.
FileWriteResult save_settings(const std::string& path, const Settings& settings) {
    std::string text =
        "# Zelvik configuration\n"
        "# Values: true/false, auto/pal/ntsc\n"
        "\n"
        "start_fullscreen = ";
    text += settings.start_fullscreen ? "true" : "false";
    text += "\nregion_mode = ";
    text += region_word(settings.region_mode);
    // The name is written as the bytes it holds: a zero byte must not cut it short.
    text += "\nbios_file = ";
    text += settings.bios_file;
    text += "\nscanlines = ";
    text += settings.scanlines ? "true" : "false";
    text += "\npicture = ";
    text += picture_word(settings.picture);
    text += '\n';
    // Rewind and run-ahead follow once one of them differs from its default, as the keys do.
    const Settings defaults;
    // All three lines are written when any one differs. When none is written, loading the file
    // gives the defaults again.
    if (settings.rewind != defaults.rewind || settings.rewind_seconds != defaults.rewind_seconds ||
        settings.run_ahead != defaults.run_ahead) {
        text += "rewind = ";
        text += settings.rewind ? "true" : "false";
        text += "\nrewind_seconds = ";
        text += std::to_string(settings.rewind_seconds);
        text += "\nrun_ahead = ";
        text += std::to_string(settings.run_ahead);
        text += '\n';
    }
    if (settings.keys != KeyBindings()) {
        text += "\n# Keys: SDL key names, two keys of one action joined by \", \"\n";
        for (const KeyActionInfo& info : key_action_table()) {
            text += info.setting;
            text += " = ";
            text += key_names(settings.keys.keys(info.action));
            text += '\n';
        }
    }
    // A failure is logged here and also returned, so the caller can show it with
    // settings_not_saved_message.
    FileWriteResult result = write_file_atomically(path_from_utf8(path), text);
    if (!result.ok) return report_unwritable(path, std::move(result));
    return result;
}

std::string settings_not_saved_message(const FileWriteResult& result) {
    return "Settings could not be saved (" + result.error + "); they apply until Zelvik closes.";
}

}  // namespace zelvik
