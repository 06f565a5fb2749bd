// SPDX-License-Identifier: Zlib
// A rendered page: rows of 32-bit pixels that SDL reads as SDL_PIXELFORMAT_ARGB8888.
#pragma once

#include <cstdint>
#include <vector>

namespace zelvik {

struct PageImage {
    int width = 0;
    int height = 0;
    int stride = 0;                    // bytes per row, at least width × 4
    std::vector<std::uint8_t> pixels;  // height × stride bytes
};

}  // namespace zelvik
