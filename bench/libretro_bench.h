// SPDX-License-Identifier: Zlib
// The libretro core's costs: retro_run of a cartridge against the core's own frame run in this
// process as zelvik-headless runs it (budget: at most 1.1 times), and retro_serialize and
// retro_unserialize with the size of a state.
#pragma once

#include <string>

#include "bench/bench_options.h"
#include "bench/bench_report.h"

namespace zelvik::bench {

BenchResult bench_libretro(const BenchOptions& options, const std::string& command);

}  // namespace zelvik::bench
