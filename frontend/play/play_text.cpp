// SPDX-License-Identifier: Zlib
// Play-session text through the front-end's text renderer.
#include "frontend/play/play_text.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frontend/ui/text_renderer.h"

namespace zelvik {

void draw_play_text(SDL_Renderer* renderer, TextRenderer* text, float x, float y, float size,
                    std::string_view label) {
    if (!renderer || label.empty()) return;
    if (text) {
        text->draw_text(renderer, x, y, size, label);
    } else {
        SDL_RenderDebugText(renderer, x, y, std::string(label).c_str());
    }
}

float play_text_width(SDL_Renderer* renderer, TextRenderer* text, float size,
                      std::string_view label) {
    if (text) return text->text_width(renderer, size, label);
    return 8.0f * static_cast<float>(label.size());
}

SDL_FRect message_box(const SDL_FRect& picture, float scale, float text_w) {
    const float pad = 8.0f * scale;
    const float h = play_line_height(kMessagePointSize * scale) + pad;
    const float w = std::min(text_w + 2.0f * pad, picture.w - 2.0f * pad);
    return {std::floor(picture.x + pad), std::floor(picture.y + picture.h - h - pad), std::ceil(w),
            std::ceil(h)};
}

}  // namespace zelvik
