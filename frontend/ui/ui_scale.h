// SPDX-License-Identifier: Zlib
// The front-end's scale. Every screen is laid out in layout units; the renderer's scale turns
// them into pixels. A 1200 x 900 window is 1200 x 900 units at scale 1. Larger windows and a
// display's content scale (SDL_GetWindowDisplayScale beyond its pixel density) raise the
// scale, so text and bevels grow with them; smaller windows lower it, down to 0.75, so text
// stays readable at 800 x 600. The window is never narrower than 1066.67 units nor lower than
// 800, and every screen's geometry holds from there on.
#pragma once

#include <SDL3/SDL.h>

namespace zelvik {

// The window size at which one layout unit is one pixel.
inline constexpr float kDesignWidth = 1200.0f;
inline constexpr float kDesignHeight = 900.0f;
// The smallest scale: text at 0.75 of its 1200 x 900 size.
inline constexpr float kMinUiScale = 0.75f;
// The smallest window in layout units: the 800 x 600 window at the smallest scale.
inline constexpr float kMinLayoutWidth = 800.0f / kMinUiScale;
inline constexpr float kMinLayoutHeight = 600.0f / kMinUiScale;

struct UiFrame {
    float scale = 1.0f;           // pixels per layout unit
    float w = kDesignWidth;       // the window's width in layout units
    float h = kDesignHeight;      // and its height
    float pointer_factor = 1.0f;  // layout units per window coordinate (mouse events)

    // A mouse position in window coordinates, in layout units.
    SDL_FPoint to_layout(float x, float y) const {
        return {x * pointer_factor, y * pointer_factor};
    }
};

// The frame of a window of pixel_w x pixel_h pixels whose display has `content_scale` (1 on
// most desktops; 1.5 for a desktop set to 150 %). `pixel_density` is pixels per window
// coordinate (2 on a high-density display that counts window sizes in points).
UiFrame ui_frame(float pixel_w, float pixel_h, float content_scale = 1.0f,
                 float pixel_density = 1.0f);

// The frame of the window now, from its pixel size and its display's scale.
UiFrame ui_frame(SDL_Window* window);

// The scale for the window now: pixels per layout unit.
inline float ui_scale(SDL_Window* window) {
    return ui_frame(window).scale;
}

}  // namespace zelvik
