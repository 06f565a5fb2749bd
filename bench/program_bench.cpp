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
#include <cmath>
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

namespace {

// A private X server of 1280 x 1024; -displayfd names the display it took (":N").
bool start_xvfb(Child& xvfb, std::string& display) {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return false;
    const bool started = xvfb.start({"/usr/bin/Xvfb", "-displayfd", std::to_string(pipe_fds[1]),
                                     "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
                                    {});
    close(pipe_fds[1]);
    std::string number;
    if (started) {
        char c;
        while (read(pipe_fds[0], &c, 1) == 1 && c != '\n') number += c;
    }
    close(pipe_fds[0]);
    if (number.empty()) {
        std::fprintf(stderr, "zelvik-bench: Xvfb did not start\n");
        return false;
    }
    display = ":" + number;
    return true;
}

// Threads of the process `pid` now; -1 when /proc cannot tell.
int thread_count(pid_t pid) {
    std::error_code ec;
    int n = 0;
    for (fs::directory_iterator it("/proc/" + std::to_string(pid) + "/task", ec), end;
         !ec && it != end; it.increment(ec)) {
        ++n;
    }
    return ec || n == 0 ? -1 : n;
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
    // Process start to the first presented frame, in ms; 0 when the program drew nothing.
    auto time_start = [&](const fs::path& program, const fs::path& probe,
                          const std::vector<std::string>& env) -> double {
        std::error_code ec;
        fs::remove(probe, ec);
        Child child;
        const int64_t start = now_ns();
        if (!child.start({program.string()}, env)) {
            std::fprintf(stderr, "zelvik-bench: cannot start %s\n", program.c_str());
            return 0;
        }
        const int64_t drawn = wait_for(probe, 'P', 0, 30000);
        if (drawn == 0) {
            std::fprintf(stderr, "zelvik-bench: %s drew no frame within 30 s\n", program.c_str());
            return 0;
        }
        return static_cast<double>(drawn - start) / 1e6;
    };
    for (int run = 0; run < options.runs; ++run) {
        for (Figure* figure : {&first, &later}) {
            std::error_code ec;
            if (figure == &first) fs::remove(folder.path / "GAMEDATA" / "zelvik.db", ec);
            const double ms = time_start(program, probe, env);
            if (ms <= 0) return BenchResult::kFailed;
            figure->runs.push_back(ms);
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

    // The real window on an X server, with the renderer the program chooses there itself
    // (Xvfb has no hardware OpenGL), and the threads the process has at its first frame.
    Child xvfb;
    std::string display;
    if (!start_xvfb(xvfb, display)) return BenchResult::kFailed;
    const std::vector<std::string> x11_env = {
        "DISPLAY=" + display, "SDL_VIDEO_DRIVER=x11", "SDL_AUDIO_DRIVER=dummy",
        "LD_PRELOAD=" + absolute(options.probe), "ZELVIK_PROBE_OUT=" + probe.string()};
    Figure window;
    window.name = "start-up, X window";
    window.unit = "ms";
    window.budget = 70;
    int threads = -1;
    for (int run = 0; run < options.runs; ++run) {
        std::error_code ec;
        fs::remove(probe, ec);
        Child child;
        const int64_t start = now_ns();
        if (!child.start({program.string()}, x11_env)) return BenchResult::kFailed;
        const int64_t drawn = wait_for(probe, 'P', 0, 30000);
        if (drawn == 0) {
            std::fprintf(stderr, "zelvik-bench: %s drew no frame on %s within 30 s\n",
                         program.c_str(), display.c_str());
            return BenchResult::kFailed;
        }
        window.runs.push_back(static_cast<double>(drawn - start) / 1e6);
        threads = std::max(threads, thread_count(child.pid));
    }
    xvfb.stop();
    std::string renderer = "unknown";
    for (const ProbeLine& line : read_probe(probe)) {
        if (line.kind == 'R') renderer = line.renderer;
    }
    window.note = "from process start to the first presented frame under Xvfb; " + renderer +
                  " renderer; at most " + std::to_string(threads) + " threads after it";
    window.command = command;
    const bool window_met = print_figure(window);

    // A collection as players keep one: every file is read for its CRC, every archive opened.
    WorkFolder collection("zelvik-bench-collection");
    fs::path collection_program;
    if (!write_collection_fixture(collection.path, error)) {
        std::fprintf(stderr, "zelvik-bench: %s\n", error.c_str());
        return BenchResult::kFailed;
    }
    if (!install_program(options.program, collection.path, collection_program)) {
        return BenchResult::kFailed;
    }
    // The program lists every file of it, or the figure would measure something else.
    {
        const std::string list = "'" + collection_program.string() + "' --list 2>/dev/null";
        FILE* pipe = popen(list.c_str(), "r");
        int rows = -1;  // the header row does not count
        if (pipe) {
            for (int c; (c = std::fgetc(pipe)) != EOF;) rows += c == '\n';
            pclose(pipe);
        }
        if (rows != kCollectionFiles) {
            std::fprintf(stderr, "zelvik-bench: the collection lists %d games, not %d\n", rows,
                         kCollectionFiles);
            return BenchResult::kFailed;
        }
    }
    const fs::path collection_probe = collection.path / "probe.txt";
    std::vector<std::string> collection_env = env;
    collection_env.back() = "ZELVIK_PROBE_OUT=" + collection_probe.string();
    Figure files;
    files.name = "start-up, collection";
    files.unit = "ms";
    for (int run = 0; run < options.runs; ++run) {
        const double ms = time_start(collection_program, collection_probe, collection_env);
        if (ms <= 0) return BenchResult::kFailed;
        files.runs.push_back(ms);
    }
    files.note = "as above; " + std::to_string(kCollectionFiles) + " cartridge files, " +
                 std::to_string(kCollectionZips) +
                 " of them zip archives, 50 one folder down, no Gamelist.txt; the database of the "
                 "first run kept";
    files.command = command;
    print_figure(files);
    return first_met && later_met && window_met ? BenchResult::kMet : BenchResult::kMissed;
}

namespace {

// CPU time (user and system) the process `pid` has used so far, in seconds; negative when
// /proc cannot tell.
double process_cpu_seconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // The command name may hold blanks; the fields after it start past its ')'.
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long long utime = -1, stime = -1;
    // Fields 3 (state) to 15 (stime) of proc(5); utime is the 14th, stime the 15th.
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        if (number == 14) utime = std::atoll(field.c_str());
        if (number == 15) stime = std::atoll(field.c_str());
    }
    if (utime < 0 || stime < 0) return -1;
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The 1- and 5-minute load of the machine, for the reader of the figures.
std::string machine_load() {
    std::ifstream in("/proc/loadavg");
    std::string one, five;
    in >> one >> five;
    return one.empty() ? "unknown" : one + " " + five;
}

// Prints one figure of the game run and says whether it met its budget.
bool game_line(const std::string& name, const char* value, const std::string& detail, bool met,
               const std::string& budget, const std::string& command) {
    std::printf("%-30s %s (%s; budget %s: %s) | %s\n", (name + ":").c_str(), value, detail.c_str(),
                budget.c_str(), met ? "met" : "MISSED", command.c_str());
    return met;
}

}  // namespace

BenchResult bench_game(const BenchOptions& options, const std::string& command) {
    WorkFolder folder("zelvik-bench-game");
    std::vector<uint8_t> rom, bios;
    if (!read_image(options.rom, rom) || !read_image(options.bios, bios) || rom.empty() ||
        bios.empty()) {
        std::fprintf(stderr, "zelvik-bench: cannot read %s or %s\n", options.rom.c_str(),
                     options.bios.c_str());
        return BenchResult::kFailed;
    }
    const bool pal = options.region == "pal";
    // Default settings apart from the region, the BIOS and run-ahead: full screen, Smooth
    // picture, rewind on over 30 s.
    const std::string settings =
        std::string("region_mode = ") + (pal ? "pal" : "ntsc") +
        "\nbios_file = bios_bench.bin\nrun_ahead = " + std::to_string(options.run_ahead) + "\n";
    std::error_code ec;
    fs::create_directories(folder.path / "ROMS", ec);
    fs::create_directories(folder.path / "BIOS", ec);
    fs::path program;
    if (!write_bytes(folder.path / "ROMS" / "vp_01.bin", rom.data(), rom.size()) ||
        !write_bytes(folder.path / "BIOS" / "bios_bench.bin", bios.data(), bios.size()) ||
        !write_bytes(folder.path / "zelvik.cfg", settings.data(), settings.size()) ||
        !install_program(options.program, folder.path, program)) {
        return BenchResult::kFailed;
    }

    Child xvfb;
    std::string display;
    if (!start_xvfb(xvfb, display)) return BenchResult::kFailed;

    const fs::path probe = folder.path / "probe.txt";
    const fs::path log = folder.path / "log.txt";
    Child zelvik;
    if (!zelvik.start({program.string()},
                      {"DISPLAY=" + display, "SDL_VIDEO_DRIVER=x11", "SDL_AUDIO_DRIVER=dummy",
                       "SDL_RENDER_DRIVER=software", "LD_PRELOAD=" + absolute(options.probe),
                       "ZELVIK_PROBE_OUT=" + probe.string()},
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
    // The first second fills the audio queue and settles the window; the figures cover the
    // seconds after it.
    const int64_t window_start = game_start + 1000000000;
    const int64_t window_end = window_start + static_cast<int64_t>(options.seconds) * 1000000000;
    while (now_ns() < window_start) sleep_ms(1);
    const double cpu_start = process_cpu_seconds(zelvik.pid);
    const int64_t cpu_start_ns = now_ns();
    while (now_ns() < window_end) sleep_ms(5);
    const double cpu_end = process_cpu_seconds(zelvik.pid);
    const int64_t cpu_end_ns = now_ns();
    const std::string load = machine_load();
    std::system((xdotool + " key Escape >/dev/null 2>&1").c_str());
    sleep_ms(500);
    zelvik.stop();
    xvfb.stop();

    const std::vector<ProbeLine> lines = read_probe(probe);
    if (!options.probe_log.empty())
        fs::copy_file(probe, options.probe_log, fs::copy_options::overwrite_existing, ec);
    std::vector<int64_t> presents;
    std::vector<int> levels;
    int settling_levels = 0;
    std::string renderer = "unknown";
    for (const ProbeLine& line : lines) {
        if (line.kind == 'R') {
            renderer = line.renderer;  // the last one: the game run's renderer
        } else if (line.ns >= game_start && line.ns < window_start && line.kind == 'Q') {
            ++settling_levels;
        } else if (line.ns >= window_start && line.ns < window_end) {
            if (line.kind == 'P') presents.push_back(line.ns);
            if (line.kind == 'Q') levels.push_back(line.queued);
        }
    }
    // The game run's log names its timing: "Zelvik: Active video mode: NTSC (60 FPS)".
    std::ifstream log_in(log);
    const std::string log_text((std::istreambuf_iterator<char>(log_in)), {});
    const double expected = log_text.find("(50 FPS)") != std::string::npos ? 50.0 : 60.0;
    if (presents.size() < 2 || cpu_start < 0 || cpu_end < 0) {
        std::fprintf(stderr, "zelvik-bench: the game presented no frames or /proc had no times\n");
        return BenchResult::kFailed;
    }

    const std::string region =
        std::string(pal ? "PAL" : "NTSC") +
        (options.run_ahead > 0 ? " run-ahead " + std::to_string(options.run_ahead) : std::string());
    const std::string setting =
        renderer + " renderer, default settings (rewind on) under a 1280 x 1024 Xvfb, " +
        std::to_string(options.seconds) + " s after the first second; load " + load;
    char value[64];

    const double cpu_share =
        100.0 * (cpu_end - cpu_start) / (static_cast<double>(cpu_end_ns - cpu_start_ns) / 1e9);
    std::snprintf(value, sizeof value, "%8.1f %% of one core", cpu_share);
    // Run-ahead 2 with rewind on has the tighter budget of the two.
    const double cpu_budget = options.run_ahead == 2 ? 8.0 : 20.0;
    char cpu_budget_text[16];
    std::snprintf(cpu_budget_text, sizeof cpu_budget_text, "<= %.0f %%", cpu_budget);
    const bool cpu_met =
        game_line("game " + region + " CPU", value, "process CPU time over wall time; " + setting,
                  cpu_share <= cpu_budget, cpu_budget_text, command);

    const double seconds = static_cast<double>(presents.back() - presents.front()) / 1e9;
    const double fps = static_cast<double>(presents.size() - 1) / seconds;
    std::snprintf(value, sizeof value, "%8.3f frames/s", fps);
    const bool fps_met = game_line(
        "game " + region + " frames", value, std::to_string(presents.size()) + " frames presented",
        std::abs(fps - expected) <= expected / 100,
        "within 1 % of " + std::to_string(static_cast<int>(expected)), command);

    const double nominal_ns = 1e9 / expected;
    std::vector<double> distances;
    for (size_t i = 1; i < presents.size(); ++i) {
        distances.push_back(
            std::abs(static_cast<double>(presents[i] - presents[i - 1]) - nominal_ns) / 1e6);
    }
    std::sort(distances.begin(), distances.end());
    const double p99 = distances[std::min(distances.size() - 1, distances.size() * 99 / 100)];
    std::snprintf(value, sizeof value, "%8.2f ms", p99);
    char interval_detail[160];
    std::snprintf(interval_detail, sizeof interval_detail,
                  "99th percentile of |interval - %.2f ms| over %zu intervals; largest %.2f ms",
                  nominal_ns / 1e6, distances.size(), distances.back());
    const bool interval_met = game_line("game " + region + " interval", value, interval_detail,
                                        p99 <= 2.0, "<= 2 ms", command);

    bool audio_met = false;
    if (levels.empty()) {
        std::printf("%-30s no vertical blank looked at the audio queue | %s\n",
                    ("game " + region + " audio queue:").c_str(), command.c_str());
    } else {
        const auto [low, high] = std::minmax_element(levels.begin(), levels.end());
        const long empty =
            std::count_if(levels.begin(), levels.end(), [](int l) { return l <= 0; });
        std::snprintf(value, sizeof value, "%8d bytes lowest", *low);
        char detail[200];
        std::snprintf(detail, sizeof detail,
                      "%zu vertical blanks after the first second, highest %d, empty %ld; the "
                      "first second looked %d times",
                      levels.size(), *high, empty, settling_levels);
        audio_met = game_line("game " + region + " audio queue", value, detail, *low > 0,
                              "never empty", command);
    }
    std::fflush(stdout);
    return cpu_met && fps_met && interval_met && audio_met ? BenchResult::kMet
                                                           : BenchResult::kMissed;
}

}  // namespace zelvik::bench
