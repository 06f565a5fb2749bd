// SPDX-License-Identifier: Zlib
// The white panel that the Game Data, Manual, About and Credits screens draw into: a sunken
// grey box 14 pixels inside the content panel with a white area 4 pixels inside that.
#pragma once

#include <SDL3/SDL.h>

namespace zelvik {

// The sunken box of a screen drawn into `content_inner`.
inline SDL_FRect white_panel_box(const SDL_FRect& content_inner) {
    return {content_inner.x + 14.0f, content_inner.y + 14.0f, content_inner.w - 28.0f,
            content_inner.h - 28.0f};
}

// The white area inside that box, where the screen's texts go.
inline SDL_FRect white_panel_area(const SDL_FRect& content_inner) {
    const SDL_FRect box = white_panel_box(content_inner);
    return {box.x + 4.0f, box.y + 4.0f, box.w - 8.0f, box.h - 8.0f};
}

// Draws the box and fills its area white; returns the area.
SDL_FRect draw_white_panel(SDL_Renderer* renderer, const SDL_FRect& content_inner);

}  // namespace zelvik
