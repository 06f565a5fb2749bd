// SPDX-License-Identifier: Zlib
// Crash-safe file replacement on real files: content, refusals that keep the old file, a
// full disk, and the removal of temporary files a crash left behind.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <string>
#include <vector>

#include "library/atomic_write.h"
#include "library/file_tests.h"
#include "support/small_disk.h"
#include "support/temp_folder.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::path& path : list_folder(folder)) names.push_back(path.filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The id of a process that has ended (and been reaped), so no writer has it any more.
long ended_process_id() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

TEST(AtomicWrite, CreatesAndReplacesWithNothingElseLeft) {
    test::TempFolder folder;
    const fs::path target = folder / "zelvik.cfg";
    const std::string with_zero("a\0b\n", 4);
    ASSERT_TRUE(write_file_atomically(target, "first\n").ok);
    EXPECT_EQ(test::read_file(target), "first\n");
    ASSERT_TRUE(write_file_atomically(target, with_zero).ok);
    EXPECT_EQ(test::read_file(target), with_zero);
    ASSERT_TRUE(write_file_atomically(target, "").ok);
    EXPECT_EQ(test::read_file(target), "");
    EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"zelvik.cfg"});
}

TEST(AtomicWrite, KeepsTheModeOfTheFileItReplacesAndFollowsLinks) {
    test::TempFolder folder;
    const fs::path real = folder / "real.cfg";
    ASSERT_TRUE(test::write_file(real, "old"));
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(real, folder / "link.cfg");

    ASSERT_TRUE(write_file_atomically(folder / "link.cfg", "new").ok);
    EXPECT_TRUE(fs::is_symlink(folder / "link.cfg"));
    EXPECT_EQ(test::read_file(real), "new");
    EXPECT_EQ(fs::status(real).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST(AtomicWrite, RefusalsKeepTheOldFileAndLeaveNoTemporaryFile) {
    test::TempFolder folder;
    const fs::path read_only = folder / "locked.cfg";
    ASSERT_TRUE(test::write_file(read_only, "keep me"));
    fs::permissions(read_only, fs::perms::owner_read | fs::perms::group_read);
    fs::create_directory(folder / "a folder");

    struct Case {
        fs::path target;
        const char* error;
    };
    const Case cases[] = {
        {read_only, "the file is read-only"},
        {folder / "missing" / "x.cfg", "the folder is missing"},
        {folder / "a folder", "something other than a file has its name"},
    };
    for (const Case& c : cases) {
        const FileWriteResult result = write_file_atomically(c.target, "new content");
        EXPECT_FALSE(result.ok) << c.target;
        EXPECT_EQ(result.error, c.error) << c.target;
    }
    EXPECT_EQ(test::read_file(read_only), "keep me");
    EXPECT_EQ(names_in(folder.path()), (std::vector<std::string>{"a folder", "locked.cfg"}));
}

TEST(AtomicWrite, CopiesFilesAsTheyAre) {
    test::TempFolder folder;
    std::string bytes(200000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    ASSERT_TRUE(test::write_file(folder / "source.bin", bytes));
    ASSERT_TRUE(test::write_file(folder / "dest.bin", "old"));

    ASSERT_TRUE(copy_file_atomically(folder / "source.bin", folder / "dest.bin").ok);
    EXPECT_EQ(test::read_file(folder / "dest.bin"), bytes);

    const FileWriteResult missing = copy_file_atomically(folder / "none.bin", folder / "dest.bin");
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.error, "the source file is missing");
    EXPECT_EQ(test::read_file(folder / "dest.bin"), bytes);
}

TEST(AtomicWrite, FullDiskKeepsTheOldFile) {
    test::TempFolder folder;
    test::SmallDisk disk(folder / "disk", 64 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.reason();
    const fs::path target = disk.path() / "zelvik.cfg";
    ASSERT_TRUE(write_file_atomically(target, "old settings\n").ok);
    ASSERT_TRUE(test::write_file(folder / "big.bin", std::string(32 * 1024, 'x')));
    disk.fill();

    const FileWriteResult written = write_file_atomically(target, "new settings\n");
    EXPECT_FALSE(written.ok);
    EXPECT_EQ(written.error, "the disk is full");
    const FileWriteResult copied = copy_file_atomically(folder / "big.bin", target);
    EXPECT_FALSE(copied.ok);
    EXPECT_EQ(copied.error, "the disk is full");
    EXPECT_EQ(test::read_file(target), "old settings\n");

    disk.make_room();
    EXPECT_EQ(names_in(disk.path()), std::vector<std::string>{"zelvik.cfg"});
    EXPECT_TRUE(write_file_atomically(target, "new settings\n").ok);
}

TEST(AtomicWrite, StartupCleanupRemovesOnlyLeftoversOfEndedWriters) {
    test::TempFolder folder;
    const std::string ended = std::to_string(ended_process_id());
    const std::string running = std::to_string(getppid());
    const std::string self = std::to_string(getpid());
    const std::vector<std::string> leftovers = {
        ".zelvik.cfg." + ended + "-0.zelvik-tmp", ".vp_17.bin." + ended + "-12.zelvik-tmp",
        ".zelvik.cfg." + self + "-3.zelvik-tmp",  // an earlier process with our id
    };
    const std::vector<std::string> kept = {
        ".zelvik.cfg." + running + "-0.zelvik-tmp",  // another copy still writing
        "zelvik.cfg." + ended + "-0.zelvik-tmp",     // user files that only look alike
        ".zelvik.cfg.zelvik-tmp",
        ".notes.12x-1.zelvik-tmp",
        ".notes." + ended + "-.zelvik-tmp",
        "zelvik.cfg",
    };
    for (const std::string& name : leftovers) ASSERT_TRUE(test::write_file(folder / name, "x"));
    for (const std::string& name : kept) ASSERT_TRUE(test::write_file(folder / name, "x"));
    fs::create_directory(folder / ("." + ended + "." + ended + "-1.zelvik-tmp"));

    EXPECT_EQ(remove_stale_temporary_files(folder.path()), leftovers.size());
    for (const std::string& name : leftovers) EXPECT_FALSE(fs::exists(folder / name)) << name;
    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(folder / name)) << name;
    EXPECT_EQ(remove_stale_temporary_files(folder / "no such folder"), 0u);
}

// A file name of 255 bytes, the longest most file systems allow, ending in `tail`.
std::string longest_name(const std::string& tail) {
    return std::string(255 - tail.size(), 'n') + tail;
}

// The temporary name has a short form whatever the target's length, so a target of any legal
// name can be written, and the startup clean-up finds what a writer killed mid-write left.
TEST(AtomicWrite, LongestNamesAreWrittenAndTheirLeftoversFound) {
    test::TempFolder folder;
    const fs::path target = folder / longest_name(".bin");
    const FileWriteResult written = write_file_atomically(target, "rom");
    ASSERT_TRUE(written.ok) << written.error;
    EXPECT_EQ(test::read_file(target), "rom");
    const fs::path copy = folder / longest_name(".png");
    const FileWriteResult copied = copy_file_atomically(target, copy);
    ASSERT_TRUE(copied.ok) << copied.error;
    EXPECT_EQ(names_in(folder.path()).size(), 2u);

    // A writer killed in the middle of its write: the system ends it at the file size limit.
    const fs::path state = folder / longest_name(".resume.state");
    const pid_t child = fork();
    if (child == 0) {
        const rlimit no_core{0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
        const rlimit small{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &small);
        write_file_atomically(state, std::string(65536, 's'));
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    EXPECT_FALSE(fs::exists(state));
    std::vector<std::string> leftovers;
    for (const std::string& name : names_in(folder.path())) {
        if (is_temporary_write_name(name)) leftovers.push_back(name);
    }
    ASSERT_EQ(leftovers.size(), 1u);
    EXPECT_LE(leftovers[0].size(), 64u) << leftovers[0];
    EXPECT_EQ(remove_stale_temporary_files(folder.path()), 1u);
    EXPECT_EQ(names_in(folder.path()).size(), 2u);
}

}  // namespace
}  // namespace zelvik
