// SPDX-License-Identifier: Zlib
// The real program under measurement: its folder, its process and the probe's lines.
#include "bench/program_bench.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <vector>

#include "bench/library_fixture.h"

extern char** environ;

namespace zelvik::bench {
namespace {

namespace fs = std::filesystem;

int64_t now_ns() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void sleep_ms(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// A folder under the system's temporary folder, removed with everything in it.
class WorkFolder {
  public:
    explicit WorkFolder(const std::string& name) {
        std::error_code ec;
        path = fs::temp_directory_path(ec) / (name + "-" + std::to_string(getpid()));
        fs::remove_all(path, ec);
        fs::create_directories(path, ec);
    }
    ~WorkFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    fs::path path;
};

// A child process, ended (SIGTERM, then SIGKILL after 5 seconds) when it goes out of scope.
class Child {
  public:
    // Starts `argv` with the environment of this process plus `extra` ("NAME=value"), its
    // standard output sent to `output` and its errors to /dev/null.
    bool start(const std::vector<std::string>& argv, const std::vector<std::string>& extra,
               const std::string& output = "/dev/null") {
        std::vector<std::string> env_text;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            const std::string name = entry.substr(0, entry.find('='));
            bool replaced = false;
            for (const std::string& x : extra) {
                if (x.substr(0, x.find('=')) == name) replaced = true;
            }
            if (!replaced) env_text.push_back(entry);
        }
        env_text.insert(env_text.end(), extra.begin(), extra.end());
        std::vector<char*> env, args;
        for (std::string& e : env_text) env.push_back(e.data());
        env.push_back(nullptr);
        std::vector<std::string> argv_copy = argv;
        for (std::string& a : argv_copy) args.push_back(a.data());
        args.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int status = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env.data());
        posix_spawn_file_actions_destroy(&actions);
        if (status != 0) pid = -1;
        return pid > 0;
    }

    ~Child() { stop(); }

    void stop() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        for (int i = 0; i < 500; ++i) {
            if (waitpid(pid, nullptr, WNOHANG) == pid) {
                pid = -1;
                return;
            }
            sleep_ms(10);
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }

    pid_t pid = -1;
};

struct ProbeLine {
    char kind;  // 'P' presented frame, 'Q' audio queue look, 'R' renderer
    int64_t ns;
    int queued;
    std::string renderer;
};

std::vector<ProbeLine> read_probe(const fs::path& path) {
    std::vector<ProbeLine> lines;
    std::ifstream in(path);
    std::string text;
    while (std::getline(in, text)) {
        std::istringstream fields(text);
        ProbeLine line{0, 0, 0, {}};
        fields >> line.kind;
        if (line.kind == 'R') {
            fields >> line.renderer;
        } else {
            fields >> line.ns;
            if (line.kind == 'Q') fields >> line.queued;
        }
        if (fields && (line.kind == 'P' || line.kind == 'Q' || line.kind == 'R')) {
            lines.push_back(line);
        }
    }
    return lines;
}

// Waits up to `timeout_ms` for the first probe line of `kind` at or after `after_ns`;
// its time, or 0.
int64_t wait_for(const fs::path& probe, char kind, int64_t after_ns, int timeout_ms) {
    const int64_t limit = now_ns() + static_cast<int64_t>(timeout_ms) * 1000000;
    while (now_ns() < limit) {
        for (const ProbeLine& line : read_probe(probe)) {
            if (line.kind == kind && line.ns >= after_ns) return line.ns;
        }
        sleep_ms(1);
    }
    return 0;
}

bool read_image(const std::string& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    return in.good() || in.eof();
}

// The program copied into `folder`, so that its base folder is the fixture.
bool install_program(const std::string& program, const fs::path& folder, fs::path& copy) {
    std::error_code ec;
    copy = folder / "zelvik";
    fs::copy_file(program, copy, fs::copy_options::overwrite_existing, ec);
    if (ec)
        std::fprintf(stderr, "zelvik-bench: cannot copy %s: %s\n", program.c_str(),
                     ec.message().c_str());
    return !ec;
}

std::string absolute(const std::string& path) {
    std::error_code ec;
    const fs::path p = fs::absolute(path, ec);
    return ec ? path : p.string();
}

}  // namespace

