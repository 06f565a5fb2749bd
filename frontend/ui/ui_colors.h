// SPDX-License-Identifier: Zlib
// The front-end's colours: the bevelled grey style, the gold of the active tab and the red of
// a selected row. Every screen draws with these; alpha is always opaque.
#pragma once

#include <SDL3/SDL.h>

#include <cstdint>

namespace zelvik {

struct Rgb {
    std::uint8_t r, g, b;
};

namespace ui_colors {
inline constexpr Rgb window_background{10, 10, 14};
inline constexpr Rgb face_grey{192, 192, 192};
inline constexpr Rgb highlight_white{255, 255, 255};
inline constexpr Rgb light_grey{223, 223, 223};
inline constexpr Rgb shadow_grey{128, 128, 128};
inline constexpr Rgb dark_shadow{64, 64, 64};
inline constexpr Rgb text_black{0, 0, 0};
inline constexpr Rgb active_gold{215, 165, 55};
inline constexpr Rgb selection_red{185, 35, 35};
}  // namespace ui_colors

inline void set_color(SDL_Renderer* renderer, Rgb color) {
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, 255);
}

}  // namespace zelvik
