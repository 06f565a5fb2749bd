// SPDX-License-Identifier: Zlib
// In-process figures on SDL's software renderer in a 1200 x 900 window: the time of
// present_frame for the console picture, and of render_frame for the Library screen with the
// benchmark library, each with the allocations it makes once warm.
#pragma once

#include <string>

#include "bench/bench_options.h"
#include "bench/bench_report.h"

namespace zelvik::bench {

BenchResult bench_present(const BenchOptions& options, const std::string& command);
BenchResult bench_render(const BenchOptions& options, const std::string& command);

}  // namespace zelvik::bench
