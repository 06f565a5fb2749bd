// SPDX-License-Identifier: Zlib
#include "libretro/retroarch_process.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

#include "libretro/retro_frontend.h"

// Builds a throwaway RetroArch installation, starts RetroArch in it as a child process, and then
// follows that child by polling its exit state and its log file. The setup object comes first,
// since the process takes its home, configuration and core paths from it. The process id and the
// stored exit status are the shared state: the waiting methods and the destructor all go through
// the same non-blocking check, which collects the child once. Commands reach the running program
// separately, as UDP datagrams on the loopback address.
extern char** environ;

namespace zelvik::test {
namespace {

const std::string kBenchFolder = ZELVIK_TEST_DATA "/bench/";

// Adds the double quotes around a configuration value; the path's own characters are copied
// unescaped.
std::string quoted(const std::filesystem::path& p) {
    std::string q = "\"";
    q += p.string();
    q += '"';
    return q;
}

}  // namespace

// The home path is derived from the temporary folder, so that member must stay declared before it.
// Directories are made before the copies because copy_file does not create them; a failed copy
// throws and ends the construction.
RetroArchSetup::RetroArchSetup(const std::vector<std::string>& extra)
    : home_(folder_.path() / "home") {
    namespace fs = std::filesystem;
    fs::create_directories(home_);
    fs::create_directories(folder_ / "cores");
    fs::create_directories(folder_ / "info");
    fs::create_directories(folder_ / "system");
    fs::create_directories(states());
    fs::copy_file(core_path(), core());
    fs::copy_file(ZELVIK_BUILD_DIR "/zelvik_libretro.info",
                  folder_ / "info" / "zelvik_libretro.info");
    fs::copy_file(kBenchFolder + "bios.bin", folder_ / "system" / "g7000.bin");
    std::string text =
        "video_driver = \"null\"\n"
        "input_driver = \"null\"\n"
        "audio_driver = \"null\"\n"
        "video_gpu_screenshot = \"false\"\n"
        "config_save_on_exit = \"false\"\n"
        "core_updater_buildbot_cores_url = \"\"\n"
        "core_updater_buildbot_assets_url = \"\"\n"
        "network_on_demand_thumbnails = \"false\"\n"
        "netplay_public_announce = \"false\"\n"
        "netplay_nat_traversal = \"false\"\n"
        "netplay_use_mitm_server = \"false\"\n"
        "cheevos_enable = \"false\"\n"
        "discord_allow = \"false\"\n"
        "savestate_auto_save = \"false\"\n"
        "savestate_auto_load = \"false\"\n"
        "savestate_thumbnail_enable = \"false\"\n"
        "sort_savestates_enable = \"false\"\n"
        "libretro_log_level = \"1\"\n"
        "quit_press_twice = \"false\"\n"
        "confirm_on_exit = \"false\"\n";
    text += "libretro_directory = " + quoted(folder_ / "cores") + "\n";
    text += "libretro_info_path = " + quoted(folder_ / "info") + "\n";
    text += "system_directory = " + quoted(folder_ / "system") + "\n";
    text += "savestate_directory = " + quoted(states()) + "\n";
    std::filesystem::create_directories(folder_ / "saves");
    text += "savefile_directory = " + quoted(folder_ / "saves") + "\n";
    text += "screenshot_directory = " + quoted(folder_.path()) + "\n";
    // Each extra line gets its newline here, so callers pass it without one.
    for (const std::string& line : extra) text += line + "\n";
    write_file(config(), text);
}

RetroArchProcess::RetroArchProcess(const RetroArchSetup& setup,
                                   const std::vector<std::string>& args, const std::string& content,
                                   const std::filesystem::path& log)
    : log_(log) {
    std::vector<std::string> argv = {"retroarch", "-v", "--config=" + setup.config().string(), "-L",
                                     setup.core().string()};
    argv.insert(argv.end(), args.begin(), args.end());
    argv.push_back(content);
    // These pointers refer to the strings' own buffers, so argv must not be changed from here
    // until the spawn. The null pointer marks the end of the list.
    std::vector<char*> c_argv;
    for (std::string& a : argv) c_argv.push_back(a.data());
    c_argv.push_back(nullptr);

    // The test's environment, with RetroArch's home in the temporary folder.
    std::vector<std::string> env = {"HOME=" + setup.home().string(), "DBUS_FATAL_WARNINGS=0",
                                    "XDG_CONFIG_HOME=" + (setup.home() / ".config").string()};
#ifdef ZELVIK_SANITIZER_RUNTIMES
    // The core is built with the sanitizers; RetroArch is not, so their runtimes come first.
    env.push_back("LD_PRELOAD=" ZELVIK_SANITIZER_RUNTIMES);
    env.push_back("ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0");
#endif
    // Inherited values of the variables controlled here are dropped, so that the child does not
    // get two entries for one name. The equals sign is part of the match: HOMEPAGE=x would be
    // kept.
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("HOME=", 0) == 0 || entry.rfind("LD_PRELOAD=", 0) == 0 ||
            entry.rfind("ASAN_OPTIONS=", 0) == 0 || entry.rfind("XDG_CONFIG_HOME=", 0) == 0) {
            continue;
        }
        env.push_back(entry);
    }
    std::vector<char*> c_env;
    for (std::string& e : env) c_env.push_back(e.data());
    c_env.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The order matters: descriptor 1 is opened on the emptied log first, then duplicated to 2, so
    // both streams share one file position and do not overwrite each other.
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // Searches PATH for the program. On failure the id is set back to -1, which makes started()
    // and running() false and keeps the destructor from signalling anything.
    if (posix_spawnp(&pid_, "retroarch", &actions, nullptr, c_argv.data(), c_env.data()) != 0) {
        pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
}

