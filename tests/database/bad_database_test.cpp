// SPDX-License-Identifier: Zlib
// The game database on bad input: a file cut short, a file locked by another process while the
// program writes, a program folder that cannot be written, a database the user may not read,
// and texts of 1 MiB in every place a text is stored. Every operation reports what went wrong,
// none crashes, and nothing already stored is lost.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "database/game_database.h"
#include "database/sqlite_handles.h"
#include "database_fixture.h"
#include "support/unprivileged.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

class BadDatabase : public test::DatabaseFixture {
  protected:
    // A database with one stored game (favourite, plays, an edited title) and the pages.
    void create_stored_game() {
        write_gamelist("vp_01.bin One  A note\n");
        std::vector<GameEntry> library{scanned_game("vp_01.bin", 1)};
        ASSERT_TRUE(database.sync_library(library).gamelist_imported);
        ASSERT_TRUE(database.ensure_project_pages());
        ASSERT_TRUE(database.set_favorite("vp_01.bin", true));
        ASSERT_TRUE(database.record_play("vp_01.bin", 1000));
        library[0].title = "Edited";
        ASSERT_TRUE(database.save_metadata(library[0]));
    }

    std::string stored_game() const {
        return value("SELECT user_title||'|'||favorite||'|'||play_count FROM games;");
    }
};

TEST_F(BadDatabase, TruncatedFileIsReportedAndNotMadeWorse) {
    // Enough rows that the table lies beyond the first pages of the file.
    std::string list;
    for (int i = 1; i <= 60; ++i) {
        list += "vp_" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".bin Title " +
                std::string(400, 'x') + "\n";
    }
    write_gamelist(list);
    std::vector<GameEntry> library{scanned_game("vp_01.bin", 1)};
    ASSERT_TRUE(database.sync_library(library).gamelist_imported);
    const std::uintmax_t size = fs::file_size(db_file());
    ASSERT_GT(size, 8192u);
    fs::resize_file(db_file(), 8192);
    const std::string cut = test::read_file(db_file());

    testing::internal::CaptureStdout();
    std::vector<GameEntry> again{scanned_game("vp_01.bin", 1)};
    const LibrarySyncResult result = database.sync_library(again);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(result.message, "Database schema error: database disk image is malformed");
    EXPECT_FALSE(result.gamelist_imported);
    EXPECT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].title, "vp_01") << "no row of a damaged file applies";

    EXPECT_FALSE(database.set_favorite("vp_01.bin", true));
    EXPECT_FALSE(database.record_play("vp_01.bin", 5));
    EXPECT_FALSE(database.save_metadata(again[0]));
    EXPECT_EQ(test::read_file(db_file()), cut) << "the damaged file is left for repair";
}

// A child process that holds the write lock of the database until told to let go.
class LockHolder {
  public:
    explicit LockHolder(const fs::path& file) {
        if (pipe(ready) != 0 || pipe(release) != 0) return;
        child = fork();
        if (child != 0) return;
        int status = 1;
        {
            const SqliteApi api = load_sqlite();
            const SqliteConnection connection(api, file);
            if (connection.exec("BEGIN IMMEDIATE TRANSACTION;")) {
                const char yes = 'y';
                if (write(ready[1], &yes, 1) == 1) {
                    char go = 0;
                    (void)read(release[0], &go, 1);
                    status = connection.exec("ROLLBACK;") ? 0 : 1;
                }
            }
        }
        _exit(status);
    }

    // Waits until the child holds the lock.
    bool holding() {
        char yes = 0;
        return child > 0 && read(ready[0], &yes, 1) == 1 && yes == 'y';
    }

