// SPDX-License-Identifier: Zlib
// The bevelled shapes of the front-end: panels, boxes, fields and buttons, built from filled
// rectangles and one-pixel edge lines. Each leaves the draw colour at the colour of its last
// line; with no renderer each draws nothing.
#pragma once

#include <SDL3/SDL.h>

#include "frontend/ui/ui_colors.h"

namespace zelvik {

// Face-grey fill; white and light-grey top/left edges, dark and mid shadow bottom/right.
void draw_raised_panel(SDL_Renderer* renderer, const SDL_FRect& rect);
// White fill; shadow and dark-shadow top/left edges, a white bottom/right edge.
void draw_sunken_panel(SDL_Renderer* renderer, const SDL_FRect& rect);
// Face-grey fill; a shadow top/left edge and a white bottom/right edge.
void draw_sunken_box(SDL_Renderer* renderer, const SDL_FRect& rect);

// The footer's status and counter fields: the same look as a sunken box.
void draw_sunken_field(SDL_Renderer* renderer, const SDL_FRect& rect);
// Face-grey fill, white top/left edges, dark-shadow bottom/right edges.
void draw_raised_button(SDL_Renderer* renderer, const SDL_FRect& rect);
// Edges only: dark-shadow top/left, white bottom/right (the fill is the caller's).
void draw_pressed_edges(SDL_Renderer* renderer, const SDL_FRect& rect);

// One rectangle in one colour.
void fill_rect(SDL_Renderer* renderer, const SDL_FRect& rect, Rgb color);
// Outer edges (top and left in `top_left`, bottom and right in `bottom_right`).
void draw_outer_edges(SDL_Renderer* renderer, const SDL_FRect& rect, Rgb top_left,
                      Rgb bottom_right);

}  // namespace zelvik
