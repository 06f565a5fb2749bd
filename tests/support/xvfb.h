// SPDX-License-Identifier: Zlib
// A private X server (Xvfb) for tests of real windows and GTK dialogs.
#pragma once

#include <sys/types.h>

#include <string>

namespace zelvik::test {

class Xvfb {
public:
    // Starts Xvfb on the first free display from :90 up and waits until it answers (10 s at
    // most). available() is false when Xvfb is missing or did not come up.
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

}  // namespace zelvik::test
