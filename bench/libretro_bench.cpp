// SPDX-License-Identifier: Zlib
// The libretro core loaded with the dynamic loader, driven as a front-end drives it, beside
// the core linked into this program.
#include "bench/libretro_bench.h"

#include <dlfcn.h>
#include <libretro.h>
#include <time.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "bench/quiet_stdout.h"
#include "core/cartridge.h"
#include "core/cpu.h"
#include "core/machine.h"
#include "core/null_host.h"

namespace zelvik::bench {
namespace {

constexpr int kFramesPerRun = 3000;
constexpr int kStateRounds = 2000;

// Lives outside the functions because the core is handed a pointer into it. It is set before the
// core gets its callbacks and must not change while the core may still use that pointer.
std::string system_dir;

// The core's log lines are not the benchmark's.
void quiet_log(retro_log_level, const char*, ...) {}

// Answers the core's questions to its front-end. False tells the core that a request is not
// supported, so it has to manage without. Any pixel format is accepted, since `video` throws the
// picture away.
bool environment(unsigned cmd, void* data) {
    switch (cmd) {
        case RETRO_ENVIRONMENT_GET_LOG_INTERFACE:
            static_cast<retro_log_callback*>(data)->log = quiet_log;
            return true;
        case RETRO_ENVIRONMENT_GET_SYSTEM_DIRECTORY:
            *static_cast<const char**>(data) = system_dir.c_str();
            return true;
        case RETRO_ENVIRONMENT_SET_PIXEL_FORMAT:
            return true;
        case RETRO_ENVIRONMENT_GET_CAN_DUPE:
            *static_cast<bool*>(data) = true;
            return true;
        default:
            return false;
    }
}
void video(const void*, unsigned, unsigned, size_t) {}
void sample(int16_t, int16_t) {}
// Reports all frames as taken, so the core sees no backlog of sound.
size_t batch(const int16_t*, size_t frames) {
    return frames;
}
void poll() {}
int16_t state(unsigned, unsigned, unsigned, unsigned) {
    return 0;
}

// CPU time of the calling thread, in seconds. Time spent waiting or in other processes is left
// out, which makes short frames comparable on a busy machine. Only differences between two
// readings have a meaning.
double thread_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The cast checks nothing: F has to match the signature that the libretro API gives for `name`.
template <class F>
F symbol(void* handle, const char* name) {
    return reinterpret_cast<F>(dlsym(handle, name));
}

}  // namespace

// Runs one cartridge in two cores, the loaded library and the one linked in here, and compares
// their CPU time per frame. Both are loaded and warmed up before any timing. Snapshots are timed
// last, on the library alone, and only the libretro frame has a budget.
BenchResult bench_libretro(const BenchOptions& options, const std::string& command) {
    std::ifstream in(options.bios, std::ios::binary);
    const std::vector<uint8_t> bios((std::istreambuf_iterator<char>(in)), {});
    std::ifstream rom_in(options.rom, std::ios::binary);
    const std::vector<uint8_t> rom((std::istreambuf_iterator<char>(rom_in)), {});
    if (bios.size() < static_cast<size_t>(kBiosSize) || rom.empty()) {
        std::fprintf(stderr, "zelvik-bench: cannot read the BIOS or the cartridge\n");
        return BenchResult::kFailed;
    }
    // The core reads its BIOS as g7000.bin from the system folder.
    std::error_code ec;
    // The process number in the name keeps two benchmarks running at once out of each other's
    // folder.
    const std::filesystem::path dir = std::filesystem::temp_directory_path(ec) /
                                      ("zelvik-bench-libretro-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir, ec);
    std::filesystem::copy_file(options.bios, dir / "g7000.bin",
                               std::filesystem::copy_options::overwrite_existing, ec);
    system_dir = dir.string();

    // RTLD_NOW resolves all symbols here, so a missing one fails the load instead of turning up in
    // a timed loop. RTLD_LOCAL keeps the library's symbols from serving libraries loaded later.
    void* handle = dlopen(options.core.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "zelvik-bench: cannot load %s: %s\n", options.core.c_str(), dlerror());
        return BenchResult::kFailed;
    }
    // The environment callback has to be in place before retro_init, and the others before the
    // first retro_run.
    symbol<void (*)(retro_environment_t)>(handle, "retro_set_environment")(environment);
    symbol<void (*)(retro_video_refresh_t)>(handle, "retro_set_video_refresh")(video);
    symbol<void (*)(retro_audio_sample_t)>(handle, "retro_set_audio_sample")(sample);
    symbol<void (*)(retro_audio_sample_batch_t)>(handle, "retro_set_audio_sample_batch")(batch);
    symbol<void (*)(retro_input_poll_t)>(handle, "retro_set_input_poll")(poll);
    symbol<void (*)(retro_input_state_t)>(handle, "retro_set_input_state")(state);
    symbol<void (*)()>(handle, "retro_init")();
    const auto run = symbol<void (*)()>(handle, "retro_run");
    const auto size = symbol<size_t (*)()>(handle, "retro_serialize_size");
    const auto serialize = symbol<bool (*)(void*, size_t)>(handle, "retro_serialize");
    const auto unserialize = symbol<bool (*)(const void*, size_t)>(handle, "retro_unserialize");
    retro_game_info game{options.rom.c_str(), rom.data(), rom.size(), nullptr};
    bool loaded = false;
    {
        QuietStdout quiet;
        loaded = symbol<bool (*)(const retro_game_info*)>(handle, "retro_load_game")(&game);
    }
    // Comes before the result is tested, so that a refused cartridge leaves no folder behind
    // either.
    std::filesystem::remove_all(dir, ec);
    if (!loaded) {
        std::fprintf(stderr, "zelvik-bench: the core did not load %s\n", options.rom.c_str());
        return BenchResult::kFailed;
    }

    // The same cartridge in this program's own core, as zelvik-headless runs it.
    Machine& m = machine;
    NullHost null_host;
    null_host.record_audio = false;
    {
        QuietStdout quiet;
        prepare_run(false);
        install_bios(bios.data());
        if (!load_cartridge_image(rom.data(), rom.size(), options.rom.c_str())) {
            return BenchResult::kFailed;
        }
        m.region = Region::kAuto;
        set_host(&null_host);
        reset_cpu();
        reset_machine();
        m.limit_speed = 0;
    }
    // Takes both cores through the same 120 frames, so that the timing starts from the same point
    // of the game without the costs of the first frames.
    for (int i = 0; i < 120; ++i) {
        run();
        run_frame();
    }

    Figure own{"core frame", {}, "us", "", 0, command};
    Figure retro{"libretro retro_run", {}, "us", "", 0, command};
    // The two cores take turns within each round, so a change in the processor's speed during the
    // benchmark affects both rather than one.
    for (int r = 0; r < options.runs; ++r) {
        double start = thread_seconds();
        for (int i = 0; i < kFramesPerRun; ++i) run_frame();
        // Seconds for the whole run become microseconds per frame: 0.6 s over 3000 frames is 200
        // us.
        own.runs.push_back((thread_seconds() - start) * 1e6 / kFramesPerRun);
        start = thread_seconds();
        for (int i = 0; i < kFramesPerRun; ++i) run();
        retro.runs.push_back((thread_seconds() - start) * 1e6 / kFramesPerRun);
    }
    // `null_host` is local to this function, so it is detached once the last frame has run.
    set_host(nullptr);
    const double own_us = median(own.runs);
    own.note = options.rom;
    // The limit is relative to this very measurement: with an own frame of 200 us, retro_run may
    // take 220 us.
    retro.budget = 1.1 * own_us;
    char note[128];
    std::snprintf(note, sizeof note, "%.2fx the core's own frame of %.3f us",
                  median(retro.runs) / own_us, own_us);
    retro.note = note;

    const size_t bytes = size();
    std::vector<uint8_t> buffer(bytes);
    Figure save{"libretro serialize", {}, "us", "", 0, command};
    Figure load{"libretro unserialize", {}, "us", "", 0, command};
    bool states_ok = true;
    for (int r = 0; r < options.runs; ++r) {
        double start = thread_seconds();
        // `&=` has no short circuit, so each call is made even after a failure, and one failure is
        // enough to keep the flag false.
        for (int i = 0; i < kStateRounds; ++i) states_ok &= serialize(buffer.data(), bytes);
        save.runs.push_back((thread_seconds() - start) * 1e6 / kStateRounds);
        start = thread_seconds();
        // Restores the state that the loop above saved last. No frame runs in between, so the
        // machine is put back to where it already is.
        for (int i = 0; i < kStateRounds; ++i) states_ok &= unserialize(buffer.data(), bytes);
        load.runs.push_back((thread_seconds() - start) * 1e6 / kStateRounds);
    }
    save.note = "state of " + std::to_string(bytes) + " bytes";
    load.note = save.note;

    print_figure(own);
    // Only this result counts; the other three figures have a budget of 0, which means none.
    const bool met = print_figure(retro);
    print_figure(save);
    print_figure(load);
    std::fflush(stdout);
    symbol<void (*)()>(handle, "retro_unload_game")();
    symbol<void (*)()>(handle, "retro_deinit")();
    // Tested after the core is shut down, so a failed state still gets the full teardown. The
    // figures are printed by then, but the benchmark counts as failed.
    if (!states_ok) return BenchResult::kFailed;
    return met ? BenchResult::kMet : BenchResult::kMissed;
}

}  // namespace zelvik::bench
