// SPDX-License-Identifier: Zlib
// The core in Debian's RetroArch, without a person (retroarch_process.h): the picture it shows
// is zelvik-headless's frame, run-ahead is allowed and keeps the picture right, a state is saved
// and loaded through the command interface, and two RetroArch on 127.0.0.1 play a game over
// netplay without a desync.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "libretro/retroarch_process.h"
#include "libretro/test_programs.h"
#include "support/temp_folder.h"
#include "tools/headless_process.h"

namespace zelvik {
namespace {

using namespace std::chrono_literals;
using test::RetroArchProcess;
using test::RetroArchSetup;

const std::string kBenchFolder = ZELVIK_TEST_DATA "/bench/";

bool have_retroarch() {
    return std::system("command -v retroarch >/dev/null 2>&1") == 0;
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

class RetroArch : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!have_retroarch()) GTEST_SKIP() << "retroarch is not installed (scripts/install-deps)";
        const std::vector<uint8_t> image = test::cartridge_image(test::kInputEchoSource);
        ASSERT_TRUE(test::write_file(echo_game(), std::string(image.begin(), image.end())));
    }

    std::string echo_game() const { return (work / "echo.bin").string(); }

    // zelvik-headless's frame after `frames` frames of the echo program, as RGB bytes.
    std::string headless_frame(int frames) {
        const std::filesystem::path ppm = work / ("frame" + std::to_string(frames) + ".ppm");
        const test::HeadlessResult r = test::run_headless_program(
            "--bios " + test::shell_quote(kBenchFolder + "bios.bin") + " --rom " +
                test::shell_quote(echo_game()) + " --frames " + std::to_string(frames) +
                " --frame-out " + test::shell_quote(ppm.string()),
            work / "err.txt");
        EXPECT_EQ(r.status, 0) << r.err;
        const std::string bytes = test::read_file(ppm);
        const std::string header = "P6\n340 250\n255\n";
        return bytes.size() > header.size() ? bytes.substr(header.size()) : std::string();
    }

    // RetroArch's screenshot as RGB bytes (ImageMagick decodes the PNG).
    std::string screenshot_rgb(const std::filesystem::path& png) {
        const std::filesystem::path rgb = png.string() + ".rgb";
        const std::string command = "convert " + test::shell_quote(png.string()) + " -depth 8 " +
                                    test::shell_quote("rgb:" + rgb.string());
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return test::read_file(rgb);
    }

    // Runs RetroArch for `frames` frames of the echo program and returns its screenshot.
    std::string run_for_screenshot(RetroArchSetup& setup, int frames, std::string& log) {
        const std::filesystem::path shot = setup / "shot.png";
        RetroArchProcess ra(setup,
                            {"--max-frames=" + std::to_string(frames), "--max-frames-ss",
                             "--max-frames-ss-path=" + shot.string()},
                            echo_game(), setup / "retroarch.log");
        EXPECT_TRUE(ra.started());
        EXPECT_EQ(ra.wait(test::kRetroArchDeadline), 0) << ra.log();
        log = ra.log();
        return std::filesystem::exists(shot) ? screenshot_rgb(shot) : std::string();
    }

    test::TempFolder work;
};

TEST_F(RetroArch, ItsScreenshotIsZelvikHeadlessFrame) {
    RetroArchSetup setup;
    std::string log;
    const std::string shot = run_for_screenshot(setup, 90, log);
    ASSERT_EQ(shot.size(), 340u * 250 * 3) << log;
    // The echo program's picture changes with every frame, so only the same frame matches.
    EXPECT_TRUE(shot == headless_frame(90));
    EXPECT_FALSE(shot == headless_frame(89));
    EXPECT_NE(log.find("SET_MEMORY_MAPS"), std::string::npos);
}

// With two frames of run-ahead the picture shown is the one two frames ahead of the frames
// run, which is what the same input gives there.
TEST_F(RetroArch, RunAheadOfTwoFramesIsAllowedAndShowsTheRightPicture) {
    RetroArchSetup setup({"run_ahead_enabled = \"true\"", "run_ahead_frames = \"2\"",
                          "run_ahead_secondary_instance = \"false\"",
                          "run_ahead_hide_warnings = \"false\""});
    std::string log;
    const std::string shot = run_for_screenshot(setup, 90, log);
    EXPECT_EQ(log.find("Run-Ahead unavailable"), std::string::npos) << log;
    EXPECT_EQ(lower(log).find("deterministic"), std::string::npos) << log;
    ASSERT_EQ(shot.size(), 340u * 250 * 3) << log;
    EXPECT_TRUE(shot == headless_frame(92));
}

