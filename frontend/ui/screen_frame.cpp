// SPDX-License-Identifier: Zlib
// Header, tab bar and footer of the screen frame.
#include "frontend/ui/screen_frame.h"

#include <SDL3_image/SDL_image.h>

#include <cstdio>

#include "frontend/ui/bevel.h"
#include "frontend/ui/screen_layout.h"
#include "frontend/ui/tab.h"
#include "frontend/ui/ui_colors.h"
#include "library/utf8_path.h"

namespace zelvik {
namespace {

// The header artwork is laid out for this size; one area of it is painted over.
constexpr float kArtworkW = 1496.0f;
// Dividing the band's size by these gives a separate scale for each axis, because the image is
// stretched without keeping its proportions.
constexpr float kArtworkH = 179.0f;

}  // namespace

void HeaderImage::drop() {
    texture.reset();
    texture_renderer = nullptr;
    tried = false;
}

void HeaderImage::draw(SDL_Renderer* renderer, float window_w,
                       const std::filesystem::path& assets_folder) {
    if (!renderer) return;
    // A texture can only be drawn by the renderer that created it, so a different one discards it
    // and earns a fresh attempt.
    if (renderer != texture_renderer) {
        texture.reset();
        texture_renderer = renderer;
        tried = false;
    }
    if (!texture && !tried) {
        // Set before the load, so a missing or unreadable image costs one attempt and not one per
        // frame.
        tried = true;
        const std::filesystem::path image_path = assets_folder / "Zelvik_Header.png";
        texture.reset(IMG_LoadTexture(renderer, path_to_utf8(image_path).c_str()));
    }

    const float w = window_w;
    const SDL_FRect band{0, 0, w, kHeaderHeight};
    fill_rect(renderer, band, {4, 8, 12});

    float tw = 0, th = 0;
    if (texture && SDL_GetTextureSize(texture.get(), &tw, &th) && tw > 0 && th > 0) {
        SDL_RenderTexture(renderer, texture.get(), nullptr, &band);
        const float sx = w / kArtworkW;
        const float sy = kHeaderHeight / kArtworkH;
        // The cover follows the stretch: at a width of 748, sx is 0.5 and the rectangle starts at
        // x 534 and is 102.5 wide.
        fill_rect(renderer, {sx * 1068.0f, sy * 156.0f, sx * 205.0f, sy * 20.0f}, {2, 3, 3});
        return;
    }

    fill_rect(renderer, band, {20, 55, 112});
    set_color(renderer, {245, 245, 245});
    draw_debug_text(renderer, 30, 30, 2.2f, "Zelvik", w - 60.0f);
    draw_debug_text(renderer, 30, 72, 1.25f, "PHILIPS VIDEOPAC G7000 - CLASSIC GAMING COLLECTION",
                    w - 60.0f);
}

void draw_tab_bar(SDL_Renderer* renderer, TextRenderer& text, float window_w, int active_tab) {
    if (!renderer || window_w <= 0) return;
    const float w = window_w;
    // The 42 is kTabBarBottom - kTabBarTop, and the lines at 142 and 183 are the strip's first and
    // last rows; all of them must move together.
    fill_rect(renderer, {0, kTabBarTop, w, 42}, ui_colors::face_grey);
    set_color(renderer, ui_colors::highlight_white);
    SDL_RenderLine(renderer, 0, 142, w, 142);
    set_color(renderer, ui_colors::shadow_grey);
    SDL_RenderLine(renderer, 0, 183, w, 183);

    for (int i = 0; i < kTabCount; ++i) {
        const SDL_FRect tab = tab_rect(i, window_w);
        // An active_tab outside the valid range matches nothing, so every tab is drawn raised.
        const bool active = i == active_tab;
        if (active) {
            fill_rect(renderer, tab, ui_colors::active_gold);
            draw_pressed_edges(renderer, tab);
        } else {
            draw_raised_button(renderer, tab);
        }
        const float shift = active ? 1.0f : 0.0f;
        // Text takes the current draw colour, which the button edges have just changed, so black
        // is set again for each tab.
        set_color(renderer, ui_colors::text_black);
        text.draw_text(renderer, tab, tab.x + 12.0f + shift, tab.y + 6.0f + shift, 12.0f,
                       tab_name(i));
    }
}

void draw_footer(SDL_Renderer* renderer, TextRenderer& text, float window_w, float window_h,
                 int game_count, std::string_view footer_text) {
    if (!renderer || window_w <= 0 || window_h <= 0) return;
    const float w = window_w;
    const float c = window_h - 40.0f;
    fill_rect(renderer, {0, c - 6.0f, w, 46.0f}, ui_colors::face_grey);
    // The three boxes sit 6 units apart: at a width of 1200 the status spans 6 to 946, the counter
    // 952 to 1102 and the button 1108 to 1194.
    const SDL_FRect status{6.0f, c, w - 260.0f, 34.0f};
    const SDL_FRect counter{w - 248.0f, c, 150.0f, 34.0f};
    const SDL_FRect exit = exit_button_rect(window_w, window_h);
    draw_sunken_field(renderer, status);
    draw_sunken_field(renderer, counter);
    draw_raised_button(renderer, exit);

    char count[32];
    std::snprintf(count, sizeof count, "%d Games", game_count);
    set_color(renderer, ui_colors::text_black);
    text.draw_text(renderer, status, 14.0f, c + 9.0f, 11.0f, footer_text);
    text.draw_text(renderer, counter, w - 238.0f, c + 9.0f, 11.0f, count);
    text.draw_text(renderer, exit, w - 68.0f, c + 9.0f, 11.0f, "EXIT");
}

SDL_FRect tab_rect(int i, float window_w) {
    // The 36 is the two side margins of 18 and the 14 is seven gaps of 2, so these numbers depend
    // on there being eight tabs. At a width of 1200 a tab is 143.75 wide, and the last one ends at
    // 1182.
    const float tab_w = (window_w - 36.0f - 14.0f) / 8.0f;
    return {18.0f + static_cast<float>(i) * (tab_w + 2.0f), 148.0f, tab_w, 30.0f};
}

SDL_FRect exit_button_rect(float window_w, float window_h) {
    const float w = window_w, h = window_h;
    return {w - 92.0f, h - 40.0f, 86.0f, 34.0f};
}

// Needs no size check: in a window too narrow for tabs their width is zero or negative, and
// contains() then rejects every point.
int hit_tab(float x, float y, float window_w) {
    for (int i = 0; i < kTabCount; ++i) {
        if (contains(tab_rect(i, window_w), x, y)) return i;
    }
    return -1;
}

bool hit_exit(float x, float y, float window_w, float window_h) {
    // The button has a fixed size, so without this test a window of no size would still have a
    // rectangle that could be hit.
    if (window_w <= 0 || window_h <= 0) return false;
    return contains(exit_button_rect(window_w, window_h), x, y);
}

}  // namespace zelvik
