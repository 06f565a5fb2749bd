// SPDX-License-Identifier: Zlib
// Seeding of the noise generator, as srandom() does it for the TYPE_3 generator: the table is
// filled from a Park-Miller minimal-standard generator and the first 310 outputs are dropped.
#include "core/noise_generator.h"

namespace zelvik {

void NoiseGenerator::seed(uint32_t value) {
    int32_t word = static_cast<int32_t>(value == 0 ? 1 : value);
    table[0] = static_cast<uint32_t>(word);
    for (int i = 1; i < kDegree; ++i) {
        // 16807 * word mod (2^31 - 1) without overflow (Schrage's method).
        const int32_t high = word / 127773;
        const int32_t low = word % 127773;
        word = 16807 * low - 2836 * high;
        if (word < 0) word += 2147483647;
        table[i] = static_cast<uint32_t>(word);
    }
    front = kSeparation;
    rear = 0;
    for (int i = 0; i < kDegree * 10; ++i) next();
}

}  // namespace zelvik
