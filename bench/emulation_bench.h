// SPDX-License-Identifier: Zlib
// The allocations of the emulation loop: a cartridge runs in this process with the core's
// NullHost, and every heap allocation made during its frames is counted (there must be none).
#pragma once

#include <string>

#include "bench/bench_options.h"
#include "bench/bench_report.h"

namespace zelvik::bench {

BenchResult bench_emulation_allocations(const BenchOptions& options, const std::string& command);

}  // namespace zelvik::bench
