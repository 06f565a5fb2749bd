// SPDX-License-Identifier: Zlib
// Geometry of the pause menu and the slot lists.
#include "frontend/play/pause_menu.h"

#include <algorithm>

#include "frontend/ui/screen_layout.h"

namespace zelvik {
namespace {

// Computes the rectangles of the pause menu and the slot list from the window size alone, keeping
// no state. A panel is built first, with its scale, row height and first row stored in it, and the
// row, hit and thumbnail functions then work from that panel. The constants are sizes at scale 1.
constexpr float kTitleBand = 76.0f;
constexpr float kMessageBand = 48.0f;
constexpr float kButtonMapBand = 30.0f;

// At 1200 x 900, eight rows of 50 with the button map band give a height of 76 + 30 + 48 + 400 =
// 554. The panel then starts at y = 173, its rows at 249 and the button map line at 649.
MenuPanel centred_panel(int window_w, int window_h, int rows, float width, float row_height,
                        float extra_band = 0.0f) {
    MenuPanel menu;
    menu.scale = play_scale(window_w, window_h);
    const float s = menu.scale;
    // A negative count is taken as no rows, so the panel never gets shorter than its bands.
    menu.rows = std::max(rows, 0);
    menu.row_height = row_height * s;
    const float w = width * s;
    const float h = (kTitleBand + extra_band + kMessageBand) * s +
                    menu.row_height * static_cast<float>(menu.rows);
    menu.panel = {(static_cast<float>(window_w) - w) / 2.0f,
                  (static_cast<float>(window_h) - h) / 2.0f, w, h};
    menu.first_row_y = menu.panel.y + kTitleBand * s;
    if (extra_band > 0.0f) {
        const float inset = 20.0f * s;
        menu.button_map_line = {menu.panel.x + inset,
                                menu.first_row_y + menu.row_height * static_cast<float>(menu.rows),
                                w - 2.0f * inset, extra_band * s};
    }
    return menu;
}

}  // namespace

float play_scale(int window_w, int window_h) {
    const float s =
        std::min(static_cast<float>(window_w) / 1200.0f, static_cast<float>(window_h) / 900.0f);
    return std::clamp(s, 0.6f, 2.5f);
}

MenuPanel pause_menu_panel(int window_w, int window_h, int rows, bool button_map_line) {
    return centred_panel(window_w, window_h, rows, 440.0f, 50.0f,
                         button_map_line ? kButtonMapBand : 0.0f);
}

MenuPanel slot_list_panel(int window_w, int window_h, int rows) {
    return centred_panel(window_w, window_h, rows, 560.0f, 108.0f);
}

SDL_FRect menu_row(const MenuPanel& menu, int index) {
    const float inset = 16.0f * menu.scale;
    // Rows are spaced by row_height but 4 units shorter, which leaves a gap between them. A point
    // in the gap is in no row, so menu_row_at gives -1 there.
    return {menu.panel.x + inset, menu.first_row_y + menu.row_height * static_cast<float>(index),
            menu.panel.w - 2.0f * inset, menu.row_height - 4.0f * menu.scale};
}

int menu_row_at(const MenuPanel& menu, float x, float y) {
    for (int i = 0; i < menu.rows; ++i) {
        if (contains(menu_row(menu, i), x, y)) return i;
    }
    return -1;
}

SDL_FRect slot_thumbnail_rect(const MenuPanel& menu, const SDL_FRect& row) {
    const float pad = 6.0f * menu.scale;
    // At scale 1 a slot row is 104 high, so the picture is 92 high and about 122.7 wide.
    const float h = row.h - 2.0f * pad;
    return {row.x + pad, row.y + pad, h * 4.0f / 3.0f, h};
}

}  // namespace zelvik
