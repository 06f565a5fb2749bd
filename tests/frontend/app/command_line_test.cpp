// SPDX-License-Identifier: Zlib
// The command line read into what the program does: a table of accepted lines with what each
// sets, and a table of refused ones with their messages.
#include "frontend/app/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace zelvik {
namespace {

// Puts the program name in front as argument 0, the way main receives it, then runs the parser.
// The line is returned even when it was refused, so a caller that passes no error pointer gets no
// sign of a refusal. With a pointer, an accepted line gives an empty string, whatever the parser
// left in the message.
CommandLine parsed(std::vector<const char*> arguments, std::string* error = nullptr) {
    arguments.insert(arguments.begin(), "zelvik");
    CommandLine line;
    std::string message;
    const bool accepted =
        parse_command_line(static_cast<int>(arguments.size()), arguments.data(), line, message);
    if (error) *error = accepted ? std::string() : message;
    return line;
}

// One row of the table: the arguments without the program name, then the value expected in each
// field. An empty optional means the line did not name that setting, which is not the same as
// false: --windowed gives false, no option at all gives an empty one.
struct Accepted {
    std::vector<const char*> arguments;
    CommandAction action;
    const char* rom;
    const char* bios;
    std::optional<Region> region_mode;
    std::optional<bool> fullscreen;
    std::optional<bool> scanlines;
};

// Among the rules the rows fix: of two opposite options the last one counts, so --fullscreen
// --windowed ends as false, and after "--" an argument that starts with a dash is a ROM name. The
// picture mode has no column here and is tested on its own below.
TEST(CommandLine, AcceptedLinesSetWhatTheySay) {
    const Accepted cases[] = {
        {{}, CommandAction::kLibrary, "", "", {}, {}, {}},
        {{"game.bin"}, CommandAction::kPlay, "game.bin", "", {}, {}, {}},
        {{"/roms/Mon jeu é.BIN"}, CommandAction::kPlay, "/roms/Mon jeu é.BIN", "", {}, {}, {}},
        {{"--bios", "/b/o2 rom.bin", "x.bin"},
         CommandAction::kPlay,
         "x.bin",
         "/b/o2 rom.bin",
         {},
         {},
         {}},
        {{"--bios=/b/g7000.bin", "x.bin"},
         CommandAction::kPlay,
         "x.bin",
         "/b/g7000.bin",
         {},
         {},
         {}},
        {{"--region", "pal", "x.bin"}, CommandAction::kPlay, "x.bin", "", Region::kPal, {}, {}},
        {{"x.bin", "--region=ntsc"}, CommandAction::kPlay, "x.bin", "", Region::kNtsc, {}, {}},
        {{"--region", "auto", "x.bin"}, CommandAction::kPlay, "x.bin", "", Region::kAuto, {}, {}},
        {{"--fullscreen", "x.bin"}, CommandAction::kPlay, "x.bin", "", {}, true, {}},
        {{"--fullscreen", "--windowed", "x.bin"}, CommandAction::kPlay, "x.bin", "", {}, false, {}},
        {{"--scanlines", "x.bin"}, CommandAction::kPlay, "x.bin", "", {}, {}, true},
        {{"--no-scanlines", "x.bin"}, CommandAction::kPlay, "x.bin", "", {}, {}, false},
        {{"--", "-odd name.bin"}, CommandAction::kPlay, "-odd name.bin", "", {}, {}, {}},
        {{"--help"}, CommandAction::kHelp, "", "", {}, {}, {}},
        {{"-h"}, CommandAction::kHelp, "", "", {}, {}, {}},
        {{"--version"}, CommandAction::kVersion, "", "", {}, {}, {}},
        // They answer as soon as they are met, whatever follows.
        {{"x.bin", "--version", "--bogus"}, CommandAction::kVersion, "x.bin", "", {}, {}, {}},
    };
    for (const Accepted& expected : cases) {
        std::string arguments;
        // The arguments are joined only to name the row when one of its checks fails.
        for (const char* argument : expected.arguments) arguments += std::string(argument) + " ";
        SCOPED_TRACE(arguments);
        std::string error;
        const CommandLine line = parsed(expected.arguments, &error);
        // A refused line shows its message here, which explains the failures of the fields after
        // it.
        EXPECT_EQ(error, "");
        EXPECT_EQ(line.action, expected.action);
        EXPECT_EQ(line.rom.string(), expected.rom);
        EXPECT_EQ(line.bios.string(), expected.bios);
        // An empty optional equals only another empty one, so a row with {} fails if the parser
        // fills in a default such as Region::kAuto.
        EXPECT_EQ(line.region_mode, expected.region_mode);
        EXPECT_EQ(line.fullscreen, expected.fullscreen);
        EXPECT_EQ(line.scanlines, expected.scanlines);
    }
}

// The texts are compared whole. An option that needs a value takes the next argument whatever it
// is, so "--region x.bin" complains about "x.bin" and not about a missing value. "--bios" at the
// end has no value, while "--bios=" has an empty one, hence two messages. Values are matched by
// case: PAL and Sharp are refused. Without a ROM, the first of several play options is the one
// named.
TEST(CommandLine, RefusedLinesSayWhy) {
    const std::pair<std::vector<const char*>, const char*> cases[] = {
        {{"--bogus", "x.bin"}, "unknown option --bogus (zelvik --help lists them)"},
        {{"-x"}, "unknown option -x (zelvik --help lists them)"},
        {{"--fullscreen=yes", "x.bin"}, "--fullscreen takes no value"},
        {{"x.bin", "--bios"}, "--bios needs a value"},
        {{"--bios=", "x.bin"}, "--bios needs a path"},
        {{"--region", "x.bin"}, "--region must be auto, pal or ntsc, not \"x.bin\""},
        {{"--region=PAL", "x.bin"}, "--region must be auto, pal or ntsc, not \"PAL\""},
        {{"a.bin", "b.bin"}, "more than one ROM given: \"a.bin\" and \"b.bin\""},
        {{""}, "the ROM path is empty"},
        {{"--windowed"}, "--windowed needs a ROM to play"},
        {{"--region", "pal", "--scanlines"}, "--region needs a ROM to play"},
        {{"--picture", "blurry", "x.bin"},
         "--picture must be smooth, sharp or sharp_scanlines, not \"blurry\""},
        {{"--picture=Sharp", "x.bin"},
         "--picture must be smooth, sharp or sharp_scanlines, not \"Sharp\""},
        {{"x.bin", "--picture"}, "--picture needs a value"},
    };
    for (const auto& [arguments, message] : cases) {
        SCOPED_TRACE(message);
        std::string error;
        // The returned line is ignored: for a refusal only the message is fixed by this test. A
        // line accepted by mistake gives an empty error and fails below, since every expected
        // message has text.
        parsed(arguments, &error);
        EXPECT_EQ(error, message);
    }
}

TEST(CommandLine, PictureTakesEachModeByItsWord) {
    // Both spellings of a value, after a space and after "=", and the option on either side of the
    // ROM.
    const std::pair<std::vector<const char*>, PictureMode> cases[] = {
        {{"--picture", "smooth", "x.bin"}, PictureMode::kSmooth},
        {{"--picture=sharp", "x.bin"}, PictureMode::kSharp},
        {{"x.bin", "--picture", "sharp_scanlines"}, PictureMode::kSharpScanlines},
    };
    for (const auto& [arguments, mode] : cases) {
        std::string error;
        const CommandLine line = parsed(arguments, &error);
        EXPECT_EQ(error, "");
        EXPECT_EQ(line.action, CommandAction::kPlay);
        EXPECT_EQ(line.picture, mode);
    }
    // Without --picture the field stays empty instead of holding a default, so that
    // settings_for_run can tell it must keep the mode of the settings file.
    EXPECT_EQ(parsed({"x.bin"}).picture, std::nullopt);
}

// The command line is laid over the stored settings twice: once naming nothing but a ROM, once
// naming everything except the BIOS. Each value named in the second line differs from the stored
// one, so an option that was ignored would show.
TEST(CommandLine, OptionsOverOnlyTheSettingsTheyName) {
    Settings file;
    file.start_fullscreen = true;
    file.region_mode = Region::kNtsc;
    file.scanlines = true;
    file.bios_file = "o2rom.bin";
    file.picture = PictureMode::kSharpScanlines;

    const Settings untouched = settings_for_run(file, parsed({"x.bin"}));
    EXPECT_TRUE(untouched.start_fullscreen);
    EXPECT_EQ(untouched.region_mode, Region::kNtsc);
    EXPECT_TRUE(untouched.scanlines);
    EXPECT_EQ(untouched.bios_file, "o2rom.bin");
    EXPECT_EQ(untouched.picture, PictureMode::kSharpScanlines);

    // The final "x" is the ROM. Without it the line would be refused, because --windowed needs a
    // ROM to play, and parsed() is called here without an error pointer to report that.
    const Settings changed = settings_for_run(
        file,
        parsed({"--windowed", "--region", "pal", "--no-scanlines", "--picture", "sharp", "x"}));
    EXPECT_FALSE(changed.start_fullscreen);
    EXPECT_EQ(changed.region_mode, Region::kPal);
    EXPECT_FALSE(changed.scanlines);
    EXPECT_EQ(changed.picture, PictureMode::kSharp);
    // No --bios was given, so the stored file name must come through although everything around it
    // changed.
    EXPECT_EQ(changed.bios_file, "o2rom.bin");
}

TEST(CommandLine, HelpListsEveryOptionAndVersionNamesTheProgram) {
    const std::string usage = usage_text();
    for (const char* option : {"--bios", "--region", "--fullscreen", "--windowed", "--scanlines",
                               "--no-scanlines", "--picture", "--help", "--version"}) {
        // This finds the option anywhere in the text. "--scanlines" is not satisfied by
        // "--no-scanlines", which has only one dash before "scanlines".
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
    // With a start position of 0, rfind can match only at the very beginning, so a result of 0
    // means the text starts with these words.
    EXPECT_EQ(usage.rfind("Usage: zelvik [OPTIONS] [ROM]", 0), 0u);
    EXPECT_EQ(version_text().rfind("Zelvik ", 0), 0u);
    // Something must follow the name; what it is stays open, so a new version number does not
    // break the test.
    EXPECT_GT(version_text().size(), std::string("Zelvik ").size());
}

// A terminal of 80 columns shows the text as written: no line wraps, and every option starts a
// line of its own.
TEST(CommandLine, HelpFitsEightyColumnsWithEachOptionOnItsOwnLine) {
    const std::string usage = usage_text();
    std::istringstream lines(usage);
    // getline drops the newline, so the limit applies to the visible text alone. The size counts
    // bytes, so a character outside ASCII would count for more than its one column.
    std::string line;
    while (std::getline(lines, line)) EXPECT_LE(line.size(), 80u) << line;
    // --windowed and --no-scanlines are left out because this list demands a line start; the test
    // above asks only that they appear somewhere.
    for (const char* option : {"--bios", "--region", "--fullscreen", "--scanlines", "--picture",
                               "--help", "--version"}) {
        EXPECT_NE(usage.find(std::string("\n  ") + option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace zelvik