BenchResult bench_startup(const BenchOptions& options, const std::string& command) {
    WorkFolder folder("zelvik-bench-startup");
    std::string error;
    fs::path program;
    if (!write_library_fixture(folder.path, fixture_cartridge(), fixture_bios(), error)) {
        std::fprintf(stderr, "zelvik-bench: %s\n", error.c_str());
        return BenchResult::kFailed;
    }
    if (!install_program(options.program, folder.path, program)) return BenchResult::kFailed;

    const fs::path probe = folder.path / "probe.txt";
    const std::vector<std::string> env = {"SDL_VIDEO_DRIVER=offscreen",
                                          "SDL_AUDIO_DRIVER=dummy",
                                          "SDL_RENDER_DRIVER=software",
                                          "SDL_FRAMEBUFFER_ACCELERATION=0",
                                          "LD_PRELOAD=" + absolute(options.probe),
                                          "ZELVIK_PROBE_OUT=" + probe.string()};

    // The first start builds the database; the following ones find it.
    Figure first, later;
    first.name = "start-up, new database";
    later.name = "start-up";
    first.unit = later.unit = "ms";
    first.budget = later.budget = 500;
    for (int run = 0; run < options.runs; ++run) {
        for (Figure* figure : {&first, &later}) {
            std::error_code ec;
            if (figure == &first) fs::remove(folder.path / "GAMEDATA" / "zelvik.db", ec);
            fs::remove(probe, ec);
            Child child;
            const int64_t start = now_ns();
            if (!child.start({program.string()}, env)) {
                std::fprintf(stderr, "zelvik-bench: cannot start %s\n", program.c_str());
                return BenchResult::kFailed;
            }
            const int64_t drawn = wait_for(probe, 'P', 0, 30000);
            if (drawn == 0) {
                std::fprintf(stderr, "zelvik-bench: %s drew no frame within 30 s\n",
                             program.c_str());
                return BenchResult::kFailed;
            }
            figure->runs.push_back(static_cast<double>(drawn - start) / 1e6);
        }
    }
    const std::string note = "from process start to the first presented frame; " +
                             std::to_string(kFixtureGames) + " games, " +
                             std::to_string(kFixtureGamelistLines) +
                             "-line Gamelist.txt, metadata, covers, manuals; software renderer";
    first.note = later.note = note;
    first.command = later.command = command;
    const bool first_met = print_figure(first);
    const bool later_met = print_figure(later);
    return first_met && later_met ? BenchResult::kMet : BenchResult::kMissed;
}

