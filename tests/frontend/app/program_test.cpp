// SPDX-License-Identifier: Zlib
// The real program, copied into an empty folder and run on SDL's offscreen driver.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "support/temp_folder.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

// Waits for the child up to the deadline; kills it after that. Returns the wait status.
int wait_with_deadline(pid_t child, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(child, &status, WNOHANG) == child) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    ADD_FAILURE() << "the program did not end in time";
    return status;
}

TEST(Program, StartsInAnEmptyFolderWritesDefaultsAndEndsWithZero) {
    test::TempFolder folder;
    const fs::path program = folder / "zelvik";
    fs::copy_file(fs::path(ZELVIK_BUILD_DIR) / "zelvik", program);
    const fs::path log = folder / "log.txt";

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FILE* out = freopen(log.c_str(), "w", stdout);
        (void)out;
        setenv("SDL_VIDEO_DRIVER", "offscreen", 1);
        setenv("SDL_AUDIO_DRIVER", "dummy", 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }

    // The program logs its first frame once its loop runs, where SDL turns SIGTERM into a quit
    // event, like closing the window.
    const fs::path config = folder / "zelvik.cfg";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (test::read_file(log).find("Zelvik: first frame shown (") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Full screen on the offscreen driver: its one display of 1024 x 768.
    EXPECT_NE(test::read_file(log).find("Zelvik: first frame shown (1024 x 768 pixels).\n"),
              std::string::npos)
        << test::read_file(log);
    kill(child, SIGTERM);
    const int status = wait_with_deadline(child, std::chrono::seconds(30));

    ASSERT_TRUE(WIFEXITED(status)) << test::read_file(log);
    EXPECT_EQ(WEXITSTATUS(status), 0) << test::read_file(log);
    EXPECT_EQ(test::read_file(config),
              "# Zelvik configuration\n# Values: true/false, auto/pal/ntsc\n\n"
              "start_fullscreen = true\nregion_mode = auto\nbios_file = g7000.bin\n"
              "scanlines = false\npicture = smooth\n");
    EXPECT_NE(test::read_file(log).find("Zelvik: fullscreen changed live: ON.\n"),
              std::string::npos)
        << test::read_file(log);
    // The folders a user fills, and the README.txt that says what goes where.
    for (const char* name : {"ROMS", "BIOS", "BOXART", "MANUALS", "SCREENSHOTS", "METADATA"}) {
        EXPECT_TRUE(fs::is_directory(folder / name)) << name;
    }
    EXPECT_NE(test::read_file(folder / "README.txt")
                  .find("No BIOS or cartridge image comes with Zelvik: bring your own."),
              std::string::npos);
}

// Without a display (no X11 or Wayland server to reach) the program cannot open its window:
// it says so on stderr, in one line with SDL's reason, and ends with 1.
TEST(Program, WithoutADisplayTheStartSaysWhyOnStderrAndEndsWithOne) {
    test::TempFolder folder;
    const fs::path program = folder / "zelvik";
    fs::copy_file(fs::path(ZELVIK_BUILD_DIR) / "zelvik", program);
    const fs::path errors = folder / "stderr.txt";

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FILE* err = freopen(errors.c_str(), "w", stderr);
        (void)err;
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        // The desktop drivers only: the offscreen one of the tests needs no display.
        setenv("SDL_VIDEO_DRIVER", "x11,wayland", 1);
        setenv("SDL_AUDIO_DRIVER", "dummy", 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    const int status = wait_with_deadline(child, std::chrono::seconds(30));

    const std::string text = test::read_file(errors);
    ASSERT_TRUE(WIFEXITED(status)) << text;
    EXPECT_EQ(WEXITSTATUS(status), 1) << text;
    const std::string prefix = "Zelvik: cannot open a window: ";
    const std::size_t at = text.find(prefix);
    ASSERT_NE(at, std::string::npos) << text;
    const std::size_t end = text.find('\n', at);
    ASSERT_NE(end, std::string::npos) << text;
    EXPECT_GT(end, at + prefix.size()) << "no reason given: " << text;  // SDL's reason follows
    EXPECT_FALSE(fs::exists(folder / "README.txt"));  // nothing started, nothing written
}

}  // namespace
}  // namespace zelvik
