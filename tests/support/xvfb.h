// SPDX-License-Identifier: Zlib
// A private X server (Xvfb) for tests of real windows, and shell scripts (xdotool) that run
// beside the test while it waits in a window's loop. Both end when the test process ends.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace zelvik::test {

// The full path of an executable found on PATH, or empty.
std::string find_program(const std::string& name);

class XvfbServer {
  public:
    // Starts Xvfb on a display number that is free; ok() is false when Xvfb is not installed
    // or has not started within a few seconds.
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool ok() const { return !display_.empty(); }
    // ":NN"
    const std::string& display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

// `sh -c script` started at once, with `environment` entries ("NAME=value") added to the
// test's own environment. Give every command in the script a time limit.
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
