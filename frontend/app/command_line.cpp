// SPDX-License-Identifier: Zlib
// Reading the command line and laying its options over the settings.
#include "frontend/app/command_line.h"
#include "library/ascii_text.h"
#include "library/utf8_path.h"

#include <string_view>

#ifndef ZELVIK_VERSION
#error "the build gives ZELVIK_VERSION"
#endif

namespace zelvik {

// Reads the arguments in one pass from left to right into a CommandLine, then lays the options
// found there over a copy of the settings. An option that was not given stays an empty optional,
// so the value from the settings file remains in force. The first problem ends the parse with a
// message and false; `line` may then be partly filled and should not be used. The version and
// usage texts are built here too, for the caller to print.
std::string version_text() {
    return std::string("Zelvik ") + ZELVIK_VERSION;
}

// Written by hand, so a change to the options or accepted words in parse_command_line has to be
// repeated here. The text ends with its own newline.
std::string usage_text() {
    return "Usage: zelvik [OPTIONS] [ROM]\n"
           "Without a ROM, Zelvik opens its game library. With a ROM, it plays that\n"
           "cartridge and ends when you leave the game (Escape, closing the window, or the\n"
           "gamepad's Back).\n"
           "\n"
           "Options (with a ROM; they override zelvik.cfg for this run only):\n"
           "  --bios PATH                 the BIOS file to use (default: the BIOS chosen\n"
           "                              in the settings, in the BIOS folder)\n"
           "  --region auto|pal|ntsc      the console's region\n"
           "  --fullscreen, --windowed    fullscreen or a window\n"
           "  --scanlines, --no-scanlines scanlines over the picture, or none\n"
           "  --picture smooth|sharp|sharp_scanlines\n"
           "                              the picture: smooth (filtered, fills the window),\n"
           "                              sharp (square pixels at a whole-number scale) or\n"
           "                              sharp with scanlines\n"
           "  --list                      print the library as tab-separated lines (a header\n"
           "                              row first) and end, without opening a window\n"
           "  --help                      print this text and end\n"
           "  --version                   print the version and end\n"
           "  --                          what follows is the ROM, even if it starts with -\n";
}

// `line` is reset first, so nothing from an earlier parse survives. `error` is written only on
// failure, so its content means nothing when the result is true.
bool parse_command_line(int argc, const char* const* argv, CommandLine& line, std::string& error) {
    line = CommandLine{};
    std::string first_option;  // for the message when no ROM follows
    bool only_rom_follows = false;
    bool have_rom = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A lone "-" is too short to be an option and counts as the ROM, as does an empty
        // argument, which is refused below. After "--" nothing is an option any more, so "--
        // --list" names a ROM called "--list".
        const bool is_option = !only_rom_follows && arg.size() > 1 && arg[0] == '-';
        if (!is_option) {
            if (have_rom) {
                error = "more than one ROM given: " + quoted_for_message(path_to_utf8(line.rom)) +
                        " and " + quoted_for_message(arg);
                return false;
            }
            if (arg.empty()) {
                error = "the ROM path is empty";
                return false;
            }
            line.rom = path_from_utf8(arg);
            have_rom = true;
            continue;
        }
        if (arg == "--") {
            only_rom_follows = true;
            continue;
        }
        // Returning here leaves later arguments unread: "--help --bogus" succeeds, while "--bogus
        // --help" fails on the first one.
        if (arg == "--help" || arg == "-h") {
            line.action = CommandAction::kHelp;
            return true;
        }
        if (arg == "--version") {
            line.action = CommandAction::kVersion;
            return true;
        }
        if (arg == "--list") {
            // argc includes the program name, so 2 means that --list stands alone.
            if (argc != 2) {
                error = "--list takes no ROM and no other option";
                return false;
            }
            line.action = CommandAction::kList;
            return true;
        }
        if (first_option.empty()) first_option = std::string(arg);

        // Both "--name value" and "--name=value".
        std::string_view name = arg;
        std::optional<std::string> attached;
        // Only the first "=" splits, so "--bios=a=b.bin" gives the value "a=b.bin". "--bios="
        // yields an attached but empty value, which differs from having none and does not make the
        // parser take the next argument.
        if (const std::size_t equals = arg.find('='); equals != std::string_view::npos) {
            name = arg.substr(0, equals);
            attached = std::string(arg.substr(equals + 1));
        }
        const bool takes_value = name == "--bios" || name == "--region" || name == "--picture";
        if (attached && !takes_value) {
            error = std::string(name) + " takes no value";
            return false;
        }
        std::string value;
        if (takes_value) {
            if (attached) {
                value = *attached;
            } else if (i + 1 < argc) {
                // Takes the next argument whatever it looks like and moves `i` past it. "--region
                // --fullscreen" therefore fails with "--fullscreen" as a bad region.
                value = argv[++i];
            } else {
                error = std::string(name) + " needs a value";
                return false;
            }
        }

        if (name == "--bios") {
            // An empty path must be refused, because an empty `line.bios` stands for the BIOS
            // chosen in the settings.
            if (value.empty()) {
                error = "--bios needs a path";
                return false;
            }
            line.bios = path_from_utf8(value);
        } else if (name == "--region") {
            if (value == "auto") {
                line.region_mode = Region::kAuto;
            } else if (value == "pal") {
                line.region_mode = Region::kPal;
            } else if (value == "ntsc") {
                line.region_mode = Region::kNtsc;
            } else {
                error = "--region must be auto, pal or ntsc, not " + quoted_for_message(value);
                return false;
            }
        } else if (name == "--picture") {
            std::optional<PictureMode> mode;
            // The accepted words come from picture_word, but the message below and the usage text
            // spell them out, so a new mode needs changes there as well.
            for (PictureMode m : kPictureModes) {
                if (value == picture_word(m)) mode = m;
            }
            if (!mode) {
                error = "--picture must be smooth, sharp or sharp_scanlines, not " +
                        quoted_for_message(value);
                return false;
            }
            line.picture = *mode;
        } else if (name == "--fullscreen") {
            // Both switches of a pair write the same field, so the last one wins: "--fullscreen
            // --windowed" leaves false.
            line.fullscreen = true;
        } else if (name == "--windowed") {
            line.fullscreen = false;
        } else if (name == "--scanlines") {
            line.scanlines = true;
        } else if (name == "--no-scanlines") {
            line.scanlines = false;
        } else {
            error =
                "unknown option " + escape_control_characters(name) + " (zelvik --help lists them)";
            return false;
        }
    }
    // This can only be decided after the loop, since options may stand before or after the ROM.
    if (!have_rom) {
        if (!first_option.empty()) {
            // The settings screen of the library saves what it shows, so an override there
            // would not stay "for this run only".
            error = first_option + " needs a ROM to play";
            return false;
        }
        return true;
    }
    line.action = CommandAction::kPlay;
    return true;
}

// Works on its own copy, so the caller's settings are unchanged. Each test asks whether the option
// was given, not whether it is true, so --windowed can turn off a fullscreen setting. The BIOS
// path is not merged here; play_from_command_line takes it from `line`.
Settings settings_for_run(Settings settings, const CommandLine& line) {
    if (line.region_mode) settings.region_mode = *line.region_mode;
    if (line.fullscreen) settings.start_fullscreen = *line.fullscreen;
    if (line.scanlines) settings.scanlines = *line.scanlines;
    if (line.picture) settings.picture = *line.picture;
    return settings;
}

}  // namespace zelvik
