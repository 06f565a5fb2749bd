// SPDX-License-Identifier: Zlib
// How zelvik-bench states a figure: the median of its runs, the budget where there is one,
// and the command that reproduces it, on one line.
#pragma once

#include <string>
#include <vector>

namespace zelvik::bench {

struct Figure {
    std::string name;          // "render_frame Library"
    std::vector<double> runs;  // one value per run
    std::string unit;          // "ms"
    std::string note;          // extra facts, may be empty
    double budget = 0;         // upper limit in `unit`; 0 for none
    std::string command;       // reproduces the figure
};

// How a benchmark ended: every budget met, a budget missed, or nothing measured.
enum class BenchResult { kMet, kMissed, kFailed };

double median(std::vector<double> values);

// Prints the figure's line; false when it misses its budget (the line then says MISSED).
bool print_figure(const Figure& figure);

}  // namespace zelvik::bench
