// SPDX-License-Identifier: Zlib
// The About and Credits tabs.
#include "frontend/screens/project_page_screen.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cstdio>

#include "frontend/app/frontend_app.h"
#include "frontend/screens/white_panel.h"
#include "frontend/ui/bevel.h"
#include "frontend/ui/screen_layout.h"
#include "frontend/ui/ui_colors.h"
#include "library/ascii_text.h"

namespace zelvik {
namespace {

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

void wrap_piece(std::string_view piece, std::size_t width, std::vector<std::string>& lines) {
    std::string current;
    bool started = false;
    std::size_t i = 0;
    while (i < piece.size()) {
        while (i < piece.size() && is_space(piece[i])) ++i;
        if (i >= piece.size()) break;
        const std::size_t begin = i;
        while (i < piece.size() && !is_space(piece[i])) ++i;
        const std::string_view word = piece.substr(begin, i - begin);
        if (!started) {
            current.assign(word);
            started = true;
        } else if (current.size() + 1 + word.size() <= width) {
            current += ' ';
            current += word;
        } else {
            lines.push_back(std::move(current));
            current.assign(word);
        }
    }
    if (started) lines.push_back(std::move(current));
}

}  // namespace

std::vector<std::string> wrap_text(std::string_view text, std::size_t width) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view piece = text.substr(start, end - start);
        if (!piece.empty() && piece.back() == '\r') piece.remove_suffix(1);
        if (piece.empty()) {
            lines.emplace_back();
        } else {
            wrap_piece(piece, width, lines);
        }
        start = end + 1;
    }
    return lines;
}

ProjectPageGeometry project_page_geometry(const SDL_FRect& content_inner) {
    ProjectPageGeometry g;
    const SDL_FRect i = white_panel_area(content_inner);
    g.inner = i;
    g.tab_w = (i.w - 24.0f - 20.0f) / 6.0f;
    g.edit_button = {i.x + i.w - 118.0f, i.y + 57.0f, 92.0f, 30.0f};
    g.box = {i.x + 18.0f, i.y + 126.0f, i.w - 36.0f, i.h - 150.0f};
    g.text_area = {g.box.x + 8.0f, g.box.y + 8.0f, g.box.w - 22.0f, g.box.h - 16.0f};
    const float chars = g.text_area.w / 9.0f;
    g.wrap_width = chars >= 20.0f ? static_cast<std::size_t>(chars) : 20;
    const float lines = g.text_area.h / kPageLinePitch;
    g.visible_lines = lines >= 1.0f ? static_cast<int>(lines) : 1;
    return g;
}

void ProjectPageScreen::select_page(FrontendApp& app, int index) {
    page_index = index;
    page_scroll = 0;
    app.redraw = true;
}

void ProjectPageScreen::step_page(FrontendApp& app, int delta) {
    if (pages.empty()) return;
    const int count = static_cast<int>(pages.size());
    page_index = ((page_index + delta) % count + count) % count;
    page_scroll = 0;
    app.redraw = true;
}

void ProjectPageScreen::shown(FrontendApp&, Tab tab) {
    if (pages.empty()) return;
    page_index = tab == kTabCredits ? static_cast<int>(1 % pages.size()) : 0;
    page_scroll = 0;
}

