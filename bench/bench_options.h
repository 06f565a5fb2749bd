// SPDX-License-Identifier: Zlib
// The command line of zelvik-bench:
//   zelvik-bench emulation --bios BIOS --rom ROM   heap allocations during 600 frames
//   zelvik-bench snapshot --bios BIOS --rom ROM    size and time of the machine's snapshot
//   zelvik-bench present [--runs N]
//   zelvik-bench render  [--runs N]
//   zelvik-bench startup [--runs N] --program ZELVIK --probe PROBE.so
//   zelvik-bench game    [--seconds S] [--region ntsc|pal] --program ZELVIK --probe PROBE.so
//                        --bios BIOS --rom ROM [--probe-log FILE] [--run-ahead 0|1|2]
//   zelvik-bench fixture DIR   writes the benchmark library into DIR, for profiling by hand
#pragma once

#include <string>

namespace zelvik::bench {

struct BenchOptions {
    std::string figure;  // emulation, snapshot, present, render, startup, game or fixture
    std::string folder;  // fixture: where to write the library
    int runs = 5;
    int seconds = 60;
    std::string program;          // the zelvik executable
    std::string probe;            // libzelvik-sdl-probe.so
    std::string bios;             // BIOS image for the game run
    std::string rom;              // cartridge image for the game run
    std::string probe_log;        // where the game run's probe lines are kept; empty: not kept
    std::string region = "ntsc";  // game: the region setting of the run, ntsc or pal
    int run_ahead = 0;            // game: the run-ahead setting (rewind is on, as by default)
};

// False with `error` set for an unknown figure, option or a missing value.
bool parse_bench_options(int argc, char** argv, BenchOptions& options, std::string& error);

// The command line that reproduces a figure, as the benchmark was started.
std::string command_line(int argc, char** argv);

}  // namespace zelvik::bench
