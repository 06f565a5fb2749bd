// SPDX-License-Identifier: Zlib
// The game library on bad input: ROM and metadata folders the program may not read, file names
// that are not valid UTF-8, and metadata texts of 1 MiB. Nothing may crash or be cut short, and
// a folder that cannot be listed is said in the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "library/game_entry.h"
#include "library/metadata_file.h"
#include "library/rom_scan.h"
#include "support/temp_folder.h"
#include "support/unprivileged.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

TEST(LibraryBadInput, UnreadableFoldersGiveNoGamesAndSaySo) {
    test::TempFolder folder;
    const fs::path roms = folder / "ROMS";
    ASSERT_TRUE(test::write_file(roms / "vp_01.bin", "rom"));
    ASSERT_TRUE(test::write_file(folder / "METADATA" / "vp_01.ini", "title=Hidden\n"));
    test::open_to_everyone(folder.path());
    fs::permissions(roms, fs::perms::none);
    fs::permissions(folder / "METADATA", fs::perms::none);

    test::ScopedUnprivileged unprivileged;
    if (!unprivileged.ok()) GTEST_SKIP() << "cannot switch to an unprivileged user";
    testing::internal::CaptureStdout();
    const std::vector<RomFile> found = scan_rom_folder(roms);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(log.rfind("Zelvik: could not list the ROM folder " + roms.string() + ": ", 0), 0u)
        << log;

    GameEntry game;
    game.rom_path = roms / "vp_01.bin";
    game.rom_filename = "vp_01.bin";
    game.videopac_id = 1;
    game.title = "vp_01";
    EXPECT_TRUE(find_metadata_file(ProgramFolders(folder.path()), game).empty());
    EXPECT_FALSE(load_metadata_file(ProgramFolders(folder.path()), game));
    EXPECT_EQ(game.title, "vp_01");
}

TEST(LibraryBadInput, NamesThatAreNotUtf8LeadBackToTheirFiles) {
    test::TempFolder folder;
    const fs::path roms = folder / "ROMS";
    const std::vector<std::string> names = {"\xFF\xFE.bin", "caf\xE9.BIN", "vp_07\xC3.bin",
                                            "\xC3\xA9t\xE9.bin"};
    for (const std::string& name : names) ASSERT_TRUE(test::write_file(roms / name, name));
    ASSERT_TRUE(test::write_file(roms / "\xFF.txt", "not listed"));

    const std::vector<RomFile> found = scan_rom_folder(roms);
    ASSERT_EQ(found.size(), names.size());
    for (const RomFile& file : found) {
        SCOPED_TRACE(file.path);
        EXPECT_EQ(file.classification.kind, kRomKindOther);
        // The narrow path opens the same file; the entry's file name is the name on disk.
        const std::string name = fs::path(file.path).filename().string();
        EXPECT_EQ(test::read_file(file.path), name);
        EXPECT_EQ(file.stem + fs::path(name).extension().string(), name);
        EXPECT_EQ(make_game_entry(file).rom_filename, name);
    }
    // Byte order, upper case first; 0xC3 and 0xFF sort after every ASCII letter.
    EXPECT_EQ(found[0].stem, "caf\xE9");
    EXPECT_EQ(found[1].stem, "vp_07\xC3");
    EXPECT_EQ(found[2].stem, "\xC3\xA9t\xE9");
    EXPECT_EQ(found[3].stem, "\xFF\xFE");

    // A metadata file found by such a stem, with texts that are not UTF-8 either.
    ASSERT_TRUE(test::write_file(folder / "METADATA" / "\xFF\xFE.txt",
                                 "title=\xFF\xFE title\npublisher=\xE9\xC3\n"));
    GameEntry game = make_game_entry(found[3]);
    ASSERT_TRUE(load_metadata_file(ProgramFolders(folder.path()), game));
    EXPECT_EQ(game.title, "\xFF\xFE title");
    EXPECT_EQ(game.publisher, "\xE9\xC3");
}

TEST(LibraryBadInput, MetadataTextsOfOneMebibyteArriveWhole) {
    test::TempFolder folder;
    const std::string long_text(1 << 20, 'd');
    std::string escaped;  // 1 MiB of text that unescapes into lines
    for (int i = 0; i < (1 << 20) / 8; ++i) escaped += "line\\n\\t";
    ASSERT_TRUE(test::write_file(folder / "METADATA" / "vp_05.ini",
                                 "title=" + long_text + "\ndescription=" + escaped +
                                     "\ntrivia=" + long_text + "x\n" + long_text + "\n"));
    GameEntry game;
    game.rom_filename = "vp_05.bin";
    game.videopac_id = 5;
    ASSERT_TRUE(load_metadata_file(ProgramFolders(folder.path()), game));
    EXPECT_EQ(game.title, long_text);
    EXPECT_EQ(game.trivia, long_text + "x");
    ASSERT_EQ(game.description.size(), static_cast<size_t>((1 << 20) / 8 * 6));
    EXPECT_EQ(game.description.substr(0, 12), "line\n\tline\n\t");
}

}  // namespace
}  // namespace zelvik
