// SPDX-License-Identifier: Zlib
// Finding and parsing Gamelist.txt.
#include <gtest/gtest.h>

#include <filesystem>

#include "database/gamelist.h"
#include "support/temp_folder.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

TEST(Gamelist, LineParsing) {
    struct Case {
        const char* line;
        const char* rom_filename;  // null: the line is skipped
        const char* title;
        const char* notes;
        const char* category;
        const char* flags;  // plus, prototype, unreleased, alternate, hack, fixed
    };
    const Case cases[] = {
        {"vp_10.bin", "vp_10.bin", "vp_10", "", "Videopac", "000000"},
        {"vp_11.bin Title  A note", "vp_11.bin", "Title", "A note", "Videopac", "000000"},
        {"vp_11.bin Title A note", "vp_11.bin", "Title A note", "", "Videopac", "000000"},
        {"  \tVP_12.BIN Title\r", "VP_12.BIN", "Title", "", "Videopac", "000000"},
        {"vp_13.bin Game  [Prototype]", "vp_13.bin", "Game", "[Prototype]", "Videopac", "010000"},
        {"pr_demo.bin Demo", "pr_demo.bin", "Demo", "", "Prototype", "010000"},
        {"vp_14.bin Game  PLUS Version", "vp_14.bin", "Game", "PLUS Version", "Videopac", "100000"},
        {"vp_15.bin Game  Videopac+", "vp_15.bin", "Game", "Videopac+", "Videopac", "000000"},
        {"vp_16.bin Game +", "vp_16.bin", "Game +", "", "Videopac", "100000"},
        {"vp_17_pl.bin", "vp_17_pl.bin", "vp_17_pl", "", "Videopac", "100000"},
        {"vp_18.bin Game  proto, unreleased", "vp_18.bin", "Game", "proto, unreleased", "Videopac",
         "011000"},
        {"vp_18.bin Game  (proto)", "vp_18.bin", "Game", "(proto)", "Videopac", "000000"},
        {"vp_19.bin Salt  hacked, bug fixed", "vp_19.bin", "Salt", "hacked, bug fixed", "Videopac",
         "000111"},
        {"mod_x.bin Modified one", "mod_x.bin", "Modified one", "", "Modified", "000010"},
        {"My Game.BIN   Spaced", "My Game.BIN", "Spaced", "", "Other", "000000"},
        {"vp_20.bins Odd", "vp_20.bin", "s Odd", "", "Videopac", "000000"},
        {"\xEF\xBB\xBFvp_21.bin Marked", "\xEF\xBB\xBFvp_21.bin", "Marked", "", "Other", "000000"},
        {"GAME LIST: vp_01.bin", nullptr, "", "", "", ""},
        {"game list: vp_01.bin x", "game list: vp_01.bin", "x", "", "Other", "000000"},
        {"no rom here", nullptr, "", "", "", ""},
        {"   \r", nullptr, "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        GamelistEntry entry;
        const bool accepted = parse_gamelist_line(c.line, entry);
        ASSERT_EQ(accepted, c.rom_filename != nullptr);
        if (!accepted) continue;
        EXPECT_EQ(entry.rom_filename, c.rom_filename);
        EXPECT_EQ(entry.title, c.title);
        EXPECT_EQ(entry.notes, c.notes);
        EXPECT_EQ(entry.category, c.category);
        const std::string flags = {char('0' + entry.plus_version), char('0' + entry.prototype),
                                   char('0' + entry.unreleased),   char('0' + entry.alternate),
                                   char('0' + entry.hack),         char('0' + entry.fixed)};
        EXPECT_EQ(flags, c.flags);
    }
}

TEST(Gamelist, Categories) {
    const std::pair<const char*, const char*> cases[] = {
        {"vp_99.bin", "Videopac"},
        {"VP_x.bin", "Videopac"},
        {"o2_a.bin", "Odyssey2"},
        {"jo_a.bin", "Jopac"},
        {"pb_a.bin", "Parker Brothers"},
        {"im_a.bin", "Imagic"},
        {"pr_a.bin", "Prototype"},
        {"new_a.bin", "Homebrew"},
        {"mod_a.bin", "Modified"},
        {"br_a.bin", "Brazilian"},
        {"pal_a.bin", "PAL"},
        {"ntsc_a.bin", "NTSC"},
        {"bios_a.bin", "BIOS"},
        {"g7000.bin", "Other"},
    };
    for (const auto& [name, category] : cases) EXPECT_EQ(gamelist_category(name), category);
}

TEST(Gamelist, FileWithCrLfGarbageAndLongLines) {
    test::TempFolder folder;
    std::string text = "GAME LIST:\r\nvp_01.bin One  Note\r\n\r\n";
    text += std::string(300000, 'x') + "\n";
    text += "vp_02.bin " + std::string(200000, 'T') + "\n";
    for (int i = 0; i < 2048; ++i) text += static_cast<char>((i * 131 + 7) % 256);
    text += "\nvp_03.bin Three";  // no line feed at the end
    ASSERT_TRUE(test::write_file(folder / "Gamelist.txt", text));

    const std::vector<GamelistEntry> entries = parse_gamelist(folder / "Gamelist.txt");
    ASSERT_GE(entries.size(), 3u);
    EXPECT_EQ(entries[0].title, "One");
    EXPECT_EQ(entries[0].notes, "Note");
    EXPECT_EQ(entries[1].title.size(), 200000u);
    EXPECT_EQ(entries.back().rom_filename, "vp_03.bin");
    EXPECT_EQ(entries.back().title, "Three");

    EXPECT_TRUE(parse_gamelist(folder / "missing.txt").empty());
    EXPECT_TRUE(parse_gamelist(fs::path()).empty());
    EXPECT_TRUE(parse_gamelist(folder.path()).empty());  // a folder
}

TEST(Gamelist, SearchedInTheRootAndTheFoldersAbove) {
    test::TempFolder folder;
    const fs::path deep = folder / "a" / "b" / "c" / "d";
    fs::create_directories(deep);
    const std::string with_separator = deep.string() + "/";

    EXPECT_TRUE(find_gamelist(with_separator).empty());

    // With a trailing separator the root is searched twice, then three folders above it.
    ASSERT_TRUE(test::write_file(folder / "a" / "Gamelist(2).txt", "x"));
    EXPECT_EQ(find_gamelist(with_separator), folder / "a" / "Gamelist(2).txt");
    ASSERT_TRUE(test::write_file(folder / "Gamelist.txt", "x"));
    EXPECT_EQ(find_gamelist(with_separator), folder / "a" / "Gamelist(2).txt");
    fs::remove(folder / "a" / "Gamelist(2).txt");
    EXPECT_TRUE(find_gamelist(with_separator).empty());
    // Without it, four folders above.
    EXPECT_EQ(find_gamelist(deep), folder / "Gamelist.txt");

#ifndef _WIN32
    // Within one folder the names are tried in order. (Windows' file names ignore case: both
    // spellings name one file there.)
    const std::pair<const char*, const char*> order[] = {
        {"GameList.txt", "GameList.txt"},
        {"Gamelist.txt", "Gamelist.txt"},
        {"GAMEDATA/GameList.txt", "GAMEDATA/GameList.txt"},
        {"GAMEDATA/Gamelist.txt", "GAMEDATA/Gamelist.txt"},
    };
    for (const auto& [create, expected] : order) {
        ASSERT_TRUE(test::write_file(deep / create, "x"));
        EXPECT_EQ(find_gamelist(with_separator), deep / expected);
    }
#endif

    // A folder with the list's name does not count.
    test::TempFolder other;
    fs::create_directories(other / "GAMEDATA" / "Gamelist.txt");
    EXPECT_TRUE(find_gamelist(other.path().string() + "/").empty());
    EXPECT_TRUE(find_gamelist(fs::path()).empty());
    // The walk ends at the file-system root.
    (void)find_gamelist("/");
}

}  // namespace
}  // namespace zelvik
