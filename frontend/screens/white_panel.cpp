// SPDX-License-Identifier: Zlib
// The white panel shared by the editor and information screens.
#include "frontend/screens/white_panel.h"

#include "frontend/ui/bevel.h"

namespace zelvik {

SDL_FRect draw_white_panel(SDL_Renderer* renderer, const SDL_FRect& content_inner) {
    draw_sunken_box(renderer, white_panel_box(content_inner));
    const SDL_FRect area = white_panel_area(content_inner);
    fill_rect(renderer, area, ui_colors::highlight_white);
    return area;
}

}  // namespace zelvik
