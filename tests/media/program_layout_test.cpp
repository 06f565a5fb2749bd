// SPDX-License-Identifier: Zlib
// The program folder's layout on first start, in real folders: what is missing is made, what
// exists (a file with a folder's name, the user's own README.txt) is left as it is.
#include <gtest/gtest.h>

#include <filesystem>

#include "media/program_layout.h"
#include "support/temp_folder.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

// Every folder Zelvik makes at start, each explained by README.txt.
constexpr const char* kUserFolders[] = {"ROMS",        "BIOS",     "BOXART", "MANUALS",
                                        "SCREENSHOTS", "METADATA", "STATES", "assets"};

TEST(ProgramLayout, AnEmptyFolderGetsEveryFolderAndTheReadme) {
    test::TempFolder folder;
    ensure_program_layout(ProgramFolders(folder.path()));
    for (const char* name : kUserFolders) EXPECT_TRUE(fs::is_directory(folder / name)) << name;
    const std::string readme = test::read_file(folder / "README.txt");
    EXPECT_EQ(readme, program_readme_text());
    for (const char* name : kUserFolders) {
        EXPECT_NE(readme.find(std::string(name) + " "), std::string::npos) << name;
    }
    EXPECT_NE(readme.find("No BIOS or cartridge image comes with Zelvik: bring your own."),
              std::string::npos);
    // A second start changes nothing.
    ensure_program_layout(ProgramFolders(folder.path()));
    EXPECT_EQ(test::read_file(folder / "README.txt"), readme);
}

TEST(ProgramLayout, WhatExistsIsKept) {
    test::TempFolder folder;
    ASSERT_TRUE(test::write_file(folder / "ROMS", "a file, not a folder"));
    ASSERT_TRUE(test::write_file(folder / "README.txt", "the user's own notes"));
    ASSERT_TRUE(test::write_file(folder / "BIOS" / "g7000.bin", "bios"));
    ensure_program_layout(ProgramFolders(folder.path()));
    EXPECT_EQ(test::read_file(folder / "ROMS"), "a file, not a folder");
    EXPECT_EQ(test::read_file(folder / "README.txt"), "the user's own notes");
    EXPECT_EQ(test::read_file(folder / "BIOS" / "g7000.bin"), "bios");
    EXPECT_TRUE(fs::is_directory(folder / "MANUALS"));
}

}  // namespace
}  // namespace zelvik
