// SPDX-License-Identifier: Zlib
// The geometry of the About and Credits screens, shared by drawing and clicks, and the word
// wrap of a page text.
#pragma once

#include <SDL3/SDL.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zelvik {

// Pages beyond the sixth have no tab; Page Up and Page Down still reach them.
inline constexpr int kMaxPageTabs = 6;
// Height of one line of page text.
inline constexpr float kPageLinePitch = 23.0f;

struct ProjectPageGeometry {
    SDL_FRect inner;              // the white area I
    float tab_w = 0;              // width of one page tab
    SDL_FRect edit_button;        // "Edit..."
    SDL_FRect box;                // the sunken text box B
    SDL_FRect text_area;          // the white text area T inside it
    std::size_t wrap_width = 20;  // bytes per line, at least 20
    int visible_lines = 1;        // lines the text area holds, at least 1

    SDL_FRect tab(int i) const {
        return {inner.x + 12.0f + static_cast<float>(i) * (tab_w + 4.0f), inner.y + 12.0f, tab_w,
                30.0f};
    }
};

ProjectPageGeometry project_page_geometry(const SDL_FRect& content_inner);

// Greedy word wrap by bytes. The text is split at line feeds (one carriage return at the end
// of each piece dropped; a line feed at the very end starts no further piece); an empty piece
// gives one empty line and a piece of white space only gives none. Words are joined with one
// space while the line stays within `width`; a longer word stands alone on its line, unbroken.
std::vector<std::string> wrap_text(std::string_view text, std::size_t width);

}  // namespace zelvik
