// SPDX-License-Identifier: Zlib
// Painting of one band of the frame buffer from the VDC registers: background, grid, the twelve
// characters, the four quads and the four sprites, in that order. Every painted byte also
// records in the collision buffer which objects cover it, for the collision register.
#pragma once

#include <cstdint>

namespace zelvik {

// Object bits of the collision buffer.
inline constexpr uint8_t kSpriteBit0 = 0x01;  // sprites 0-3 are 0x01, 0x02, 0x04, 0x08
inline constexpr uint8_t kVerticalGridBit = 0x10;
inline constexpr uint8_t kHorizontalGridBit = 0x20;  // horizontal segments and dots
inline constexpr uint8_t kCharacterBit = 0x80;       // characters and quads

// Paints the bytes `band_start`..`band_end` of the frame buffer (both kept in `machine`).
void paint_band();

// The steps of paint_band, each limited to the band.
void paint_grid();
void paint_char(uint8_t y, uint8_t x, uint8_t code, uint8_t attributes);
void paint_quad(uint8_t y, uint8_t x, const uint8_t codes[4], const uint8_t attributes[4]);
void paint_sprites();

// Colour indexes of the objects.
uint8_t background_colour(uint8_t colour_line);
uint8_t grid_colour(uint8_t colour_line);
uint8_t character_colour(uint8_t attributes);
uint8_t sprite_colour(uint8_t attributes);

}  // namespace zelvik
