// SPDX-License-Identifier: Zlib
// Per-game metadata files on disk: which file is chosen, how its lines apply, the manual
// path rule, and files that cannot be read.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "library/metadata_file.h"
#include "support/temp_folder.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

class MetadataFile : public ::testing::Test {
  protected:
    GameEntry game_for(const char* rom_name, std::int32_t id) {
        GameEntry game;
        game.rom_path = root / "ROMS" / rom_name;
        game.rom_filename = rom_name;
        game.videopac_id = id;
        game.title = fs::path(rom_name).stem().string();
        return game;
    }
    void write_metadata(const std::string& name, const std::string& text) {
        ASSERT_TRUE(test::write_file(root / "METADATA" / name, text));
    }

    test::TempFolder folder;
    fs::path root = folder.path();
};

TEST_F(MetadataFile, CandidatesByRomStemThenNumber) {
    GameEntry game = game_for("vp_07.bin", 7);
    EXPECT_TRUE(find_metadata_file(ProgramFolders(root), game).empty());
    EXPECT_FALSE(load_metadata_file(ProgramFolders(root), game));

    write_metadata("07.txt", "title=Seven\n");
    EXPECT_EQ(find_metadata_file(ProgramFolders(root), game), root / "METADATA" / "07.txt");
    write_metadata("vp_07.ini", "title=Seven\n");
    EXPECT_EQ(find_metadata_file(ProgramFolders(root), game), root / "METADATA" / "vp_07.ini");

    // A differently named ROM with the same number falls back to the number's names; its
    // own stem comes first, and a folder with a candidate's name does not count.
    GameEntry renamed = game_for("Vp_07_custom.bin", 7);
    EXPECT_EQ(find_metadata_file(ProgramFolders(root), renamed), root / "METADATA" / "vp_07.ini");
    fs::create_directories(root / "METADATA" / "Vp_07_custom.ini");
    write_metadata("Vp_07_custom.txt", "");
    EXPECT_EQ(find_metadata_file(ProgramFolders(root), renamed),
              root / "METADATA" / "Vp_07_custom.txt");

    // Known only by its file name: the stem of rom_filename is tried.
    GameEntry listed;
    listed.rom_filename = "new_game.bin";
    write_metadata("new_game.ini", "");
    EXPECT_EQ(find_metadata_file(ProgramFolders(root), listed), root / "METADATA" / "new_game.ini");
}

TEST_F(MetadataFile, LinesApplyInOrder) {
    write_metadata("vp_05.ini",
                   "\xEF\xBB\xBF# comment\r\n"
                   "; another comment\n"
                   "[Game]\n"
                   "  TITLE  =  Alpha Game \r\n"
                   "year=1979=1980\n"
                   "description=Line one\\nLine two\\tTabbed \\\\ back\\q end\\\n"
                   "controller=Joystick\n"
                   "voice = uses it\n"
                   "plus=Yes\n"
                   "=ignored value\n"
                   "no equals sign here\n"
                   "unknown_key=whatever\n"
                   "[Other]\n"
                   "publisher=Philips\n"
                   "publisher=Magnavox\n"
                   "rating=\n");
    GameEntry game = game_for("vp_05.bin", 5);
    game.rating = "old";
    ASSERT_TRUE(load_metadata_file(ProgramFolders(root), game));
    EXPECT_EQ(game.title, "Alpha Game");
    EXPECT_EQ(game.year, "1979=1980");
    EXPECT_EQ(game.description, "Line one\nLine two\tTabbed \\ back\\q end\\");
    EXPECT_EQ(game.controls, "Joystick");
    EXPECT_EQ(game.voice_module, "uses it");
    EXPECT_EQ(game.videopac_plus_text, "Yes");
    EXPECT_EQ(game.publisher, "Magnavox");
    EXPECT_EQ(game.rating, "");  // an empty value clears
}

TEST_F(MetadataFile, EmptyTitleKeepsTheOldOne) {
    GameEntry game = game_for("vp_05.bin", 5);
    game.year = "1980";
    apply_metadata_value(game, "title", "   ");
    apply_metadata_value(game, "Year", "");
    EXPECT_EQ(game.title, "vp_05");
    EXPECT_EQ(game.year, "");
}

TEST_F(MetadataFile, OnlyHeadersAndCommentsStillCountAsLoaded) {
    write_metadata("vp_05.txt", "[Section]\n# nothing here\n\n");
    GameEntry game = game_for("vp_05.bin", 5);
    const GameEntry before = game;
    EXPECT_TRUE(load_metadata_file(ProgramFolders(root), game));
    EXPECT_EQ(game.title, before.title);
    EXPECT_EQ(game.manual_path, before.manual_path);
}

TEST_F(MetadataFile, ManualPathIsAbsoluteOrBesideTheRomFolder) {
    const std::pair<const char*, fs::path> cases[] = {
        {"MANUALS/x.pdf", root / "MANUALS/x.pdf"},
        {"/elsewhere/y.pdf", "/elsewhere/y.pdf"},
        {"C:z.pdf", root / "C:z.pdf"},
        {"", root / ""},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value);
        GameEntry game = game_for("vp_05.bin", 5);
        game.manual_path = root / "MANUALS" / "05_found.pdf";
        apply_metadata_value(game, "manual_path", value);
        EXPECT_EQ(game.manual_path, expected);
    }
}

TEST_F(MetadataFile, UnreadableFileLeavesTheGameAlone) {
    write_metadata("vp_05.ini", "title=Secret\n");
    fs::permissions(root / "METADATA" / "vp_05.ini", fs::perms::none);
    // Root reads every file, so the check runs in a child without privileges.
    fs::permissions(root, fs::perms::owner_all | fs::perms::others_exec);
    fs::permissions(root / "METADATA", fs::perms::owner_all | fs::perms::others_exec);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        GameEntry game = game_for("vp_05.bin", 5);
        const bool loaded = load_metadata_file(ProgramFolders(root), game);
        _exit(!loaded && game.title == "vp_05" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace zelvik
