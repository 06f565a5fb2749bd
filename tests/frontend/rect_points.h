// SPDX-License-Identifier: Zlib
// Click points derived from a rectangle that the drawing and the hit test share: half a pixel
// inside each corner, and half a pixel outside the middle of each edge. Tests take their
// points from here, never from numbers typed again, so a drift between the two fails.
#pragma once

#include <SDL3/SDL.h>

#include <array>

namespace zelvik::test {

inline std::array<SDL_FPoint, 4> inside_corners(const SDL_FRect& r) {
    return {{{r.x + 0.5f, r.y + 0.5f},
             {r.x + r.w - 0.5f, r.y + 0.5f},
             {r.x + 0.5f, r.y + r.h - 0.5f},
             {r.x + r.w - 0.5f, r.y + r.h - 0.5f}}};
}

inline std::array<SDL_FPoint, 4> outside_edges(const SDL_FRect& r) {
    const float mx = r.x + r.w / 2.0f, my = r.y + r.h / 2.0f;
    return {{{r.x - 0.5f, my}, {r.x + r.w + 0.5f, my}, {mx, r.y - 0.5f}, {mx, r.y + r.h + 0.5f}}};
}

}  // namespace zelvik::test
