// SPDX-License-Identifier: Zlib
// ROM file names: their classification, the Videopac number, the folder scan on real files
// and the library built from it.
#include <gtest/gtest.h>

#include <filesystem>

#include "library/game_entry.h"
#include "library/rom_classification.h"
#include "library/rom_scan.h"
#include "library/utf8_path.h"
#include "support/temp_folder.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

TEST(RomClassification, NamesFallIntoTheirFamilies) {
    struct Case {
        const char* name;
        std::int32_t kind;
        const char* category;
        bool plus;
    };
    const Case cases[] = {
        {"vp_01.bin", 0, "Official Videopac", false},
        {"VP_02.BIN", 0, "Official Videopac", false},
        {"vp_60_16.bin", 0, "Official Videopac", false},
        {"vp_19_12.bin", 0, "Official Videopac", false},
        {"vp_60_15.bin", 12, "Other", false},
        {"vp_00.bin", 12, "Other", false},
        {"vp_61.bin", 12, "Other", false},
        {"vp_5.bin", 12, "Other", false},
        {"vp_05_pl.bin", 12, "Other", true},
        {"bios_x.bin", 11, "BIOS", false},
        {"br_a.bin", 1, "Brazilian", false},
        {"im_a.bin", 2, "Imagic", false},
        {"jo_a.bin", 3, "Jopac", false},
        {"mod_a.bin", 4, "Modified", false},
        {"new_plane.bin", 5, "Homebrew", true},
        {"ntsc_a.bin", 6, "NTSC", false},
        {"o2_demo.bin", 7, "Odyssey2", false},
        {"pal_test.bin", 8, "PAL", false},
        {"pb_a.bin", 9, "Parker Brothers", false},
        {"pr_a.bin", 10, "Prototype", false},
        {"/some/where/PR_A", 10, "Prototype", false},
        {"g7000.bin", 12, "Other", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RomClassification result = classify_rom_name(c.name);
        EXPECT_EQ(result.kind, c.kind);
        EXPECT_EQ(result.category, c.category);
        EXPECT_EQ(result.official, c.kind == 0);
        EXPECT_EQ(result.videopac_plus, c.plus);
    }
    EXPECT_EQ(classify_rom_name("/x/VP_02.BIN").key, "vp_02");
}

TEST(RomClassification, VideopacNumberComesFromTheTwoDigitsAfterVp) {
    const std::pair<const char*, std::int32_t> cases[] = {
        {"vp_07_12.bin", 7}, {"vp_99x", 99}, {"vp_00.bin", 0}, {"VP_45", 45}, {"vp_5", 0},
        {"vp_5a.bin", 0},    {"xp_10", 0},   {"vp_1", 0},      {"", 0},       {"vp_60_15", 60},
    };
    for (const auto& [name, id] : cases) EXPECT_EQ(videopac_id_from_name(name), id) << name;
}

TEST(RomScan, ListsImageFilesOneFolderDownByStemInByteOrder) {
    test::TempFolder folder;
    for (const char* name : {"vp_10.bin", "VP_02.BIN", "vp_03.Bin", "vp_04.rom", "notes.txt",
                             "pal_test.bin", "vp_01_caf\xC3\xA9.bin", "vp_1.bin"}) {
        ASSERT_TRUE(test::write_file(folder.path() / path_from_utf8(name), "x"));
    }
    fs::create_directories(folder / "vp_01.bin");  // a folder named like a ROM
    fs::create_directories(folder / "sub" / "deeper");
    ASSERT_TRUE(test::write_file(folder / "sub" / "vp_20.bin", "x"));
    ASSERT_TRUE(test::write_file(folder / "sub" / "deeper" / "vp_30.bin", "x"));
    fs::create_directories(folder / ".hidden");
    ASSERT_TRUE(test::write_file(folder / ".hidden" / "vp_40.bin", "x"));
    std::vector<std::string> expected{
        "VP_02", "pal_test", "vp_01_caf\xC3\xA9", "vp_03", "vp_04", "vp_1", "vp_10", "vp_20"};
#ifndef _WIN32
    // A link to a ROM counts, a dangling one does not (the Windows C++ library makes no links).
    fs::create_symlink(folder / "vp_10.bin", folder / "vp_11.bin");
    fs::create_symlink(folder / "missing.bin", folder / "vp_12.bin");
    expected.insert(expected.begin() + 7, "vp_11");
#endif

    const std::vector<RomFile> files = scan_rom_folder(folder.path());
    std::vector<std::string> stems;
    for (const RomFile& file : files) stems.push_back(file.stem);
    EXPECT_EQ(stems, expected);
    ASSERT_EQ(files.size(), expected.size());
    EXPECT_EQ(files[0].path, (folder / "VP_02.BIN").string());
    EXPECT_TRUE(files[0].classification.official);
    EXPECT_EQ(files[1].classification.kind, kRomKindPal);
    // The non-ASCII name leads back to the same file.
    EXPECT_TRUE(fs::is_regular_file(path_from_utf8(files[2].path)));
}

TEST(RomScan, MissingFolderGivesNothing) {
    test::TempFolder folder;
    EXPECT_TRUE(scan_rom_folder(folder / "ROMS").empty());
}

TEST(GameEntries, LibraryListsOfficialFilesInScanOrderThenTheOthersByTitle) {
    test::TempFolder folder;
    for (const char* name : {"vp_38pl.bin", "vp_05.bin", "bios_g7000.bin", "new_plane.bin",
                             "vp_40_12.bin", "Zebra.rom", "apple.bin"}) {
        ASSERT_TRUE(test::write_file(folder / "ROMS" / name, "x"));
    }
    ASSERT_TRUE(test::write_file(folder / "ROMS" / "bios.bin", std::string(1024, 'b')));
    std::vector<GameEntry> library(3);  // replaced, not appended to
    build_library(library, scan_rom_folder(folder / "ROMS"));
    std::vector<std::string> names;
    for (const GameEntry& game : library) names.push_back(game.rom_filename);
    // A BIOS (named bios_ or 1,024 bytes long) is not a game.
    EXPECT_EQ(names, (std::vector<std::string>{"vp_05.bin", "vp_40_12.bin", "apple.bin",
                                               "new_plane.bin", "vp_38pl.bin", "Zebra.rom"}));
    ASSERT_EQ(library.size(), 6u);
    EXPECT_EQ(library[2].genre, "Other");
    EXPECT_EQ(library[4].videopac_id, 38) << "a vp_ number outside the official names";

    const GameEntry& game = library[0];
    EXPECT_EQ(game.videopac_id, 5);
    EXPECT_EQ(game.title, "vp_05");
    EXPECT_EQ(game.rom_filename, "vp_05.bin");
    EXPECT_EQ(game.genre, "Official Videopac");
    EXPECT_EQ(game.videopac_plus_text, "No");
    EXPECT_EQ(game.rom_path, folder / "ROMS" / "vp_05.bin");
    EXPECT_EQ(game.rom_file.stem, "vp_05");
    EXPECT_TRUE(has_rom(game));
    EXPECT_TRUE(game.description.empty());
    EXPECT_FALSE(game.favorite);

    EXPECT_EQ(library[1].videopac_id, 40);
    EXPECT_EQ(library[1].rom_filename, "vp_40_12.bin");
    EXPECT_FALSE(has_rom(GameEntry()));
}

}  // namespace
}  // namespace zelvik
