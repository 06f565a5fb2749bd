// SPDX-License-Identifier: Zlib
// The allocations of the emulation loop: a cartridge runs in this process with the core's
// NullHost, and every heap allocation made during its frames is counted (there must be none).
#pragma once

#include <string>

#include "bench/bench_options.h"
#include "bench/bench_report.h"

namespace zelvik {
class NullHost;
}

namespace zelvik::bench {

// Loads the BIOS and cartridge of `options`, resets the machine at NTSC with sound on and no
// pacing, and installs `null_host`. False, with a message on standard error, when a file
// cannot be read.
bool boot_bench_cartridge(const BenchOptions& options, NullHost& null_host);

BenchResult bench_emulation_allocations(const BenchOptions& options, const std::string& command);

}  // namespace zelvik::bench