    // Lets go of the lock; true when the child ended cleanly.
    bool let_go() {
        const char go = 'g';
        if (write(release[1], &go, 1) != 1) return false;
        int status = 0;
        return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    ~LockHolder() {
        for (int fd : {ready[0], ready[1], release[0], release[1]}) {
            if (fd >= 0) close(fd);
        }
        if (child > 0) waitpid(child, nullptr, 0);
    }

  private:
    int ready[2] = {-1, -1};
    int release[2] = {-1, -1};
    pid_t child = -1;
};

TEST_F(BadDatabase, LockedByAnotherProcessDuringAWrite) {
    create_stored_game();
    const std::string before = stored_game();
    ASSERT_EQ(before, "Edited|1|1");

    {
        LockHolder other(db_file());
        ASSERT_TRUE(other.holding());
        GameEntry game = scanned_game("vp_01.bin", 1);
        game.title = "While locked";
        EXPECT_FALSE(database.set_favorite("vp_01.bin", false));
        EXPECT_FALSE(database.record_play("vp_01.bin", 2000));
        EXPECT_FALSE(database.save_metadata(game));
        EXPECT_FALSE(database.save_project_page({"about", "About", "While locked", 0}));
        // Reading still works while another process writes.
        std::vector<GameEntry> library{scanned_game("vp_01.bin", 1)};
        const LibrarySyncResult result = database.sync_library(library);
        EXPECT_EQ(result.message, "Could not begin database import: database is locked");
        EXPECT_EQ(database.load_project_pages().size(), 6u);
        ASSERT_TRUE(other.let_go());
    }

    EXPECT_EQ(stored_game(), before);
    EXPECT_TRUE(database.set_favorite("vp_01.bin", false));
    EXPECT_EQ(stored_game(), "Edited|0|1");
}

TEST_F(BadDatabase, ReadOnlyProgramFolderIsReportedAndKeepsWhatIsStored) {
    // No database yet: the folder cannot take one.
    test::open_to_everyone(folder.path());
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
    {
        test::ScopedUnprivileged unprivileged;
        if (!unprivileged.ok()) GTEST_SKIP() << "cannot switch to an unprivileged user";
        std::vector<GameEntry> library{scanned_game("vp_01.bin", 1)};
        EXPECT_EQ(database.sync_library(library).message, "Could not open the game database.");
        EXPECT_FALSE(database.ensure_project_pages());
        EXPECT_FALSE(database.set_favorite("vp_01.bin", true));
        EXPECT_EQ(library[0].title, "vp_01");
    }
    EXPECT_FALSE(fs::exists(root / "GAMEDATA"));

    // A database made earlier, in a folder that has become read-only since.
    fs::permissions(folder.path(), fs::perms::owner_all, fs::perm_options::add);
    create_stored_game();
    const std::string before = stored_game();
    for (const fs::path& path : {root, root / "GAMEDATA"}) test::open_to_everyone(path);
    fs::permissions(db_file(), fs::perms::owner_read | fs::perms::others_read);
    for (const fs::path& path : {root, root / "GAMEDATA"}) {
        fs::permissions(path, fs::perms::owner_write, fs::perm_options::remove);
    }
    {
        test::ScopedUnprivileged unprivileged;
        std::vector<GameEntry> library{scanned_game("vp_01.bin", 1)};
        const LibrarySyncResult result = database.sync_library(library);
        EXPECT_EQ(result.message, "Database schema error: attempt to write a readonly database");
        EXPECT_FALSE(database.set_favorite("vp_01.bin", false));
        EXPECT_FALSE(database.record_play("vp_01.bin", 3000));
        EXPECT_FALSE(database.save_project_page({"about", "About", "x", 0}));
    }
    for (const fs::path& path : {root, root / "GAMEDATA"}) {
        fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
    }
    EXPECT_EQ(stored_game(), before);
}

TEST_F(BadDatabase, UnreadableDatabaseIsReported) {
    create_stored_game();
    test::open_to_everyone(root);
    test::open_to_everyone(root / "GAMEDATA");
    fs::permissions(db_file(), fs::perms::none);
    test::ScopedUnprivileged unprivileged;
    if (!unprivileged.ok()) GTEST_SKIP() << "cannot switch to an unprivileged user";
    std::vector<GameEntry> library{scanned_game("vp_01.bin", 1)};
    EXPECT_EQ(database.sync_library(library).message, "Could not open the game database.");
    EXPECT_EQ(library[0].title, "vp_01");
    EXPECT_TRUE(database.load_project_pages().empty());
    EXPECT_FALSE(database.set_favorite("vp_01.bin", false));
}

TEST_F(BadDatabase, TextsOfOneMebibyteAreStoredWhole) {
    const std::string title(1 << 20, 'T');
    const std::string note(1 << 20, 'n');
    write_gamelist("vp_01.bin " + title + "  " + note + "\n");
    std::vector<GameEntry> library{scanned_game("vp_01.bin", 1)};
    ASSERT_TRUE(database.sync_library(library).gamelist_imported);
    EXPECT_EQ(library[0].title, title);
    EXPECT_EQ(library[0].description, note);

    GameEntry& game = library[0];
    game.title = std::string(1 << 20, 'u');
    game.trivia = std::string(1 << 20, '\xFF');  // not UTF-8 either
    game.description = std::string(1 << 20, 'd') + "\n" + std::string(1 << 20, 'e');
    ASSERT_TRUE(database.save_metadata(game));
    std::vector<GameEntry> again{scanned_game("vp_01.bin", 1)};
    ASSERT_TRUE(database.sync_library(again).gamelist_imported);
    EXPECT_EQ(again[0].title, game.title);
    EXPECT_EQ(again[0].trivia, game.trivia);
    EXPECT_EQ(again[0].description, game.description);

    ASSERT_TRUE(database.ensure_project_pages());
    const ProjectPage page{"credits", std::string(1 << 20, 'c'), std::string(1 << 20, 'p'), 1};
    ASSERT_TRUE(database.save_project_page(page));
    const std::vector<ProjectPage> pages = database.load_project_pages();
    ASSERT_EQ(pages.size(), 6u);
    EXPECT_EQ(pages[1].title, page.title);
    EXPECT_EQ(pages[1].content, page.content);
}

}  // namespace
}  // namespace zelvik
