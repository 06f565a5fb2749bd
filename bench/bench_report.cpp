// SPDX-License-Identifier: Zlib
// Figure lines of zelvik-bench.
#include "bench/bench_report.h"

#include <algorithm>
#include <cstdio>

namespace zelvik::bench {

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

bool print_figure(const Figure& figure) {
    const double value = median(figure.runs);
    std::string verdict;
    bool met = true;
    if (figure.budget > 0) {
        met = value < figure.budget;
        char text[64];
        std::snprintf(text, sizeof text, ", budget < %g %s: %s", figure.budget, figure.unit.c_str(),
                      met ? "met" : "MISSED");
        verdict = text;
    }
    std::printf("%-22s %8.3f %s (median of %zu%s%s%s) | %s\n", (figure.name + ":").c_str(), value,
                figure.unit.c_str(), figure.runs.size(), figure.note.empty() ? "" : "; ",
                figure.note.c_str(), verdict.c_str(), figure.command.c_str());
    std::fflush(stdout);
    return met;
}

}  // namespace zelvik::bench
