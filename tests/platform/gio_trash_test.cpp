// SPDX-License-Identifier: Zlib
// The GIO trash on real files. GLib reads the home and data folders once per process, so the
// move runs in a fresh copy of the test program (started by the death-test machinery) whose
// HOME and XDG_DATA_HOME lie in a temporary folder; the trash it fills is checked from here.
#include "platform/gio_trash.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "support/temp_folder.h"

namespace zelvik {
namespace {

// Sets an environment variable for the life of the object, then restores it.
class ScopedEnvironment {
  public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(GioTrash, MovesARealFileIntoTheUsersTrash) {
    // In the fresh copy the test starts again from here: it only moves the file and reports.
    if (const char* file_to_move = std::getenv("ZELVIK_TEST_TRASH_FILE")) {
        std::exit(GioTrash().move_to_trash(file_to_move) ? 0 : 1);
    }
    test::TempFolder temp;
    const std::filesystem::path data = temp / "data";
    const std::string name =
        "Spiel \xC3\xBC"
        "ber #1.bin";
    const std::filesystem::path file = temp / "ROMS" / name;
    ASSERT_TRUE(test::write_file(file, "cartridge"));
    std::filesystem::create_directories(data);

    {
        ScopedEnvironment home("HOME", temp.path().string());
        ScopedEnvironment data_home("XDG_DATA_HOME", data.string());
        ScopedEnvironment file_to_move("ZELVIK_TEST_TRASH_FILE", file.string());
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EXPECT_EXIT(std::exit(2), testing::ExitedWithCode(0), "");
    }

    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(test::read_file(data / "Trash" / "files" / name), "cartridge");
    const std::string info = test::read_file(data / "Trash" / "info" / (name + ".trashinfo"));
    EXPECT_NE(info.find("[Trash Info]"), std::string::npos) << info;
    EXPECT_NE(info.find("Path="), std::string::npos) << info;
}

TEST(GioTrash, NothingToMoveIsAFailure) {
    test::TempFolder temp;
    GioTrash trash;
    EXPECT_FALSE(trash.move_to_trash({}));
    EXPECT_FALSE(trash.move_to_trash(temp / "missing.bin"));
}

}  // namespace
}  // namespace zelvik
