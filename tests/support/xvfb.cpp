// SPDX-License-Identifier: Zlib
// Xvfb is asked to pick a free display itself (-displayfd) and to write its number back once it
// accepts connections; the servers and scripts started here die with the test process
// (PR_SET_PDEATHSIG).
#include "support/xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace zelvik::test {
namespace {

// Waits for the child up to timeout_ms; kills its process group when it is still running.
int wait_or_kill(pid_t pid, int timeout_ms, bool own_group) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    int status = 0;
    while (true) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (done < 0) return -1;
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (own_group) kill(-pid, SIGKILL);
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

}  // namespace

std::string find_program(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const std::string candidate = folders.substr(start, end - start) + "/" + name;
        if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

Xvfb::Xvfb() {
    const std::string program = find_program("Xvfb");
    if (program.empty()) return;
    int pipe_fds[2];
    if (pipe2(pipe_fds, O_CLOEXEC) != 0) return;
    const int null_fd = open("/dev/null", O_RDWR | O_CLOEXEC);
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(127);
        dup2(pipe_fds[1], 3);  // dup2 clears close-on-exec on the copy
        if (null_fd >= 0) {
            dup2(null_fd, 1);
            dup2(null_fd, 2);
        }
        execl(program.c_str(), "Xvfb", "-displayfd", "3", "-screen", "0", "1600x1200x24",
              "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipe_fds[1]);
    if (null_fd >= 0) close(null_fd);
    if (pid_ < 0) {
        close(pipe_fds[0]);
        return;
    }
    // Xvfb writes the display number once it accepts connections.
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd poll_fd{pipe_fds[0], POLLIN, 0};
        if (poll(&poll_fd, 1, 200) <= 0) continue;
        char buffer[16];
        const ssize_t count = read(pipe_fds[0], buffer, sizeof buffer);
        if (count <= 0) break;
        number.append(buffer, static_cast<std::size_t>(count));
        if (number.find('\n') != std::string::npos) break;
    }
    close(pipe_fds[0]);
    const std::size_t line_end = number.find('\n');
    if (line_end == std::string::npos || line_end == 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
        return;
    }
    display_ = std::string(":").append(number, 0, line_end);
}

Xvfb::~Xvfb() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    wait_or_kill(pid_, 5000, false);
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

BackgroundScript::BackgroundScript(const std::string& script,
                                   const std::vector<std::string>& environment) {
    // Everything the child needs is prepared before fork: it may only exec afterwards.
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string key = text.substr(0, text.find('=') + 1);
        bool replaced = false;
        for (const std::string& extra : environment) {
            if (extra.compare(0, key.size(), key) == 0) replaced = true;
        }
        if (!replaced) entries.push_back(text);
    }
    entries.insert(entries.end(), environment.begin(), environment.end());
    std::vector<char*> envp;
    for (std::string& entry : entries) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string script_copy = script;
    char sh[] = "sh";
    char dash_c[] = "-c";
    char* argv[] = {sh, dash_c, script_copy.data(), nullptr};

    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(127);
        setpgid(0, 0);  // its own group, so that a kill reaches every command it started
        execve("/bin/sh", argv, envp.data());
        _exit(127);
    }
    if (pid_ > 0) setpgid(pid_, pid_);  // also here, so a kill right away finds the group
}

BackgroundScript::~BackgroundScript() {
    if (pid_ > 0) wait(0);
}

int BackgroundScript::wait(int timeout_ms) {
    if (pid_ <= 0) return status_;
    status_ = wait_or_kill(pid_, timeout_ms, true);
    pid_ = -1;
    return status_;
}

}  // namespace zelvik::test
