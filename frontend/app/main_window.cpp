// SPDX-License-Identifier: Zlib
#include "frontend/app/main_window.h"

#include <algorithm>
#include <cmath>

#include "frontend/ui/ui_scale.h"

namespace zelvik {

// Chooses the window's first size and creates it. create_main_window passes the primary display's
// usable area to initial_window_size; a failed query becomes 0 x 0, which selects the design size.
SDL_Point initial_window_size(int usable_w, int usable_h) {
    const int design_w = static_cast<int>(kDesignWidth);
    const int design_h = static_cast<int>(kDesignHeight);
    if (usable_w <= 0 || usable_h <= 0) return {design_w, design_h};
    // A window taller or wider than the desktop has its title bar or its footer out of reach.
    const double fit = std::min(
        {1.0, static_cast<double>(usable_w) / design_w, static_cast<double>(usable_h) / design_h});
    // On 1280 x 720 the factor is 0.8, giving 960 x 720. On 1000 x 500 the minimum wins over the
    // fit: 667 x 500 becomes 800 x 600.
    return {std::max(kMinWindowWidth, static_cast<int>(std::lround(design_w * fit))),
            std::max(kMinWindowHeight, static_cast<int>(std::lround(design_h * fit)))};
}

SDL_Window* create_main_window(SDL_WindowFlags flags) {
    SDL_Rect usable{0, 0, 0, 0};
    if (!SDL_GetDisplayUsableBounds(SDL_GetPrimaryDisplay(), &usable)) usable = {0, 0, 0, 0};
    const SDL_Point size = initial_window_size(usable.w, usable.h);
    SDL_Window* window = SDL_CreateWindow("Zelvik", size.x, size.y, flags | SDL_WINDOW_RESIZABLE);
    if (window) SDL_SetWindowMinimumSize(window, kMinWindowWidth, kMinWindowHeight);
    return window;
}

}  // namespace zelvik
