// SPDX-License-Identifier: Zlib
// The text manual's wrapping timed on a 4 MiB text without a space and on 4 MiB of prose.
#include "bench/manual_bench.h"

#include <chrono>
#include <cstdio>
#include <vector>

#include "frontend/play/manual_text.h"

namespace zelvik::bench {
namespace {

double now_ms() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// `unit` repeated up to the reader's cap.
std::string manual_of(const std::string& unit) {
    std::string text;
    text.reserve(kMaxManualTextBytes);
    while (text.size() + unit.size() <= kMaxManualTextBytes) text += unit;
    return text;
}

}  // namespace

BenchResult bench_manual_wrap(const BenchOptions& options, const std::string& command) {
    const struct {
        const char* name;
        std::string text;
    } manuals[] = {
        {"manual wrap 4 MiB without spaces", manual_of("x")},
        {"manual wrap 4 MiB of prose",
         manual_of("Press the action button to fire; the joystick moves the ship. ")},
    };
    // The line width of the reader in an 800 pixel wide window, where lines are shortest.
    constexpr std::size_t kWidth = 78;
    bool met = true;
    std::vector<std::string> lines;
    for (const auto& manual : manuals) {
        Figure figure;
        figure.name = manual.name;
        figure.unit = "ms";
        // A paused game may wait this long for its manual to show.
        figure.budget = 250;
        for (int run = 0; run < options.runs; ++run) {
            const double start = now_ms();
            wrap_manual_text(manual.text, kWidth, lines);
            figure.runs.push_back(now_ms() - start);
        }
        char note[96];
        std::snprintf(note, sizeof note, "%zu lines of at most %zu characters", lines.size(),
                      kWidth);
        figure.note = note;
        figure.command = command;
        met = print_figure(figure) && met;
    }
    return met ? BenchResult::kMet : BenchResult::kMissed;
}

}  // namespace zelvik::bench
