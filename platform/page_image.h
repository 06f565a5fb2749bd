// SPDX-License-Identifier: Zlib
// A rendered page: rows of 32-bit pixels that SDL reads as SDL_PIXELFORMAT_ARGB8888.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace zelvik {

struct PageImage {
    int width = 0;
    int height = 0;
    int stride = 0;                    // bytes per row, at least width × 4
    std::vector<std::uint8_t> pixels;  // height × stride bytes
};

// A copy of a renderer's buffer of `height` rows of `stride` bytes; nothing when there is no
// buffer or its rows are shorter than `width` pixels.
inline std::optional<PageImage> copy_page_image(const std::uint8_t* pixels, int width, int height,
                                                int stride) {
    if (!pixels || stride < width * 4) return std::nullopt;
    PageImage image;
    image.width = width;
    image.height = height;
    image.stride = stride;
    image.pixels.resize(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height));
    std::memcpy(image.pixels.data(), pixels, image.pixels.size());
    return image;
}

}  // namespace zelvik
