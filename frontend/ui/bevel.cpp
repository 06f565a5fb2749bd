// SPDX-License-Identifier: Zlib
// The bevel primitives. Edge lines run along the rectangle's outermost pixels; the inner
// edges are the same lines one pixel further in, one pixel shorter at both ends.
#include "frontend/ui/bevel.h"

namespace zelvik {
namespace {

// Shapes are painted in layers: a fill first, then one-pixel edge lines over its border pixels.
// Both edge helpers include the top-right and bottom-left corner pixels of their ring, so
// whichever runs last owns them; here the bottom/right pass always follows the top/left one. The
// public functions test the renderer, while the helpers rely on that having been done.
void line(SDL_Renderer* renderer, float x1, float y1, float x2, float y2) {
    SDL_RenderLine(renderer, x1, y1, x2, y2);
}

void top_left_edges(SDL_Renderer* renderer, const SDL_FRect& r, int inset, Rgb color) {
    const float x = r.x + inset, y = r.y + inset;
    // The far edges are the last covered pixels, since a line includes its end point: x 10 and
    // width 20 give 29 at inset 0 and 28 at inset 1.
    const float right = r.x + r.w - 1 - inset, bottom = r.y + r.h - 1 - inset;
    set_color(renderer, color);
    line(renderer, x, y, right, y);
    line(renderer, x, y, x, bottom);
}

void bottom_right_edges(SDL_Renderer* renderer, const SDL_FRect& r, int inset, Rgb color) {
    const float x = r.x + inset, y = r.y + inset;
    const float right = r.x + r.w - 1 - inset, bottom = r.y + r.h - 1 - inset;
    set_color(renderer, color);
    line(renderer, x, bottom, right, bottom);
    line(renderer, right, y, right, bottom);
}

}  // namespace

void fill_rect(SDL_Renderer* renderer, const SDL_FRect& rect, Rgb color) {
    if (!renderer) return;
    set_color(renderer, color);
    SDL_RenderFillRect(renderer, &rect);
}

void draw_outer_edges(SDL_Renderer* renderer, const SDL_FRect& rect, Rgb top_left,
                      Rgb bottom_right) {
    if (!renderer) return;
    top_left_edges(renderer, rect, 0, top_left);
    bottom_right_edges(renderer, rect, 0, bottom_right);
}

void draw_raised_panel(SDL_Renderer* renderer, const SDL_FRect& rect) {
    if (!renderer) return;
    // The fill covers the whole rectangle, edge pixels included, so it has to come before the
    // lines.
    fill_rect(renderer, rect, ui_colors::face_grey);
    top_left_edges(renderer, rect, 0, ui_colors::highlight_white);
    top_left_edges(renderer, rect, 1, ui_colors::light_grey);
    bottom_right_edges(renderer, rect, 0, ui_colors::dark_shadow);
    bottom_right_edges(renderer, rect, 1, ui_colors::shadow_grey);
}

void draw_sunken_panel(SDL_Renderer* renderer, const SDL_FRect& rect) {
    if (!renderer) return;
    fill_rect(renderer, rect, ui_colors::highlight_white);
    top_left_edges(renderer, rect, 0, ui_colors::shadow_grey);
    top_left_edges(renderer, rect, 1, ui_colors::dark_shadow);
    // On the white fill this shows only at the two shared corner pixels, which it turns from
    // shadow grey back to white.
    bottom_right_edges(renderer, rect, 0, ui_colors::highlight_white);
}

void draw_sunken_box(SDL_Renderer* renderer, const SDL_FRect& rect) {
    if (!renderer) return;
    fill_rect(renderer, rect, ui_colors::face_grey);
    draw_outer_edges(renderer, rect, ui_colors::shadow_grey, ui_colors::highlight_white);
}

void draw_sunken_field(SDL_Renderer* renderer, const SDL_FRect& rect) {
    draw_sunken_box(renderer, rect);
}

void draw_raised_button(SDL_Renderer* renderer, const SDL_FRect& rect) {
    if (!renderer) return;
    fill_rect(renderer, rect, ui_colors::face_grey);
    draw_outer_edges(renderer, rect, ui_colors::highlight_white, ui_colors::dark_shadow);
}

// Has no fill of its own, so the caller must paint the face first, as draw_tab_bar does.
void draw_pressed_edges(SDL_Renderer* renderer, const SDL_FRect& rect) {
    draw_outer_edges(renderer, rect, ui_colors::dark_shadow, ui_colors::highlight_white);
}

}  // namespace zelvik
