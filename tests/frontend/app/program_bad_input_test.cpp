// SPDX-License-Identifier: Zlib
// The real program in a read-only program folder: it cannot write its settings or its
// database, yet it starts, says so in its log, and ends normally when asked to.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "support/temp_folder.h"
#include "support/unprivileged.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;
using std::chrono::steady_clock;

// Whether the process catches SIGTERM yet (SDL turns it into a quit event once started).
bool catches_sigterm(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "SigCgt:") {
            unsigned long long mask = 0;
            status >> std::hex >> mask;
            return (mask >> (SIGTERM - 1)) & 1;
        }
    }
    return false;
}

TEST(ProgramBadInput, ReadOnlyProgramFolderStartsAndSaysSo) {
    test::TempFolder folder;
    const fs::path program_dir = folder / "Zelvik";
    fs::create_directory(program_dir);
    const fs::path program = program_dir / "zelvik";
    fs::copy_file(fs::path(ZELVIK_BUILD_DIR) / "zelvik", program);
    const fs::path log = folder / "log.txt";
    test::open_to_everyone(folder.path());
    fs::permissions(program_dir, fs::perms::owner_read | fs::perms::owner_exec |
                                     fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    {
        // Without root this process may not write there either; as root the program runs as
        // nobody below.
        test::ScopedUnprivileged unprivileged;
        if (!unprivileged.ok()) GTEST_SKIP() << "cannot switch to an unprivileged user";
        std::FILE* probe = std::fopen((program_dir / "probe").c_str(), "w");
        const bool writable = probe != nullptr;
        if (probe) std::fclose(probe);
        ASSERT_FALSE(writable) << "the folder is still writable";
    }

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!std::freopen(log.c_str(), "w", stdout)) _exit(126);
        if (!test::become_unprivileged()) _exit(125);
        // The sanitizer helpers in the build folder may be unreadable for the unprivileged
        // user; the program's leaks are checked by the tests that run it as root.
        if (const char* asan = std::getenv("ASAN_OPTIONS")) {
            setenv("ASAN_OPTIONS", (std::string(asan) + ":detect_leaks=0").c_str(), 1);
        }
        unsetenv("LD_PRELOAD");
        unsetenv("LSAN_OPTIONS");
        setenv("SDL_VIDEO_DRIVER", "offscreen", 1);
        setenv("SDL_AUDIO_DRIVER", "dummy", 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }

    const auto deadline = steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    bool ended = false;
    while (!catches_sigterm(child) && steady_clock::now() < deadline) {
        if (waitpid(child, &status, WNOHANG) == child) {
            ended = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!ended) {
        kill(child, SIGTERM);
        while (steady_clock::now() < deadline && !ended) {
            ended = waitpid(child, &status, WNOHANG) == child;
            if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!ended) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            ADD_FAILURE() << "the program did not end in time";
        }
    }

    const std::string output = test::read_file(log);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    EXPECT_NE(output.find("Zelvik: could not write the settings file " +
                          (program_dir / "zelvik.cfg").string() +
                          " (permission denied); settings are kept for this run only.\n"),
              std::string::npos)
        << output;
    EXPECT_FALSE(fs::exists(program_dir / "zelvik.cfg"));
    EXPECT_FALSE(fs::exists(program_dir / "GAMEDATA"));
}

}  // namespace
}  // namespace zelvik
