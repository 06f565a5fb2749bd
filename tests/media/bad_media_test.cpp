// SPDX-License-Identifier: Zlib
// Media folders on bad input: file names that are not valid UTF-8 are found and lead back to
// their files; folders the program may not read give no media (and no BIOS) without failing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "media/bios_list.h"
#include "media/media_locator.h"
#include "support/temp_folder.h"
#include "support/unprivileged.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

GameEntry game_for(const fs::path& root, const std::string& rom_name, std::int32_t id) {
    GameEntry game;
    game.rom_path = root / "ROMS" / rom_name;
    game.rom_filename = rom_name;
    game.videopac_id = id;
    return game;
}

TEST(MediaBadInput, NamesThatAreNotUtf8AreFoundAndLeadBack) {
    test::TempFolder folder;
    const fs::path root = folder.path();
    for (const char* name : {"BOXART/\xFF\xFE.png", "MANUALS/05_\xE9t\xE9.pdf",
                             "SCREENSHOTS/05_\xFF.png", "SCREENSHOTS/\xFF\xFE/a\xE9.jpg",
                             "SCREENSHOTS/\xFF\xFE_2.bmp", "BIOS/\xE9.bin", "BIOS/g7000.bin"}) {
        ASSERT_TRUE(test::write_file(root / name, name));
    }

    GameEntry game = game_for(root, "\xFF\xFE.bin", 5);
    resolve_game_media(ProgramFolders(root), game);
    EXPECT_EQ(game.box_art_path, root / "BOXART" / "\xFF\xFE.png");
    EXPECT_EQ(game.manual_path, root / "MANUALS" / "05_\xE9t\xE9.pdf");
    const std::vector<fs::path> shots = {
        root / "SCREENSHOTS" / "05_\xFF.png",
        root / "SCREENSHOTS" / "\xFF\xFE" / "a\xE9.jpg",
        root / "SCREENSHOTS" / "\xFF\xFE_2.bmp",
    };
    EXPECT_EQ(game.screenshot_paths, shots);
    for (const fs::path& path : shots) {
        EXPECT_EQ(test::read_file(path), fs::relative(path, root).string());
    }

    std::vector<std::string> installed;
    std::string bios = "\xE9.bin";
    refresh_bios_list(ProgramFolders(root), installed, bios, true);
    EXPECT_EQ(installed, (std::vector<std::string>{"g7000.bin", "\xE9.bin"}));
    EXPECT_EQ(bios, "\xE9.bin");
    EXPECT_EQ(test::read_file(root / "BIOS" / bios), "BIOS/\xE9.bin");
}

TEST(MediaBadInput, UnreadableFoldersGiveNoMedia) {
    test::TempFolder folder;
    const fs::path root = folder.path();
    for (const char* name :
         {"BOXART/05_plastic_front.png", "MANUALS/05_manual.pdf", "MANUAL/05_old.pdf",
          "SCREENSHOTS/05_title.png", "SCREENSHOTS/vp_05/a.png", "BIOS/g7000.bin"}) {
        ASSERT_TRUE(test::write_file(root / name, "x"));
    }
    test::open_to_everyone(root);
    test::open_to_everyone(root / "SCREENSHOTS");
    for (const char* name : {"BOXART", "MANUALS", "MANUAL", "SCREENSHOTS/vp_05", "BIOS"}) {
        fs::permissions(root / name, fs::perms::none);
    }

    test::ScopedUnprivileged unprivileged;
    if (!unprivileged.ok()) GTEST_SKIP() << "cannot switch to an unprivileged user";
    GameEntry game = game_for(root, "vp_05.bin", 5);
    resolve_game_media(ProgramFolders(root), game);
    EXPECT_TRUE(game.box_art_path.empty());
    EXPECT_TRUE(game.manual_path.empty());
    // The loose screenshot is still found beside the sub-folder that cannot be read.
    EXPECT_EQ(game.screenshot_paths, std::vector<fs::path>{root / "SCREENSHOTS" / "05_title.png"});

    std::vector<std::string> installed{"old.bin"};
    std::string bios = "g7000.bin";
    refresh_bios_list(ProgramFolders(root), installed, bios, true);
    EXPECT_TRUE(installed.empty());
    EXPECT_EQ(bios, "");
}

}  // namespace
}  // namespace zelvik
