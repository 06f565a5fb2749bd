// SPDX-License-Identifier: Zlib
// The sixteen colours of the video chip. A colour index has bit 0 blue, bit 1 green, bit 2 red
// and bit 3 bright; the table gives each index as 0xRRGGBB for the presentation.
#pragma once

#include <array>
#include <cstdint>

namespace zelvik {

inline constexpr std::array<std::uint32_t, 16> palette = {
    0x000000, 0x0E3DD4, 0x00981B, 0x00BBD9, 0xC70008, 0xCC16B3, 0x9D8710, 0xE1DEE1,
    0x5F6E6B, 0x6AA1FF, 0x3DF07A, 0x31FFFF, 0xFF4255, 0xFF98FF, 0xD9AD5D, 0xFFFFFF,
};

}  // namespace zelvik
