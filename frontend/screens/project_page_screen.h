// SPDX-License-Identifier: Zlib
// The About and Credits screens: one project page at a time with its page tabs, the
// word-wrapped text in a scrolling box, and the page editor. The page tabs, the Edit button
// and the text box come from project_page_geometry, which the drawing and the clicks both use.
#pragma once

#include <SDL3/SDL.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "database/project_pages.h"
#include "frontend/screens/screen.h"

namespace zelvik {

// Pages beyond the sixth have no tab; Page Up and Page Down still reach them.
inline constexpr int kMaxPageTabs = 6;
// Height of one line of page text, and its size.
inline constexpr float kPageLinePitch = 23.0f;
inline constexpr float kPageTextSize = 15.18f;

struct ProjectPageGeometry {
    SDL_FRect inner;        // the white area I
    float tab_w = 0;        // width of one page tab
    SDL_FRect edit_button;  // "Edit..."
    SDL_FRect box;          // the sunken text box B
    SDL_FRect text_area;    // the white text area T inside it
    int visible_lines = 1;  // lines the text area holds, at least 1

    SDL_FRect tab(int i) const {
        return {inner.x + 12.0f + static_cast<float>(i) * (tab_w + 4.0f), inner.y + 12.0f, tab_w,
                30.0f};
    }
};

ProjectPageGeometry project_page_geometry(const SDL_FRect& content_inner);

// Greedy word wrap. The text is split at line feeds (one carriage return at the end of each
// piece dropped; a line feed at the very end starts no further piece); an empty piece gives
// one empty line and a piece of white space only gives none. Words are joined with one space
// while `fits` says the line still fits (the drawing measures it with the font); a longer word
// stands alone on its line, unbroken.
std::vector<std::string> wrap_text(std::string_view text,
                                   const std::function<bool(std::string_view line)>& fits);

class ProjectPageScreen : public Screen {
  public:
    void draw(FrontendApp& app, const SDL_FRect& content_inner) override;
    // E: the page editor; Page Up / Page Down: the previous / next page, wrapping.
    bool key_down(FrontendApp& app, const SDL_KeyboardEvent& key) override;
    // Opens the page editor.
    void activate(FrontendApp& app) override;
    // A page tab shows its page; Edit... opens the page editor.
    bool pointer_down(FrontendApp& app, float x, float y, bool double_click,
                      const SDL_FRect& content_inner) override;
    // Scrolls the text by three lines.
    bool wheel(FrontendApp& app, bool up, float x, float y,
               const SDL_FRect& content_inner) override;
    // About shows the first page, Credits the second, each from its top.
    void shown(FrontendApp& app, Tab tab) override;

    // `page_index` = index, `page_scroll` = 0, redraw.
    void select_page(FrontendApp& app, int index);
    // The previous / next page, wrapping; nothing without pages.
    void step_page(FrontendApp& app, int delta);
    // The page's text in the editor window, stored when saved.
    void edit_page(FrontendApp& app);

    std::vector<ProjectPage> pages;
    int page_index = 0;
    // First text line shown; clamped while drawing.
    int page_scroll = 0;
};

}  // namespace zelvik
