// SPDX-License-Identifier: Zlib
// Debian's RetroArch run by the tests without a person: its own home folder and configuration
// in a temporary folder (null drivers unless told otherwise, every online feature off, only
// 127.0.0.1), the core and its info file where RetroArch looks for them, the test BIOS in the
// system folder. Runs are bounded in frames and in time; waits are for log lines and files,
// with generous deadlines, never for a guessed time.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace zelvik::test {

class RetroArchSetup {
  public:
    // `extra` lines are appended to the configuration.
    explicit RetroArchSetup(const std::vector<std::string>& extra = {});

    const std::filesystem::path& home() const { return home_; }
    std::filesystem::path config() const { return home_ / "retroarch-test.cfg"; }
    std::filesystem::path core() const { return folder_.path() / "cores" / "zelvik_libretro.so"; }
    std::filesystem::path states() const { return folder_.path() / "states"; }
    std::filesystem::path operator/(const std::string& name) const { return folder_ / name; }

  private:
    TempFolder folder_;
    std::filesystem::path home_;
};

// A running RetroArch; killed on destruction if it is still running.
class RetroArchProcess {
  public:
    // Starts `retroarch -v --config=... -L core <args> <content>`, its output in `log`.
    RetroArchProcess(const RetroArchSetup& setup, const std::vector<std::string>& args,
                     const std::string& content, const std::filesystem::path& log);
    ~RetroArchProcess();
    RetroArchProcess(const RetroArchProcess&) = delete;
    RetroArchProcess& operator=(const RetroArchProcess&) = delete;

    bool started() const { return pid_ > 0; }
    // Waits for the exit; the exit status, or -1 after killing it at the deadline.
    int wait(std::chrono::seconds deadline);
    bool running();
    // Waits until the log holds `text`; false at the deadline or when the program ended first
    // without writing it.
    bool wait_for_log(const std::string& text, std::chrono::seconds deadline);
    std::string log() const;

  private:
    pid_t pid_ = -1;
    int status_ = -1;
    std::filesystem::path log_;
};

// A UDP port for this test process, from its process id, so parallel test runs do not meet.
int test_port(int offset);

// Sends a command to RetroArch's command interface on 127.0.0.1 and returns its reply (empty
// when it sends none within `deadline`).
std::string send_command(int port, const std::string& command, bool want_reply,
                         std::chrono::milliseconds deadline = std::chrono::milliseconds(5000));

// How long a RetroArch run may take at most, on a machine under load.
inline constexpr std::chrono::seconds kRetroArchDeadline{120};

}  // namespace zelvik::test