void ProjectPageScreen::draw(FrontendApp& app, const SDL_FRect& content_inner) {
    SDL_Renderer* renderer = app.renderer.get();
    TextRenderer& text = app.text;
    const SDL_FRect inner = draw_white_panel(renderer, content_inner);
    set_color(renderer, ui_colors::text_black);
    if (pages.empty()) {
        text.draw_text(renderer, inner, inner.x + 24.0f, inner.y + 24.0f, 19.8f,
                       "Project information is not available.");
        return;
    }
    const int count = static_cast<int>(pages.size());
    page_index = std::clamp(page_index, 0, count - 1);
    const ProjectPage& page = pages[static_cast<std::size_t>(page_index)];
    const ProjectPageGeometry g = project_page_geometry(content_inner);

    for (int i = 0; i < std::min(count, kMaxPageTabs); ++i) {
        const SDL_FRect tab = g.tab(i);
        fill_rect(renderer, tab, i == page_index ? ui_colors::active_gold : ui_colors::face_grey);
        set_color(renderer, ui_colors::shadow_grey);
        SDL_RenderRect(renderer, &tab);
        set_color(renderer, ui_colors::text_black);
        text.draw_text(renderer, tab, tab.x + 7.0f, tab.y + 7.0f, 11.88f,
                       pages[static_cast<std::size_t>(i)].title);
    }

    set_color(renderer, ui_colors::text_black);
    text.draw_text(renderer, inner, inner.x + 22.0f, inner.y + 60.0f, 25.575f, page.title);
    text.draw_text(renderer, inner, inner.x + 22.0f, inner.y + 94.0f, 14.85f,
                   "Editable project information stored in GAMEDATA/zelvik.db");

    const SDL_FRect& edit = g.edit_button;
    fill_rect(renderer, edit, ui_colors::face_grey);
    set_color(renderer, ui_colors::shadow_grey);
    SDL_RenderRect(renderer, &edit);
    set_color(renderer, ui_colors::text_black);
    text.draw_text(renderer, edit, edit.x + 20.0f, edit.y + 7.0f, 14.85f, "Edit...");

    draw_sunken_box(renderer, g.box);
    const SDL_FRect& t = g.text_area;
    fill_rect(renderer, t, ui_colors::highlight_white);

    const std::vector<std::string> lines = wrap_text(page.content, g.wrap_width);
    const int total = static_cast<int>(lines.size());
    const int overflow = total - g.visible_lines;
    const int max_scroll = std::max(overflow, 0);
    page_scroll = std::clamp(page_scroll, 0, max_scroll);

    set_color(renderer, ui_colors::text_black);
    for (int k = 0; k < g.visible_lines && page_scroll + k < total; ++k) {
        text.draw_text(renderer, t, t.x + 4.0f, t.y + 4.0f + kPageLinePitch * static_cast<float>(k),
                       15.18f, lines[static_cast<std::size_t>(page_scroll + k)]);
    }

    if (overflow > 0) {
        const float track_x = g.box.x + g.box.w - 12.0f;
        fill_rect(renderer, {track_x, t.y, 6.0f, t.h}, ui_colors::face_grey);
        const float thumb_h =
            std::max(static_cast<float>(g.visible_lines) * t.h / static_cast<float>(total), 18.0f);
        const float thumb_y = t.y + (t.h - thumb_h) * static_cast<float>(page_scroll) /
                                        static_cast<float>(max_scroll);
        fill_rect(renderer, {track_x, thumb_y, 6.0f, thumb_h}, ui_colors::shadow_grey);
    }
}

bool ProjectPageScreen::key_down(FrontendApp& app, const SDL_KeyboardEvent& key) {
    switch (key.key) {
        case SDLK_E:
            edit_page(app);
            return true;
        case SDLK_PAGEUP:
            step_page(app, -1);
            return true;
        case SDLK_PAGEDOWN:
            step_page(app, +1);
            return true;
        default:
            return false;
    }
}

void ProjectPageScreen::activate(FrontendApp& app) {
    edit_page(app);
}

bool ProjectPageScreen::pointer_down(FrontendApp& app, float x, float y, bool,
                                     const SDL_FRect& content_inner) {
    const ProjectPageGeometry g = project_page_geometry(content_inner);
    const int tabs = std::min(static_cast<int>(pages.size()), kMaxPageTabs);
    for (int i = 0; i < tabs; ++i) {
        if (contains(g.tab(i), x, y)) {
            select_page(app, i);
            return true;
        }
    }
    if (contains(g.edit_button, x, y)) {
        edit_page(app);
        return true;
    }
    return false;
}

bool ProjectPageScreen::wheel(FrontendApp& app, bool up, float, float, const SDL_FRect&) {
    page_scroll = std::max(page_scroll + (up ? -3 : 3), 0);
    app.redraw = true;
    return true;
}

void ProjectPageScreen::edit_page(FrontendApp& app) {
    if (pages.empty()) return;
    const int count = static_cast<int>(pages.size());
    const std::size_t index = static_cast<std::size_t>(std::clamp(page_index, 0, count - 1));
    std::string text = pages[index].content;
    if (!app.edit_text_modal(pages[index].title.c_str(), text)) return;
    ProjectPage& page = pages[index];
    const bool cut = cut_at_zero_byte(text);
    page.content = text;
    if (!app.database.save_project_page(page)) {
        std::printf("Zelvik: failed to save project page %s.\n", page.page_key.c_str());
        app.status_text = "The " + page.title + " page could not be saved.";
    } else if (cut) {
        app.status_text = page.title + " saved without the text after a zero byte.";
    }
    page_scroll = 0;
    app.redraw = true;
}

}  // namespace zelvik
