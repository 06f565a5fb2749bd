// SPDX-License-Identifier: Zlib
// The settings file: parsing rules, the written format and the missing-file path, and the
// key lines: remapped keys read back, unknown and doubled keys falling back entry by entry.
#include "frontend/app/settings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_folder.h"

namespace zelvik {
namespace {

// One settings file and the four values expected after loading it. A case names all four, so it
// also shows that a line leaves the other settings at their defaults: true, auto, false and
// g7000.bin.
struct SettingsCase {
    const char* name;
    const char* file;
    bool start_fullscreen;
    Region region_mode;
    bool scanlines;
    const char* bios_file;
};

// Bad values are not treated alike. An unknown region sets auto even after a valid ntsc line,
// while an unknown flag word changes nothing, so "on" followed by "maybe" stays on. An empty
// bios_file is taken as an empty name and does not bring back the default.
const SettingsCase kCases[] = {
    {"key without case, value as flag word", "START_FULLSCREEN = Yes\n", true, Region::kAuto, false,
     "g7000.bin"},
    {"flag off", "start_fullscreen=off\n", false, Region::kAuto, false, "g7000.bin"},
    {"region in upper case", "region_mode = PAL\n", true, Region::kPal, false, "g7000.bin"},
    {"unknown region resets an earlier one", "region_mode = ntsc\nregion_mode = europe\n", true,
     Region::kAuto, false, "g7000.bin"},
    {"unknown flag keeps the default", "scanlines = maybe\n", true, Region::kAuto, false,
     "g7000.bin"},
    {"unknown flag keeps an earlier line", "scanlines = on\nscanlines = maybe\n", true,
     Region::kAuto, true, "g7000.bin"},
    {"empty bios file", "bios_file =\n", true, Region::kAuto, false, ""},
    {"inner space kept", "bios_file = my bios.bin\n", true, Region::kAuto, false, "my bios.bin"},
    {"only the first equals splits", "bios_file = a=b.bin\n", true, Region::kAuto, false,
     "a=b.bin"},
    {"empty key ignored", "= pal\nregion_mode\n", true, Region::kAuto, false, "g7000.bin"},
    {"comment after white space", "  # region_mode = pal\n", true, Region::kAuto, false,
     "g7000.bin"},
    {"unknown keys ignored", "volume = 11\n", true, Region::kAuto, false, "g7000.bin"},
    {"later key wins", "bios_file = a.bin\nbios_file = b.bin\n", true, Region::kAuto, false,
     "b.bin"},
    {"CR LF line ends",
     "# Zelvik configuration\r\n\r\nstart_fullscreen = false\r\nregion_mode = ntsc\r\n"
     "bios_file = o2.bin\r\nscanlines = true\r\n",
     false, Region::kNtsc, true, "o2.bin"},
    {"last line without line end", "scanlines = 1", true, Region::kAuto, true, "g7000.bin"},
};

TEST(Settings, ParsesEachLineByItsRules) {
    for (const SettingsCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case keeps the file of one case from reaching the next.
        test::TempFolder folder;
        const auto path = (folder / "zelvik.cfg").string();
        ASSERT_TRUE(test::write_file(path, c.file));
        const Settings s = load_settings(path);
        EXPECT_EQ(s.start_fullscreen, c.start_fullscreen);
        EXPECT_EQ(s.region_mode, c.region_mode);
        EXPECT_EQ(s.scanlines, c.scanlines);
        EXPECT_EQ(s.bios_file, c.bios_file);
        EXPECT_EQ(s.keys, KeyBindings()) << "a file without key lines keeps today's keys";
        // Loading an existing file never rewrites it.
        EXPECT_EQ(test::read_file(path), c.file);
    }
}

TEST(Settings, MissingFileGivesDefaultsAndWritesThem) {
    test::TempFolder folder;
    const auto path = (folder / "zelvik.cfg").string();
    // Loading has a side effect here: with no file at the path, load_settings() returns the
    // defaults and also creates the file.
    const Settings s = load_settings(path);
    EXPECT_TRUE(s.start_fullscreen);
    EXPECT_EQ(s.region_mode, Region::kAuto);
    EXPECT_FALSE(s.scanlines);
    EXPECT_EQ(s.bios_file, "g7000.bin");
    // The whole text is compared, so a change to the order, the comment lines or a default shows
    // up here. Rewind, run-ahead and key lines are absent because those settings are still at
    // their defaults.
    EXPECT_EQ(test::read_file(path),
              "# Zelvik configuration\n"
              "# Values: true/false, auto/pal/ntsc\n"
              "\n"
              "start_fullscreen = true\n"
              "region_mode = auto\n"
              "bios_file = g7000.bin\n"
              "scanlines = false\n"
              "picture = smooth\n");
}

TEST(Settings, PictureKeyAndFilesWithoutIt) {
    struct Case {
        const char* file;
        PictureMode picture;
    };
    // The first entry must stay first: it is loaded again below as cases[0] to check its other
    // settings.
    const Case cases[] = {
        // Today's files, without the key, keep Smooth and everything else as before.
        {"start_fullscreen = false\nregion_mode = pal\nbios_file = o2.bin\nscanlines = true\n",
         PictureMode::kSmooth},
        {"picture = Sharp\n", PictureMode::kSharp},
        {"PICTURE = sharp_scanlines\r\n", PictureMode::kSharpScanlines},
        {"picture = sharp\npicture = blurry\n", PictureMode::kSharp},  // unknown keeps the last
        {"picture = smooth", PictureMode::kSmooth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        test::TempFolder folder;
        const auto path = (folder / "zelvik.cfg").string();
        ASSERT_TRUE(test::write_file(path, c.file));
        EXPECT_EQ(load_settings(path).picture, c.picture);
    }
    // The lambda is called at once, so the result can be const and the temporary folder is gone as
    // soon as the file has been read.
    const Settings old = [&] {
        test::TempFolder folder;
        const auto path = (folder / "zelvik.cfg").string();
        test::write_file(path, cases[0].file);
        return load_settings(path);
    }();
    EXPECT_FALSE(old.start_fullscreen);
    EXPECT_EQ(old.region_mode, Region::kPal);
    EXPECT_EQ(old.bios_file, "o2.bin");
    EXPECT_TRUE(old.scanlines);

    // Each mode is written and read back; the Settings screen names them and cycles through.
    test::TempFolder folder;
    const auto path = (folder / "zelvik.cfg").string();
    // The loop saves, loads and then steps the mode, in the order smooth, sharp, sharp with
    // scanlines. The same path is used throughout, so a later save must replace the earlier file.
    PictureMode mode = PictureMode::kSmooth;
    const char* labels[] = {"Smooth", "Sharp", "Sharp + scanlines"};
    for (const char* label : labels) {
        EXPECT_STREQ(picture_label(mode), label);
        Settings out;
        out.picture = mode;
        ASSERT_TRUE(save_settings(path, out).ok);
        EXPECT_EQ(load_settings(path).picture, mode);
        mode = next_picture(mode);
    }
    // Three steps have to end where they began. A fourth mode added to the cycle would fail here
    // until it gets a label above.
    EXPECT_EQ(mode, PictureMode::kSmooth);
}

TEST(Settings, SavedValuesReadBack) {
    test::TempFolder folder;
    const auto path = (folder / "zelvik.cfg").string();
    // A value that matches none of the named regions, to see what the writer does with an enum it
    // cannot name.
    const Region out_of_range = static_cast<Region>(7);
    for (Region region : {Region::kAuto, Region::kPal, Region::kNtsc, out_of_range}) {
        Settings out;
        // Both flags are set to the opposite of their defaults, so a load that fell back to the
        // defaults could not pass.
        out.start_fullscreen = false;
        out.region_mode = region;
        out.scanlines = true;
        // The name holds a space and an equals sign. Reading splits at the first equals sign, so
        // everything from "my" onwards has to come back as the value.
        out.bios_file = "my bios=1.bin";
        save_settings(path, out);
        const Settings in = load_settings(path);
        EXPECT_FALSE(in.start_fullscreen);
        EXPECT_EQ(in.region_mode, region == out_of_range
                                      ? Region::kAuto
                                      : region);  // out of range is written as auto
        EXPECT_TRUE(in.scanlines);
        EXPECT_EQ(in.bios_file, "my bios=1.bin");
    }
}

// The rewind and run-ahead lines: written once one differs from its default, read back, and a
// value out of range or not a number keeps the default.
TEST(Settings, RewindAndRunAheadLines) {
    test::TempFolder folder;
    const auto path = (folder / "zelvik.cfg").string();
    Settings out;
    // One changed value is enough to bring out the whole group: the text below must also have the
    // rewind and rewind_seconds lines, though both are at their defaults.
    out.run_ahead = 2;
    save_settings(path, out);
    const std::string text = test::read_file(path);
    // Searching for the four lines as one string checks their order and that nothing stands
    // between them.
    EXPECT_NE(text.find("picture = smooth\nrewind = true\nrewind_seconds = 30\nrun_ahead = 2\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(load_settings(path).run_ahead, 2);

    // Values out of range fall back to the default and are not moved to the nearest limit: 9
    // seconds gives 30, not 10, and a run-ahead of 3 gives 0, not 2. A number must be whole, so
    // 1.5 is not read as 1.
    const struct {
        const char* lines;
        bool rewind;
        int seconds;
        int run_ahead;
    } cases[] = {
        {"rewind = off\nrewind_seconds = 120\nrun_ahead = 1\n", false, 120, 1},
        {"rewind_seconds = 10\nrun_ahead = 0\n", true, 10, 0},
        {"rewind_seconds = 9\nrun_ahead = 3\n", true, 30, 0},
        {"rewind = maybe\nrewind_seconds = -30\nrun_ahead = 1.5\n", true, 30, 0},
        {"rewind_seconds = 99999\nrun_ahead = two\n", true, 30, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        ASSERT_TRUE(test::write_file(path, std::string("start_fullscreen = false\n") + c.lines));
        const Settings in = load_settings(path);
        EXPECT_EQ(in.rewind, c.rewind);
        EXPECT_EQ(in.rewind_seconds, c.seconds);
        EXPECT_EQ(in.run_ahead, c.run_ahead);
    }
}

TEST(Settings, UnwritableFileIsLeftAloneQuietly) {
    test::TempFolder folder;
    // A folder where the file should be: it can be neither read as settings nor written.
    const auto path = folder / "zelvik.cfg";
    std::filesystem::create_directory(path);
    const Settings s = load_settings(path.string());
    EXPECT_EQ(s.bios_file, "g7000.bin");
    // The result of the save is not looked at; what counts is that the folder is still there
    // afterwards and no file has taken its place.
    save_settings(path.string(), s);
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST(Settings, TodaysSevenLineFileLoadsAsBefore) {
    const char* file =
        "# Zelvik configuration\n"
        "# Values: true/false, auto/pal/ntsc\n"
        "\n"
        "start_fullscreen = false\n"
        "region_mode = pal\n"
        "bios_file = o2rom.bin\n"
        "scanlines = true\n";
    test::TempFolder folder;
    const auto path = (folder / "zelvik.cfg").string();
    ASSERT_TRUE(test::write_file(path, file));
    // The output is captured to show that a file without a picture line loads without any message
    // in the log.
    testing::internal::CaptureStdout();
    const Settings s = load_settings(path);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(s.start_fullscreen);
    EXPECT_EQ(s.region_mode, Region::kPal);
    EXPECT_EQ(s.bios_file, "o2rom.bin");
    EXPECT_TRUE(s.scanlines);
    EXPECT_EQ(s.keys, KeyBindings());
    // Written again unchanged, it gains only the picture line; no key lines.
    ASSERT_TRUE(save_settings(path, s).ok);
    // This comparison works because the text above has the same comment lines and the same order
    // of settings that save_settings() writes. If the written format changes, that text has to
    // change with it.
    EXPECT_EQ(test::read_file(path), std::string(file) + "picture = smooth\n");
}

TEST(Settings, RemappedKeysAreWrittenAfterTheSettingsAndReadBack) {
    test::TempFolder folder;
    const auto path = (folder / "zelvik.cfg").string();
    Settings out;
    // Three actions are changed and the rest keep their defaults, so the file can be checked for
    // both kinds of entry.
    ASSERT_TRUE(out.keys.assign(KeyAction::kJoystick2Fire, SDLK_TAB));
    ASSERT_TRUE(out.keys.assign(KeyAction::kPause, SDLK_P));
    ASSERT_TRUE(out.keys.assign(KeyAction::kJoystick1Up, SDLK_COMMA));
    ASSERT_TRUE(save_settings(path, out).ok);
    const std::string text = test::read_file(path);
    // Searching backwards from position 0 can match at the very start only, so this asks whether
    // the file begins with the heading.
    EXPECT_EQ(text.rfind("# Zelvik configuration\n", 0), 0u);
    // The key block follows the picture line after one blank line, so the rewind group, still at
    // its defaults, was left out.
    EXPECT_NE(text.find("picture = smooth\n\n# Keys"), std::string::npos) << text;
    EXPECT_NE(text.find("\njoystick2_fire = Tab\n"), std::string::npos) << text;
    // The first comma is the name of the key itself and the second one separates the entries. The
    // comma key took the place of Up, while Keypad 8 stayed as the second key.
    EXPECT_NE(text.find("\njoystick1_up = ,, Keypad 8\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nkey_pause = P\n"), std::string::npos) << text;
    // This key was not changed, yet it has a line: once a binding differs from the defaults,
    // unchanged ones are written too.
    EXPECT_NE(text.find("\nkey_reset = F5\n"), std::string::npos) << text;
    testing::internal::CaptureStdout();
    const Settings in = load_settings(path);
    // An empty log shows that every written name was accepted again, including the bare comma that
    // is also the separator.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(in.keys, out.keys);
}

TEST(Settings, KeyLinesFallBackEntryByEntry) {
    // The log is compared in full, so an empty expected_log means that nothing may be printed. The
    // keys list holds the actions a case is about; the others are covered by the check for doubled
    // keys.
    struct Case {
        const char* name;
        const char* file;
        const char* expected_log;
        std::vector<std::pair<KeyAction, const char*>> keys;  // key names after loading
    };
    // Messages do not follow the order of the file: key_reset stands before key_pause in one case,
    // yet key_pause is reported first. A value in the file replaces the whole entry: with
    // joystick1_up = W, Keypad 8 goes too, and joystick2_up, which loses W, receives Up alone.
    const Case cases[] = {
        {"remapped, key and value in any case",
         "JOYSTICK2_FIRE = tab\nkey_pause = p\n",
         "",
         {{KeyAction::kJoystick2Fire, "Tab"}, {KeyAction::kPause, "P"}}},
        {"unknown key name keeps the default",
         "joystick1_up = Hyperspace\njoystick1_down = J\n",
         "Zelvik: settings file: \"Hyperspace\" is not a key for joystick1_up; keeping Up, "
         "Keypad 8.\n",
         {{KeyAction::kJoystick1Up, "Up, Keypad 8"}, {KeyAction::kJoystick1Down, "J"}}},
        {"empty value and Escape keep their defaults",
         "key_reset =\nkey_pause = Escape\n",
         "Zelvik: settings file: \"Escape\" is not a key for key_pause; keeping F1.\n"
         "Zelvik: settings file: \"\" is not a key for key_reset; keeping F5.\n",
         {{KeyAction::kReset, "F5"}, {KeyAction::kPause, "F1"}}},
        {"a key doubled in the file: the later entry keeps its default",
         "joystick1_fire = X\njoystick2_fire = X\n",
         "Zelvik: settings file: X of joystick2_fire is already joystick1_fire; keeping "
         "Space.\n",
         {{KeyAction::kJoystick1Fire, "X"}, {KeyAction::kJoystick2Fire, "Space"}}},
        {"a default taken by the file moves to the other default, like a swap",
         "joystick1_up = W\n",
         "",
         {{KeyAction::kJoystick1Up, "W"}, {KeyAction::kJoystick2Up, "Up"}}},
        {"a name that is not UTF-8, or does not read back as itself, keeps the default",
         "key_pause = \xF6 F1\nkey_screenshot = \xED\xA0\x80\njoystick1_fire = \xC3\xA9\n",
         "Zelvik: settings file: \"\xF6 F1\" is not a key for key_pause; keeping F1.\n"
         "Zelvik: settings file: \"\xED\xA0\x80\" is not a key for key_screenshot; keeping "
         "F8.\n",
         {{KeyAction::kPause, "F1"},
          {KeyAction::kScreenshot, "F8"},
          {KeyAction::kJoystick1Fire, "\xC3\xA9"}}},
        {"the last line of an entry counts",
         "key_screenshot = F9\nkey_screenshot = F10\n",
         "",
         {{KeyAction::kScreenshot, "F10"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        const auto path = (folder / "zelvik.cfg").string();
        ASSERT_TRUE(test::write_file(path, c.file));
        testing::internal::CaptureStdout();
        const Settings s = load_settings(path);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.expected_log);
        for (const auto& [action, names] : c.keys) {
            // key_names() joins an action's keys with a comma and a space, so both the keys and
            // their order have to match.
            EXPECT_EQ(key_names(s.keys.keys(action)), names) << key_action_info(action).setting;
        }
        // Whatever the file said, no key drives two actions.
        std::set<SDL_Keycode> seen;
        // Goes through the whole action table, not just the actions the case names, since a
        // fallback could collide with a key of some other action.
        for (const KeyActionInfo& info : key_action_table()) {
            for (SDL_Keycode key : s.keys.keys(info.action)) {
                // Zero marks a slot without a key. Several actions may have such a slot, so
                // counting it would report a double that is none.
                if (key == 0) continue;
                // The insert reports false when the key is already in the set, which means an
                // earlier action or slot has it.
                EXPECT_TRUE(seen.insert(key).second) << key_name(key);
            }
        }
        // This holds for rejected lines as well: a mistyped key name stays in the file as the user
        // wrote it.
        EXPECT_EQ(test::read_file(path), c.file) << "loading never rewrites the file";
    }
}

}  // namespace
}  // namespace zelvik
