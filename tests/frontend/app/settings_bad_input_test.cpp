// SPDX-License-Identifier: Zlib
// The settings file on bad input: a program folder that cannot be written, a settings file the
// user may not read, a file name holding a zero byte, and values of 1 MiB. The settings stay
// usable, a file that cannot be written or read is said in the log, and a file that exists is
// never replaced by the defaults.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frontend/app/settings.h"
#include "support/small_disk.h"
#include "support/temp_folder.h"
#include "support/unprivileged.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

TEST(SettingsBadInput, ReadOnlyProgramFolderKeepsTheSettingsInMemoryAndSaysSo) {
    test::TempFolder folder;
    const fs::path path = folder / "zelvik.cfg";
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
    test::ScopedUnprivileged unprivileged;
    if (!unprivileged.ok()) GTEST_SKIP() << "cannot switch to an unprivileged user";
    const std::string line = "Zelvik: could not write the settings file " + path.string() +
                             " (permission denied); settings are kept for this run only.\n";

    testing::internal::CaptureStdout();
    Settings settings = load_settings(path.string());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), line);
    EXPECT_EQ(settings.bios_file, "g7000.bin");
    EXPECT_FALSE(fs::exists(path));

    settings.region_mode = Region::kPal;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(save_settings(path.string(), settings).ok);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), line);
    EXPECT_EQ(settings.region_mode, Region::kPal);
}

// A save that cannot be completed keeps the file as it was: never a part of the new one.
TEST(SettingsBadInput, FailedSaveKeepsThePreviousFileWhole) {
    test::TempFolder folder;
    test::SmallDisk disk(folder / "program", 64 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.reason();
    const fs::path path = disk.path() / "zelvik.cfg";
    Settings before;
    before.region_mode = Region::kNtsc;
    before.bios_file = std::string(3000, 'b');
    ASSERT_TRUE(save_settings(path.string(), before).ok);
    const std::string written = test::read_file(path);
    Settings after = before;
    after.region_mode = Region::kPal;
    after.bios_file = std::string(6000, 'c');

    disk.fill();
    testing::internal::CaptureStdout();
    EXPECT_EQ(save_settings(path.string(), after).error, "the disk is full");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Zelvik: could not write the settings file " + path.string() +
                  " (the disk is full); settings are kept for this run only.\n");
    EXPECT_TRUE(test::read_file(path) == written) << "the previous file was changed";
    disk.make_room();

    // Marked read-only by its owner: kept for every user, root included.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
    testing::internal::CaptureStdout();
    EXPECT_EQ(save_settings(path.string(), after).error, "the file is read-only");
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(test::read_file(path) == written) << "the previous file was changed";
    EXPECT_EQ(load_settings(path.string()).region_mode, Region::kNtsc);
    EXPECT_EQ(std::distance(fs::directory_iterator(disk.path()), fs::directory_iterator()), 1);
}

TEST(SettingsBadInput, UnreadableFileIsNotReplacedByTheDefaults) {
    test::TempFolder folder;
    const fs::path path = folder / "zelvik.cfg";
    const std::string mine = "start_fullscreen = false\nbios_file = mine.bin\n";
    ASSERT_TRUE(test::write_file(path, mine));
    test::open_to_everyone(folder.path());
    // Writable for everyone, readable by no one but root.
    fs::permissions(path,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write);
    {
        test::ScopedUnprivileged unprivileged;
        if (!unprivileged.ok()) GTEST_SKIP() << "cannot switch to an unprivileged user";
        testing::internal::CaptureStdout();
        const Settings settings = load_settings(path.string());
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "Zelvik: could not read the settings file " + path.string() +
                      "; using the defaults.\n");
        EXPECT_EQ(settings.bios_file, "g7000.bin");
    }
    EXPECT_EQ(test::read_file(path), mine);
}

TEST(SettingsBadInput, OddValuesSurviveASave) {
    test::TempFolder folder;
    const fs::path path = folder / "zelvik.cfg";
    const struct {
        const char* what;
        std::string bios_file;
    } cases[] = {
        {"a zero byte inside the name", std::string("my bios.bin\x01\0\0tail", 18)},
        {"not UTF-8", "\xFF\xFE bios\xE9.bin"},
        {"1 MiB long", std::string(1 << 20, 'b')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Settings settings;
        settings.bios_file = c.bios_file;
        settings.scanlines = true;
        ASSERT_TRUE(save_settings(path.string(), settings).ok);
        const Settings again = load_settings(path.string());
        EXPECT_EQ(again.bios_file, c.bios_file);
        EXPECT_TRUE(again.scanlines);
    }

    // A line of 1 MiB without "=" between two settings is skipped; the others still count.
    ASSERT_TRUE(test::write_file(
        path, "region_mode = pal\n" + std::string(1 << 20, 'x') + "\nscanlines = yes\n"));
    const Settings settings = load_settings(path.string());
    EXPECT_EQ(settings.region_mode, Region::kPal);
    EXPECT_TRUE(settings.scanlines);
}

}  // namespace
}  // namespace zelvik
