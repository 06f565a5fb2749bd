// SPDX-License-Identifier: Zlib
// ScreenLayout: the two panels of every frame (game list on the left, the active screen on
// the right), computed from the window size. Drawing and mouse handling compute it the same
// way, so clicks land where things are drawn.
#pragma once

#include <SDL3/SDL.h>

namespace zelvik {

// Top of the panels; the header band and the tab bar lie above it.
inline constexpr float kPanelTop = 196.0f;

struct ScreenLayout {
    SDL_FRect list_outer;
    SDL_FRect list_inner;
    SDL_FRect content_outer;
    SDL_FRect content_inner;
};

// For a window of W x H layout units. Margin W x 1.5 % (12..28), gap W x 1 % (8..18), list 37 % of
// the rest (300..620, less when the content panel would fall under 360), panel height H - 292, at
// least 220.
ScreenLayout compute_layout(float window_w, float window_h);

// True when (x, y) lies in the rectangle, left and top edges included.
inline bool contains(const SDL_FRect& r, float x, float y) {
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

}  // namespace zelvik
