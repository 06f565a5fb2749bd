// SPDX-License-Identifier: Zlib
// The program's command line, `zelvik [OPTIONS] [ROM]`: with a ROM the program plays that one
// cartridge and ends when the player leaves it, which is how other game front-ends start an
// emulator. The options override the settings file for that run only; the file stays as it is.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "frontend/app/settings.h"

namespace zelvik {

// "Zelvik " and the version.
std::string version_text();

// The usage lines --help prints.
std::string usage_text();

enum class CommandAction {
    kLibrary,  // no ROM: the library as always
    kPlay,     // play `rom` and end
    kHelp,
    kVersion,
    kList,  // print the library as a table and end
};

struct CommandLine {
    CommandAction action = CommandAction::kLibrary;
    std::filesystem::path rom;
    // A BIOS file anywhere; empty: the settings' BIOS in the program's BIOS folder.
    std::filesystem::path bios;
    std::optional<Region> region_mode;
    std::optional<bool> fullscreen;
    std::optional<bool> scanlines;
    std::optional<PictureMode> picture;
};

// Reads argv[1..argc-1]. --help and --version answer as soon as they are met. False with a
// one-line `error` (without the "Zelvik: " prefix) for an unknown option, a missing or bad
// value, a second ROM, or an option given without a ROM to play.
bool parse_command_line(int argc, const char* const* argv, CommandLine& line, std::string& error);

// The settings of this run: `settings` with the options of `line` put over them.
Settings settings_for_run(Settings settings, const CommandLine& line);

// Plays `line.rom` in a window of its own until the player leaves the game. Returns the exit
// status: 0 after the game, 1 after one "Zelvik: ..." line on stderr, before any window opens
// when the ROM or the BIOS is at fault.
int play_from_command_line(const CommandLine& line);

// Prints the library as Zelvik sees it (library/library_listing.h) on standard output, with
// the start-up log on standard error, and opens no window. Returns the exit status, 0.
int list_library();

// The program: reads the command line, then prints the usage or the version, plays one
// cartridge, or opens the library. Returns the exit status.
int run_from_command_line(int argc, const char* const* argv);

}  // namespace zelvik
