// SPDX-License-Identifier: Zlib
// The core's noise generator gives the C library's rand() sequence, and the sound's noise bit
// comes from the generator held in the machine.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/noise_generator.h"

namespace zelvik::test {
namespace {

#ifdef __GLIBC__
// srand(1) puts glibc's generator where it is before any call, so the comparison holds
// whatever other tests of this program did with rand() before.
TEST(NoiseGeneratorTest, GivesGlibcRandSequence) {
    for (const unsigned seed : {1u, 0u, 2u, 12345u, 0x7FFFFFFFu}) {
        NoiseGenerator generator;
        if (seed != 1) generator.seed(seed);
        std::srand(seed);
        for (int i = 0; i < 100000; ++i) {
            const uint32_t expected = static_cast<uint32_t>(std::rand());
            ASSERT_EQ(generator.next(), expected) << "seed " << seed << ", value " << i;
        }
    }
}
#endif

// The published first values of glibc's unseeded rand(), so the sequence is pinned on every
// platform, not only where the C library is glibc.
TEST(NoiseGeneratorTest, StartsWithTheUnseededValues) {
    NoiseGenerator generator;
    const uint32_t first[] = {1804289383u, 846930886u, 1681692777u, 1714636915u, 1957747793u};
    for (const uint32_t value : first) EXPECT_EQ(generator.next(), value);
}

// A copy continues exactly as the original: the whole state is in the object.
TEST(NoiseGeneratorTest, CopyContinuesTheSameSequence) {
    NoiseGenerator generator;
    for (int i = 0; i < 1000; ++i) generator.next();
    NoiseGenerator copy = generator;
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(copy.next(), generator.next());
}

}  // namespace
}  // namespace zelvik::test
