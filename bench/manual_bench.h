// SPDX-License-Identifier: Zlib
// The text manual reader's wrapping of a manual as large as it reads (4 MiB): the paused game
// waits for it at the first draw and at every change of the window's width.
#pragma once

#include <string>

#include "bench/bench_options.h"
#include "bench/bench_report.h"

namespace zelvik::bench {

BenchResult bench_manual_wrap(const BenchOptions& options, const std::string& command);

}  // namespace zelvik::bench
