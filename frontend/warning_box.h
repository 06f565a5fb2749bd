// SPDX-License-Identifier: Zlib
// A warning to the user in a modal box with one OK button, owned by the program's window.
#pragma once

#include <SDL3/SDL.h>

#include <string>

namespace zelvik {

// Blocks until the box is closed. `parent` may be null: the box then stands on its own.
// A box that cannot be shown is skipped; the caller's status text still tells the user.
void show_warning_box(SDL_Window* parent, const std::string& caption, const std::string& text);

}  // namespace zelvik
