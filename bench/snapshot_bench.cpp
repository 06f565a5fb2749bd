// SPDX-License-Identifier: Zlib
// Snapshot size and times. The cartridge first runs ten seconds, so that its snap table holds
// what a game's holds; then after each of 600 frames one snapshot is taken and restored. Then
// a minute of frames goes into a rewind buffer of a 60-second setting: the time a frame's
// snapshot and difference take, and the memory the minute needs.
#include "bench/snapshot_bench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/emulation_bench.h"
#include "core/cpu.h"
#include "core/machine.h"
#include "core/null_host.h"
#include "core/rewind_buffer.h"
#include "core/sdl/play_timeline.h"
#include "core/snapshot.h"

namespace zelvik::bench {
namespace {

constexpr double kSizeBudget = 8 * 1024 + 1;  // at most 8 KiB
constexpr double kTimeBudgetUs = 5.001;       // at most 5 microseconds

std::string spread(std::vector<double> values, const char* unit) {
    std::sort(values.begin(), values.end());
    char text[96];
    std::snprintf(text, sizeof text, "p99 %.3f %s, max %.3f %s", values[values.size() * 99 / 100],
                  unit, values.back(), unit);
    return text;
}

std::string figure_name(const char* what, const std::string& rom) {
    std::string name = what;
    name += ' ';
    name += rom;
    return name;
}

}  // namespace

BenchResult bench_snapshot(const BenchOptions& options, const std::string& command) {
    NullHost null_host;
    if (!boot_bench_cartridge(options, null_host)) return BenchResult::kFailed;
    for (int i = 0; i < 600; ++i) run_frame();

    std::vector<uint8_t> buffer(snapshot_max_size());
    constexpr int kFrames = 600;
    std::vector<double> sizes, saves, loads;
    bool loaded = true;
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < kFrames; ++i) {
        run_frame();
        const auto t0 = Clock::now();
        const size_t size = save_snapshot(machine, buffer);
        const auto t1 = Clock::now();
        loaded &= load_snapshot(machine, {buffer.data(), size}) == SnapshotLoad::kLoaded;
        const auto t2 = Clock::now();
        sizes.push_back(static_cast<double>(size));
        saves.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        loads.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
    }
    // A minute of play into the rewind buffer of a 60-second setting, as the game run keeps it.
    RewindBuffer history;
    constexpr int kRewindSeconds = 60;
    history.reserve(rewind_memory(kRewindSeconds), kRewindSeconds * 60);
    std::vector<double> pushes;
    for (int i = 0; i < kRewindSeconds * 60; ++i) {
        run_frame();
        const auto t0 = Clock::now();
        const size_t size = save_snapshot(machine, buffer);
        history.push({buffer.data(), size});
        pushes.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    set_host(nullptr);
    if (!loaded) {
        std::fprintf(stderr, "zelvik-bench: a snapshot of %s did not load\n", options.rom.c_str());
        return BenchResult::kFailed;
    }
    const std::string rom = options.rom.substr(options.rom.find_last_of('/') + 1);
    char largest[32];
    std::snprintf(largest, sizeof largest, "max %.0f",
                  *std::max_element(sizes.begin(), sizes.end()));
    bool met = print_figure(
        {figure_name("snapshot size", rom), sizes, "bytes", largest, kSizeBudget, command});
    met &= print_figure({figure_name("snapshot save", rom), saves, "us", spread(saves, "us"),
                         kTimeBudgetUs, command});
    met &= print_figure({figure_name("snapshot load", rom), loads, "us", spread(loads, "us"),
                         kTimeBudgetUs, command});
    char rewind_note[160];
    std::snprintf(rewind_note, sizeof rewind_note,
                  "%d states of 60 s kept in %zu bytes; the buffer holds %zu bytes in all",
                  history.states(), history.bytes_used(), history.memory());
    print_figure({figure_name("rewind frame", rom), pushes, "us", rewind_note, 0, command});
    return met ? BenchResult::kMet : BenchResult::kMissed;
}

}  // namespace zelvik::bench
