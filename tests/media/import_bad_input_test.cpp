// SPDX-License-Identifier: Zlib
// Imports on bad input: a picked file the user may not read, a library folder that cannot be
// written, and a picked file whose name is not valid UTF-8. A failed import says so, leaves the
// installed file as it was and leaves no partial copy behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "media/import_operations.h"
#include "support/fake_file_dialogs.h"
#include "support/fake_message_boxes.h"
#include "support/fake_trash.h"
#include "support/temp_folder.h"
#include "support/unprivileged.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

class ImportBadInput : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(test::write_file(cover, "installed"));
        ASSERT_TRUE(test::write_file(picked, "new picture"));
        for (const fs::path& path : {folder.path(), base, base / "BOXART", folder / "incoming"}) {
            test::open_to_everyone(path);
        }
        game.videopac_id = 5;
        game.title = "Game";
    }

    // Imports `source` as the cover of game 5 under the proposed name.
    FileActionResult import_cover(const fs::path& source) {
        dialogs.open_answers.push_back(FakeFileDialogs::chosen(source));
        dialogs.save_answers.push_back(FakeFileDialogs::chosen(cover));
        return import_for_game(services, ProgramFolders(base), kMediaCover, game);
    }

    // The BOXART folder holds only the installed cover, unchanged.
    void expect_cover_untouched() {
        EXPECT_EQ(test::read_file(cover), "installed");
        int files = 0;
        for (const auto& entry : fs::directory_iterator(base / "BOXART")) {
            (void)entry;
            ++files;
        }
        EXPECT_EQ(files, 1) << "a partial copy was left behind";
    }

    test::TempFolder folder;
    fs::path base = folder / "lib";
    fs::path cover = base / "BOXART" / "05_plastic_front.png";
    fs::path picked = folder / "incoming" / "box.png";
    GameEntry game;
    FakeFileDialogs dialogs;
    FakeMessageBoxes boxes;
    FakeTrash trash;
    ImportServices services{dialogs, boxes, trash};
};

TEST_F(ImportBadInput, UnreadablePickedFile) {
    fs::permissions(picked, fs::perms::none);
    // The library folder itself may be written by anyone here: only the source is the fault.
    fs::permissions(base / "BOXART", fs::perms::all);
    test::ScopedUnprivileged unprivileged;
    if (!unprivileged.ok()) GTEST_SKIP() << "cannot switch to an unprivileged user";
    const FileActionResult result = import_cover(picked);
    EXPECT_FALSE(result.succeeded);
    EXPECT_EQ(result.message,
              "The selected file could not be copied into Zelvik: the source file cannot be read "
              "(permission denied).");
    expect_cover_untouched();
}

TEST_F(ImportBadInput, ReadOnlyLibraryFolder) {
    fs::permissions(base / "BOXART", fs::perms::owner_write, fs::perm_options::remove);
    test::ScopedUnprivileged unprivileged;
    if (!unprivileged.ok()) GTEST_SKIP() << "cannot switch to an unprivileged user";
    const FileActionResult result = import_cover(picked);
    EXPECT_FALSE(result.succeeded);
    EXPECT_EQ(result.message,
              "The selected file could not be copied into Zelvik: permission denied.");
    expect_cover_untouched();
}

TEST_F(ImportBadInput, ReadOnlyInstalledFile) {
    // Marked read-only by its owner: kept for every user, root included.
    fs::permissions(cover,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const FileActionResult result = import_cover(picked);
    EXPECT_FALSE(result.succeeded);
    EXPECT_EQ(result.message,
              "The selected file could not be copied into Zelvik: the file is read-only.");
    expect_cover_untouched();
}

TEST_F(ImportBadInput, PickedNameThatIsNotUtf8) {
    const fs::path odd = folder / "incoming" / "\xFF\xFE box.png";
    ASSERT_TRUE(test::write_file(odd, "odd picture"));
    const FileActionResult result = import_cover(odd);
    EXPECT_TRUE(result.succeeded) << result.message;
    EXPECT_EQ(test::read_file(cover), "odd picture");
}

}  // namespace
}  // namespace zelvik
