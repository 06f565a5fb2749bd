// SPDX-License-Identifier: Zlib
// The text of the play session (messages, the pause menu, the slot lists, the keyboard's
// legends, the manual reader): the front-end's TrueType text at a size in window pixels, or
// SDL's 8 x 8 debug font when the session has no text renderer (some tests).
#pragma once

#include <SDL3/SDL.h>

#include <string_view>

namespace zelvik {

class TextRenderer;

// Draws `label` with its top-left corner at (x, y) in the renderer's draw colour.
void draw_play_text(SDL_Renderer* renderer, TextRenderer* text, float x, float y, float size,
                    std::string_view label);
// The width `label` takes when drawn so.
float play_text_width(SDL_Renderer* renderer, TextRenderer* text, float size,
                      std::string_view label);
// The height of a line of text at `size` points: the fonts' line is about 1.2 times the size.
inline float play_line_height(float size) {
    return size * 1.2f;
}

// The overlay message: a line of 20 points times the play scale in a box at the bottom left of
// the game picture, clear of its middle, where games draw most. The on-screen keyboard keeps
// this share of the picture's height free below itself, which always holds the box.
inline constexpr float kMessagePointSize = 20.0f;
inline constexpr float kMessageBandShare = 0.065f;
// The message's box over `picture` for a text `text_w` wide at play scale `scale`.
SDL_FRect message_box(const SDL_FRect& picture, float scale, float text_w);

}  // namespace zelvik
