// SPDX-License-Identifier: Zlib
// Figures of the real program, started as its own process with the measuring probe preloaded:
// the time from its start to its first drawn frame with the benchmark library, and a game
// played under Xvfb with SDL's dummy audio driver (frames presented per second and the audio
// queue at every vertical blank).
#pragma once

#include <string>

#include "bench/bench_options.h"
#include "bench/bench_report.h"

namespace zelvik::bench {

BenchResult bench_startup(const BenchOptions& options, const std::string& command);
BenchResult bench_game(const BenchOptions& options, const std::string& command);

}  // namespace zelvik::bench
