// SPDX-License-Identifier: Zlib
// The game list panel.
#include "frontend/screens/game_list.h"

#include <algorithm>
#include <cmath>

#include "frontend/app/collection_view.h"
#include "frontend/app/frontend_app.h"
#include "frontend/screens/library_screen.h"
#include "frontend/ui/bevel.h"
#include "frontend/ui/screen_layout.h"
#include "frontend/ui/ui_colors.h"

namespace zelvik {

void GameList::draw(FrontendApp& app, const SDL_FRect& r) {
    SDL_Renderer* renderer = app.renderer.get();
    const CollectionView& view = app.view;
    const bool import_center = app.active_tab == kTabImportCenter;
    set_color(renderer, ui_colors::text_black);
    if (import_center) {
        line.assign("GAME CATALOG - SELECT GAME TO IMPORT");
    } else {
        line.assign("GAME LIBRARY - ");
        line += view_name(view.view);
    }
    // A heading wider than the panel is drawn smaller rather than cut.
    float size = 18.975f;
    const float width = app.text.text_width(renderer, size, line);
    const float room = r.w - 18.0f;
    // Half-point steps, so that resizing the window opens few font sizes.
    if (width > room) size = std::max(std::floor(size * room / width * 2.0f) / 2.0f, 12.0f);
    app.text.draw_text(renderer, r, r.x + 18.0f, r.y + 12.0f, size, line);

    if (view.empty() && !import_center && app.game_count() == 0) {
        // An empty library shows the way in.
        app.text.draw_text(renderer, r, r.x + 30.0f, r.y + 55.0f, 20.625f, "NO GAMES YET");
        const float x = r.x + 30.0f;
        wrap_to_width(app.text, renderer, 15.0f, empty_library_list_text(), r.x + r.w - 12.0f - x,
                      empty_lines);
        for (std::size_t i = 0; i < empty_lines.size(); ++i) {
            const float y = r.y + 92.0f + 22.0f * static_cast<float>(i);
            if (y + 22.0f > r.y + r.h) break;
            app.text.draw_text(renderer, r, x, y, 15.0f, empty_lines[i]);
        }
        return;
    }
    if (view.empty()) {
        app.text.draw_text(renderer, r, r.x + 30.0f, r.y + 55.0f, 20.625f, "NO GAMES IN THIS VIEW");
        return;
    }
    const std::size_t count = view.visible.size();
    const int rows = list_row_count(r);
    const std::size_t first = list_first_row(view.selected, count, rows);
    const std::size_t end = std::min(count, first + static_cast<std::size_t>(rows));
    for (std::size_t pos = first; pos < end; ++pos) {
        const std::size_t index = view.visible[pos];
        if (index >= app.library.size()) continue;
        const SDL_FRect band = list_row_band(r, static_cast<int>(pos - first));
        const bool selected = pos == view.selected;
        if (selected) fill_rect(renderer, list_selection_bar(band), ui_colors::selection_red);
        set_color(renderer, selected ? ui_colors::highlight_white : ui_colors::text_black);
        game_row_text(line, app.library[index], pos, view.view, import_center, r.w);
        app.text.draw_text(renderer, band, band.x + 30.0f, band.y + 7.0f, 19.47f, line);
    }
}

long long GameList::position_at(const FrontendApp& app, float x, float y,
                                const SDL_FRect& list_inner) const {
    const CollectionView& view = app.view;
    if (view.empty()) return -1;
    const int rows = list_row_count(list_inner);
    const std::size_t first = list_first_row(view.selected, view.visible.size(), rows);
    for (int k = 0; k < rows; ++k) {
        const SDL_FRect band = list_row_band(list_inner, k);
        // The last band ends at the panel's inner edge.
        if (band.y >= list_inner.y + list_inner.h) break;
        if (!contains(band, x, y) || y >= list_inner.y + list_inner.h) continue;
        const std::size_t position = first + static_cast<std::size_t>(k);
        if (position >= view.visible.size()) return -1;
        return static_cast<long long>(position);
    }
    return -1;
}

}  // namespace zelvik
