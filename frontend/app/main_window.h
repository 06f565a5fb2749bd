// SPDX-License-Identifier: Zlib
// The program's one window: 1200 x 900 where the desktop has room for it, otherwise as large as
// the desktop's usable area allows, never below the smallest size the screens are laid out for.
#pragma once

#include <SDL3/SDL.h>

namespace zelvik {

inline constexpr int kMinWindowWidth = 800;
inline constexpr int kMinWindowHeight = 600;

// The first size of the window on a desktop whose usable area is usable_w x usable_h
// (0 x 0 when unknown): 1200 x 900 shrunk to fit, aspect kept, at least 800 x 600.
SDL_Point initial_window_size(int usable_w, int usable_h);

// Creates the window with `flags` (resizable is added) at initial_window_size on the primary
// display, with the smallest size set. Null with SDL's error when it cannot.
SDL_Window* create_main_window(SDL_WindowFlags flags);

}  // namespace zelvik
