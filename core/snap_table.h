// SPDX-License-Identifier: Zlib
// The line-snapping memory: for every beam line (moved down by kSnapLineOffset) and each of
// the two kinds of write (0 control, 1 colour), which of the 256 values were seen there. One
// bit per entry, with one bit per row (line and kind) that tells whether the row holds any
// entry, so that a snapshot visits only the few rows in use instead of the whole table.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "core/vdc_constants.h"

namespace zelvik {

class SnapTable {
  public:
    static constexpr int kRows = kSnapLines * 2;  // row = line * 2 + kind
    static constexpr int kWordsPerRow = 256 / 64;
    static constexpr int kUsedWords = (kRows + 63) / 64;

    static constexpr int row_of(int line, int kind) { return line * 2 + kind; }

    bool test(int line, int value, int kind) const {
        return (bits_[row_of(line, kind)][value >> 6] >> (value & 63)) & 1;
    }
    void set(int line, int value, int kind) { set_entry(row_of(line, kind), value); }
    // `row` 0..kRows-1, `value` 0..255.
    void set_entry(int row, int value) {
        bits_[row][value >> 6] |= uint64_t{1} << (value & 63);
        used_[row >> 6] |= uint64_t{1} << (row & 63);
    }

    // Every entry gone; costs only the rows in use.
    void clear() {
        for (int w = 0; w < kUsedWords; ++w) {
            for (uint64_t u = used_[w]; u != 0; u &= u - 1) {
                std::memset(bits_[w * 64 + std::countr_zero(u)], 0, sizeof bits_[0]);
            }
            used_[w] = 0;
        }
    }

    // Calls f(row, value) for every entry, in increasing row and value order.
    template <class F>
    void for_each(F&& f) const {
        for (int w = 0; w < kUsedWords; ++w) {
            for (uint64_t u = used_[w]; u != 0; u &= u - 1) {
                const int row = w * 64 + std::countr_zero(u);
                for (int k = 0; k < kWordsPerRow; ++k) {
                    for (uint64_t b = bits_[row][k]; b != 0; b &= b - 1) {
                        f(row, k * 64 + std::countr_zero(b));
                    }
                }
            }
        }
    }

    // Number of entries.
    int count() const {
        int n = 0;
        for (int w = 0; w < kUsedWords; ++w) {
            for (uint64_t u = used_[w]; u != 0; u &= u - 1) {
                for (const uint64_t b : bits_[w * 64 + std::countr_zero(u)]) n += std::popcount(b);
            }
        }
        return n;
    }

  private:
    uint64_t bits_[kRows][kWordsPerRow];
    uint64_t used_[kUsedWords];
};

}  // namespace zelvik