// After the kill, the blocking waitpid collects the child so that no zombie remains.
RetroArchProcess::~RetroArchProcess() {
    if (pid_ > 0 && running()) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

// Polls without blocking and stores the exit status once the child has ended: exit(3) gives 3,
// death by SIGKILL gives 128 + 9 = 137. A stored status stops further waitpid calls, as the system
// may reuse a collected id.
bool RetroArchProcess::running() {
    if (pid_ <= 0 || status_ != -1) return false;
    int status = 0;
    const pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == 0) return true;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return false;
}

int RetroArchProcess::wait(std::chrono::seconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (running()) {
        if (std::chrono::steady_clock::now() > end) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            // Clearing the id keeps the destructor from killing or waiting for this process again.
            status_ = -1;
            pid_ = -1;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return status_;
}

// Searches the whole log each time, so text written before the call also matches.
bool RetroArchProcess::wait_for_log(const std::string& text, std::chrono::seconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (std::chrono::steady_clock::now() < end) {
        if (log().find(text) != std::string::npos) return true;
        // The log is read again because the child may have written the text between the first read
        // and its exit.
        if (!running()) return log().find(text) != std::string::npos;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

std::string RetroArchProcess::log() const {
    return read_file(log_);
}

// Process id 45000 with offset 1 gives 20000 + 5000 + 1 = 25001; the remainder keeps the base
// between 20000 and 39999.
int test_port(int offset) {
    return 20000 + static_cast<int>(getpid() % 20000) + offset;
}

// An empty result can mean no socket, no reply in time, or that no reply was wanted.
std::string send_command(int port, const std::string& command, bool want_reply,
                         std::chrono::milliseconds deadline) {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) return {};
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    sendto(fd, command.data(), command.size(), 0, reinterpret_cast<const sockaddr*>(&to),
           sizeof to);
    std::string reply;
    if (want_reply) {
        pollfd p{fd, POLLIN, 0};
        // Bounds the wait, since recv alone would block for good if no datagram came.
        if (poll(&p, 1, static_cast<int>(deadline.count())) > 0) {
            char buffer[8192];
            const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
            if (n > 0) reply.assign(buffer, static_cast<size_t>(n));
        }
    }
    close(fd);
    return reply;
}

}  // namespace zelvik::test
