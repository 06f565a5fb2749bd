// SPDX-License-Identifier: Zlib
// The installed BIOS list and the BIOS setting it keeps valid.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "media/bios_list.h"
#include "support/temp_folder.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

TEST(BiosList, SortedCaseInsensitivelyAndStable) {
    test::TempFolder folder;
    for (const char* name :
         {"g7000.bin", "B.ROM", "a.bin", "bios.txt", "A.bin", "jopac.Rom", "c.bin.bak"}) {
        ASSERT_TRUE(test::write_file(folder / "BIOS" / name, "x"));
    }
    fs::create_directories(folder / "BIOS" / "dir.bin");
    const std::vector<std::string> names = list_installed_bios(ProgramFolders(folder.path()));
    ASSERT_EQ(names.size(), 5u);
    // "a.bin" and "A.bin" compare equal and keep their listing order.
    EXPECT_EQ(names[2], "B.ROM");
    EXPECT_EQ(names[3], "g7000.bin");
    EXPECT_EQ(names[4], "jopac.Rom");
    EXPECT_EQ(std::set<std::string>(names.begin(), names.begin() + 2),
              (std::set<std::string>{"a.bin", "A.bin"}));
}

TEST(BiosList, SettingStaysValid) {
    test::TempFolder folder;
    std::vector<std::string> installed{"stale.bin"};
    std::string setting = "g7000.bin";

    refresh_bios_list(ProgramFolders(folder.path()), installed, setting, true);  // no BIOS folder
    EXPECT_TRUE(installed.empty());
    EXPECT_EQ(setting, "");

    fs::create_directories(folder / "BIOS");
    setting = "g7000.bin";
    refresh_bios_list(ProgramFolders(folder.path()), installed, setting, true);  // empty folder
    EXPECT_EQ(setting, "");

    ASSERT_TRUE(test::write_file(folder / "BIOS" / "g7000.bin", "x"));
    ASSERT_TRUE(test::write_file(folder / "BIOS" / "c52.bin", "x"));
    setting = "g7000.bin";
    refresh_bios_list(ProgramFolders(folder.path()), installed, setting, true);
    EXPECT_EQ(installed, (std::vector<std::string>{"c52.bin", "g7000.bin"}));
    EXPECT_EQ(setting, "g7000.bin");

    refresh_bios_list(ProgramFolders(folder.path()), installed, setting, false);
    EXPECT_EQ(setting, "c52.bin");

    setting = "G7000.BIN";  // exact comparison
    refresh_bios_list(ProgramFolders(folder.path()), installed, setting, true);
    EXPECT_EQ(setting, "c52.bin");
}

}  // namespace
}  // namespace zelvik
