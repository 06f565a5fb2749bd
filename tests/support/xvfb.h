// SPDX-License-Identifier: Zlib
// A private X server (Xvfb) for tests of real windows and GTK dialogs, and shell scripts
// (xdotool) run on it, either to the end or beside a test that waits in a window's loop.
// Everything started here ends when the test process ends.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace zelvik::test {

class Xvfb {
  public:
    // Starts Xvfb on a display number that is free (Xvfb picks it itself, so tests running at
    // the same time never share one) and waits until it answers (60 s at most). available()
    // is false when Xvfb is missing or did not come up.
    Xvfb();
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    bool available() const { return pid_ > 0; }
    // ":NN"
    const std::string& display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

// Runs a shell command with DISPLAY set; returns its standard output (trailing line ends
// removed). The command is killed after timeout_seconds.
std::string run_on_display(const std::string& display, const std::string& command,
                           int timeout_seconds = 10);

// The full path of an executable found on PATH, or empty.
std::string find_program(const std::string& name);

// `sh -c script` started at once, with `environment` entries ("NAME=value") added to the
// test's own environment, running while the test goes on. Give every command in the script a
// time limit.
class BackgroundScript {
  public:
    BackgroundScript(const std::string& script, const std::vector<std::string>& environment);
    ~BackgroundScript();
    BackgroundScript(const BackgroundScript&) = delete;
    BackgroundScript& operator=(const BackgroundScript&) = delete;

    // The script's exit status; -1 when it did not start or was still running after
    // timeout_ms and had to be killed.
    int wait(int timeout_ms);

  private:
    pid_t pid_ = -1;
    int status_ = -1;
};

}  // namespace zelvik::test
