// SPDX-License-Identifier: Zlib
// The sound's noise source: an additive lagged-Fibonacci generator that gives exactly the
// sequence of glibc's unseeded rand() (random(3), TYPE_3, seed 1). The console's noise was
// first taken from the C library's rand(); a generator of the core's own keeps every sound
// as it was, makes the same sound on every platform, and is part of the machine, so a saved
// state carries it.
#pragma once

#include <cstdint>

namespace zelvik {

class NoiseGenerator {
  public:
    static constexpr int kDegree = 31;     // words of state
    static constexpr int kSeparation = 3;  // distance between the two taps

    // Seeded with 1, as the C library's generator is before any srand().
    NoiseGenerator() { seed(1); }

    // Restarts the sequence from `value` (0 is taken as 1, as srandom does).
    void seed(uint32_t value);

    // The next value, 0 .. 2^31 - 1: what rand() would return.
    uint32_t next() {
        table[front] += table[rear];
        const uint32_t result = table[front] >> 1;
        front = static_cast<uint8_t>(front + 1 == kDegree ? 0 : front + 1);
        rear = static_cast<uint8_t>(rear + 1 == kDegree ? 0 : rear + 1);
        return result;
    }

    // The whole state, public so that a saved state can carry it word for word.
    uint32_t table[kDegree];
    uint8_t front;  // index of the word that receives the sum
    uint8_t rear;   // index of the word added to it, kSeparation behind
};

}  // namespace zelvik
