// SPDX-License-Identifier: Zlib
#include "support/xvfb.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace zelvik::test {

Xvfb::Xvfb() {
    if (access("/usr/bin/Xvfb", X_OK) != 0) return;
    for (int number = 90; number < 140; ++number) {
        // A lock file means the display is taken.
        if (std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock")) continue;
        const std::string display = ":" + std::to_string(number);
        const pid_t child = fork();
        if (child < 0) return;
        if (child == 0) {
            FILE* null_out = freopen("/dev/null", "w", stdout);
            FILE* null_err = freopen("/dev/null", "w", stderr);
            (void)null_out;
            (void)null_err;
            execl("/usr/bin/Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1600x1200x24",
                  "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child) break;  // died: try the next one
            if (std::filesystem::exists(socket)) {
                pid_ = child;
                display_ = display;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
}

Xvfb::~Xvfb() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

std::string run_on_display(const std::string& display, const std::string& command,
                           int timeout_seconds) {
    std::string quoted;  // the command inside single quotes, for sh -c
    for (char c : command) quoted += (c == '\'') ? std::string("'\\''") : std::string(1, c);
    const std::string full = "DISPLAY=" + display + " timeout -s KILL " +
                             std::to_string(timeout_seconds) + " sh -c '" + quoted + "'";
    std::string output;
    FILE* pipe = popen(full.c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    std::size_t count = 0;
    while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, count);
    pclose(pipe);
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
    return output;
}

}  // namespace zelvik::test