BenchResult bench_game(const BenchOptions& options, const std::string& command) {
    WorkFolder folder("zelvik-bench-game");
    std::vector<uint8_t> rom, bios;
    if (!read_image(options.rom, rom) || !read_image(options.bios, bios) || rom.empty() ||
        bios.empty()) {
        std::fprintf(stderr, "zelvik-bench: cannot read %s or %s\n", options.rom.c_str(),
                     options.bios.c_str());
        return BenchResult::kFailed;
    }
    std::error_code ec;
    fs::create_directories(folder.path / "ROMS", ec);
    fs::create_directories(folder.path / "BIOS", ec);
    fs::path program;
    if (!write_bytes(folder.path / "ROMS" / "vp_01.bin", rom.data(), rom.size()) ||
        !write_bytes(folder.path / "BIOS" / "bios_bench.bin", bios.data(), bios.size()) ||
        !install_program(options.program, folder.path, program)) {
        return BenchResult::kFailed;
    }

    // A private X server; -displayfd names the display it took.
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return BenchResult::kFailed;
    Child xvfb;
    const bool xvfb_started =
        xvfb.start({"/usr/bin/Xvfb", "-displayfd", std::to_string(pipe_fds[1]), "-screen", "0",
                    "1280x1024x24", "-nolisten", "tcp"},
                   {});
    close(pipe_fds[1]);
    std::string display_number;
    if (xvfb_started) {
        char c;
        while (read(pipe_fds[0], &c, 1) == 1 && c != '\n') display_number += c;
    }
    close(pipe_fds[0]);
    if (display_number.empty()) {
        std::fprintf(stderr, "zelvik-bench: Xvfb did not start\n");
        return BenchResult::kFailed;
    }
    const std::string display = ":" + display_number;

    const fs::path probe = folder.path / "probe.txt";
    const fs::path log = folder.path / "log.txt";
    Child zelvik;
    if (!zelvik.start(
            {program.string()},
            {"DISPLAY=" + display, "SDL_VIDEO_DRIVER=x11", "SDL_AUDIO_DRIVER=dummy",
             "LD_PRELOAD=" + absolute(options.probe), "ZELVIK_PROBE_OUT=" + probe.string()},
            log.string())) {
        return BenchResult::kFailed;
    }
    if (wait_for(probe, 'P', 0, 30000) == 0) {
        std::fprintf(stderr, "zelvik-bench: the program drew no frame within 30 s\n");
        return BenchResult::kFailed;
    }
    // Enter on the Library screen plays the selected (only) game.
    const std::string xdotool = "DISPLAY=" + display + " timeout 20 xdotool";
    std::system((xdotool + " search --sync --name '^Zelvik$' windowfocus --sync %1 key Return" +
                 " >/dev/null 2>&1")
                    .c_str());
    const int64_t game_start = wait_for(probe, 'Q', 0, 20000);
    if (game_start == 0) {
        std::fprintf(stderr, "zelvik-bench: the game did not start (no audio queue look)\n");
        return BenchResult::kFailed;
    }
    const int64_t game_end = game_start + static_cast<int64_t>(options.seconds) * 1000000000;
    while (now_ns() < game_end + 200000000) sleep_ms(50);
    std::system((xdotool + " key Escape >/dev/null 2>&1").c_str());
    sleep_ms(500);
    zelvik.stop();
    xvfb.stop();

    const std::vector<ProbeLine> lines = read_probe(probe);
    if (!options.probe_log.empty())
        fs::copy_file(probe, options.probe_log, fs::copy_options::overwrite_existing, ec);
    std::vector<int> per_second(static_cast<size_t>(options.seconds), 0);
    std::vector<int> levels;
    int presented = 0;
    std::string renderer = "unknown";
    for (const ProbeLine& line : lines) {
        if (line.kind == 'R') {
            renderer = line.renderer;  // the last one: the game run's renderer
            continue;
        }
        if (line.ns < game_start || line.ns >= game_end) continue;
        if (line.kind == 'P') {
            ++presented;
            ++per_second[static_cast<size_t>((line.ns - game_start) / 1000000000)];
        } else {
            levels.push_back(line.queued);
        }
    }
    const double fps = static_cast<double>(presented) / options.seconds;
    const auto [low, high] = std::minmax_element(per_second.begin(), per_second.end());
    // The vertical blanks of the first second fill the queue; after that it must never run dry.
    const size_t settle = std::min(levels.size(), static_cast<size_t>(60));
    int empty = 0, above = 0;
    for (size_t i = settle; i < levels.size(); ++i) {
        if (levels[i] <= 0) ++empty;
    }
    for (int level : levels) {
        if (level > 4224) ++above;
    }
    std::vector<double> sorted(levels.begin(), levels.end());
    std::sort(sorted.begin(), sorted.end());
    // The game run's log names its timing: "Zelvik: Active video mode: NTSC (60 FPS)".
    std::ifstream log_in(log);
    const std::string log_text((std::istreambuf_iterator<char>(log_in)), {});
    const double expected = log_text.find("(50 FPS)") != std::string::npos ? 50.0 : 60.0;
    const bool rate_ok = std::abs(fps - expected) <= expected / 100;

    std::printf(
        "%-22s %8.3f frames/s (%d frames in %d s of play; each second %d to %d; %s "
        "renderer under Xvfb; expected %.0f within 1 %%: %s) | %s\n",
        "game frames presented:", fps, presented, options.seconds, *low, *high, renderer.c_str(),
        expected, rate_ok ? "met" : "MISSED", command.c_str());
    if (sorted.empty()) {
        std::printf("%-22s no vertical blank looked at the audio queue | %s\n",
                    "game audio queue:", command.c_str());
    } else {
        std::printf(
            "%-22s %8.0f bytes at the median vertical blank (%zu blanks; lowest %.0f, "
            "highest %.0f; empty after the first second: %d%s; above 4224, no sound "
            "made: %d) | %s\n",
            "game audio queue:", sorted[sorted.size() / 2], sorted.size(), sorted.front(),
            sorted.back(), empty, empty ? " MISSED" : "", above, command.c_str());
    }
    std::fflush(stdout);
    return rate_ok && empty == 0 && !sorted.empty() ? BenchResult::kMet : BenchResult::kMissed;
}

}  // namespace zelvik::bench
