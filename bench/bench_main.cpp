// SPDX-License-Identifier: Zlib
// zelvik-bench: measures the front-end and the game run (see bench_options.h), one line per
// figure. Started by scripts/bench (`make bench`); exits with 1 when a budget is missed and
// with 2 when a figure cannot be measured.
#include <cstdio>
#include <string>

#include "bench/bench_options.h"
#include "bench/emulation_bench.h"
#include "bench/frontend_bench.h"
#include "bench/library_fixture.h"
#include "bench/program_bench.h"
#include "bench/snapshot_bench.h"

int main(int argc, char** argv) {
    using namespace zelvik::bench;
    BenchOptions options;
    std::string error;
    if (!parse_bench_options(argc, argv, options, error)) {
        std::fprintf(stderr, "zelvik-bench: %s\n", error.c_str());
        return 2;
    }
    const std::string command = command_line(argc, argv);
    BenchResult result = BenchResult::kFailed;
    if (options.figure == "emulation") result = bench_emulation_allocations(options, command);
    if (options.figure == "snapshot") result = bench_snapshot(options, command);
    if (options.figure == "present") result = bench_present(options, command);
    if (options.figure == "render") result = bench_render(options, command);
    if (options.figure == "startup") result = bench_startup(options, command);
    if (options.figure == "game") result = bench_game(options, command);
    if (options.figure == "fixture") {
        if (!write_library_fixture(options.folder, fixture_cartridge(), fixture_bios(), error)) {
            std::fprintf(stderr, "zelvik-bench: %s\n", error.c_str());
            return 2;
        }
        return 0;
    }
    return result == BenchResult::kMet ? 0 : result == BenchResult::kMissed ? 1 : 2;
}
