// SPDX-License-Identifier: Zlib
// The front-end's scale from the window's size and its display's scale.
#include "frontend/ui/ui_scale.h"

#include <algorithm>

namespace zelvik {

UiFrame ui_frame(float pixel_w, float pixel_h, float content_scale, float pixel_density) {
    UiFrame frame;
    if (!(pixel_w > 0.0f) || !(pixel_h > 0.0f)) return frame;
    if (!(content_scale > 0.0f)) content_scale = 1.0f;
    if (!(pixel_density > 0.0f)) pixel_density = 1.0f;
    const float fit = std::min(pixel_w / kDesignWidth, pixel_h / kDesignHeight) * content_scale;
    // The largest scale at which the window still holds the smallest layout.
    const float largest = std::min(pixel_w / kMinLayoutWidth, pixel_h / kMinLayoutHeight);
    frame.scale = std::min(std::max(fit, kMinUiScale), largest);
    frame.w = pixel_w / frame.scale;
    frame.h = pixel_h / frame.scale;
    frame.pointer_factor = pixel_density / frame.scale;
    return frame;
}

UiFrame ui_frame(SDL_Window* window) {
    int pixel_w = 0, pixel_h = 0;
    if (!window || !SDL_GetWindowSizeInPixels(window, &pixel_w, &pixel_h)) return {};
    const float density = SDL_GetWindowPixelDensity(window);
    const float display = SDL_GetWindowDisplayScale(window);
    // The display scale counts the pixel density in; only what lies beyond it enlarges.
    const float content = density > 0.0f && display > 0.0f ? display / density : 1.0f;
    return ui_frame(static_cast<float>(pixel_w), static_cast<float>(pixel_h), content, density);
}

}  // namespace zelvik