// SAVE_STATE and LOAD_STATE over UDP on 127.0.0.1; READ_CORE_MEMORY reads the RAM through the
// core's memory map, up to its last address (0x13F) and no further.
TEST_F(RetroArch, SavesAndLoadsAStateThroughTheCommandInterface) {
    const int port = test::test_port(0);
    RetroArchSetup setup({"network_cmd_enable = \"true\"",
                          "network_cmd_port = \"" + std::to_string(port) + "\"",
                          "vrr_runloop_enable = \"true\""});
    RetroArchProcess ra(setup, {"--max-frames=36000"}, echo_game(), setup / "retroarch.log");
    ASSERT_TRUE(ra.started());
    // Playing once the command interface answers.
    std::string status;
    const auto end = std::chrono::steady_clock::now() + test::kRetroArchDeadline;
    while (status.find("PLAYING") == std::string::npos && ra.running() &&
           std::chrono::steady_clock::now() < end) {
        status = test::send_command(port, "GET_STATUS", true, 500ms);
    }
    ASSERT_NE(status.find("PLAYING"), std::string::npos) << ra.log();

    std::istringstream internal(test::send_command(port, "READ_CORE_MEMORY 0 64", true));
    std::string word;
    int bytes = 0;
    internal >> word >> word;
    while (internal >> word) ++bytes;
    EXPECT_EQ(bytes, 64);
    EXPECT_EQ(test::send_command(port, "READ_CORE_MEMORY 13F 1", true).find("-1"),
              std::string::npos);
    EXPECT_NE(test::send_command(port, "READ_CORE_MEMORY 140 1", true).find("-1"),
              std::string::npos);

    test::send_command(port, "SAVE_STATE", false);
    EXPECT_TRUE(ra.wait_for_log("[State]: Saving state", test::kRetroArchDeadline)) << ra.log();
    test::send_command(port, "LOAD_STATE", false);
    EXPECT_TRUE(ra.wait_for_log("[State]: Loading state", test::kRetroArchDeadline)) << ra.log();
    EXPECT_TRUE(std::filesystem::exists(setup.states() / "echo.state"));
    EXPECT_EQ(lower(ra.log()).find("failed to load"), std::string::npos) << ra.log();
    // Still playing after the load.
    EXPECT_NE(test::send_command(port, "GET_STATUS", true).find("PLAYING"), std::string::npos);
    test::send_command(port, "QUIT", false);
    EXPECT_EQ(ra.wait(test::kRetroArchDeadline), 0) << ra.log();
}

// A host and a client on 127.0.0.1, paced to the console's frame rate: the client joins as
// player 2 and plays 300 frames while the host sends the state's CRC every 30th frame, and
// neither logs a desync or a failed state transfer. (RetroArch 1.14 mends a CRC that differs
// by sending the host's state again without a message, so the replay test of the core's own
// API is where a state that does not decide the future would show.)
TEST_F(RetroArch, NetplayOnLoopbackJoinsWithoutDesync) {
    const int netplay_port = test::test_port(1);
    const int command_port = test::test_port(2);
    const std::vector<std::string> paced = {"vrr_runloop_enable = \"true\"",
                                            "netplay_check_frames = \"30\""};
    RetroArchSetup host_setup({"vrr_runloop_enable = \"true\"", "netplay_check_frames = \"30\"",
                               "network_cmd_enable = \"true\"",
                               "network_cmd_port = \"" + std::to_string(command_port) + "\""});
    RetroArchSetup client_setup(paced);
    const std::string game = (kBenchFolder + "sound_busy.bin");
    RetroArchProcess host(
        host_setup,
        {"-H", "--port=" + std::to_string(netplay_port), "--check-frames=30", "--max-frames=36000"},
        game, host_setup / "host.log");
    ASSERT_TRUE(host.started());
    ASSERT_TRUE(host.wait_for_log("You have joined as player 1", test::kRetroArchDeadline))
        << host.log();
    RetroArchProcess client(
        client_setup,
        {"--connect=127.0.0.1", "--port=" + std::to_string(netplay_port), "--max-frames=300"}, game,
        client_setup / "client.log");
    ASSERT_TRUE(client.started());
    EXPECT_EQ(client.wait(test::kRetroArchDeadline), 0) << client.log();
    EXPECT_NE(client.log().find("You have joined as player 2"), std::string::npos) << client.log();
    EXPECT_NE(host.log().find("has joined as player 2"), std::string::npos) << host.log();
    test::send_command(command_port, "QUIT", false);
    host.wait(test::kRetroArchDeadline);
    for (const std::string& log : {host.log(), client.log()}) {
        for (const char* fault :
             {"desync", "crcs mismatch", "failed to receive netplay sync", "state load"}) {
            EXPECT_EQ(lower(log).find(fault), std::string::npos) << fault << "\n" << log;
        }
        EXPECT_EQ(log.find("Core does not support netplay"), std::string::npos) << log;
    }
}

}  // namespace
}  // namespace zelvik
