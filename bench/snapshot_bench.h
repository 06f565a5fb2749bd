// SPDX-License-Identifier: Zlib
// The machine's snapshot on a cartridge run in this process: its size, and the time to take
// it and to restore it after each frame, as rewind and run-ahead do.
#pragma once

#include <string>

#include "bench/bench_options.h"
#include "bench/bench_report.h"

namespace zelvik::bench {

BenchResult bench_snapshot(const BenchOptions& options, const std::string& command);

}  // namespace zelvik::bench
