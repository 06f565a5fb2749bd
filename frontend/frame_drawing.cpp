// SPDX-License-Identifier: Zlib
// render_frame: the header, tab bar, both panels, the active screen and the footer, laid out
// for the window's current size.
#include <string>

#include "frontend/bevel.h"
#include "frontend/collection_view.h"
#include "frontend/frontend_app.h"
#include "frontend/palette.h"
#include "frontend/screen_frame.h"
#include "frontend/screen_layout.h"

namespace zelvik {

int FrontendApp::game_count() const {
    int count = 0;
    for (const GameEntry& game : library) {
        if (has_rom(game)) ++count;
    }
    return count;
}

void FrontendApp::footer_text(std::string& footer) const {
    footer.assign("Tab: ");
    footer += tab_name(active_tab);
    if (active_tab == TAB_IMPORT_CENTER) {
        footer += "  |  Catalog: ALL TITLES  |  Select a title and use ADD to install media";
    } else {
        footer += "  |  View: ";
        footer += view_name(view.view);
        footer +=
            "  |  PgUp/PgDn or LB/RB: view  |  F/X: favorite  |  Enter/A: play  |  B: back/exit";
    }
}

void FrontendApp::drop_header_cache() {
    header_image.drop();
}

void FrontendApp::drop_cover_cache() {
    cover_cache.drop();
}

void FrontendApp::render_frame() {
    if (!window || !renderer) return;
    draw_frame();
    SDL_RenderPresent(renderer);
    // Texts that this frame did not draw give back their textures.
    text.end_frame();
}

void FrontendApp::draw_frame() {
    if (!window || !renderer) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);

    set_color(renderer, palette::window_background);
    SDL_RenderClear(renderer);

    header_image.draw(renderer, w, base_folder);
    draw_tab_bar(renderer, text, w, active_tab);

    const ScreenLayout layout = compute_layout(w, h);
    draw_raised_panel(renderer, layout.list_outer);
    draw_sunken_panel(renderer, layout.list_inner);
    draw_raised_panel(renderer, layout.content_outer);
    draw_sunken_panel(renderer, layout.content_inner);

    draw_game_list(layout.list_inner);

    const SDL_FRect& ci = layout.content_inner;
    switch (active_tab) {
        case TAB_LIBRARY:
            draw_library_details(ci);
            break;
        case TAB_GAME_DATA:
            draw_game_data(ci);
            break;
        case TAB_IMPORT_CENTER:
            draw_import_center(ci);
            break;
        case TAB_SCREENSHOT:
            draw_screenshot_screen(ci);
            break;
        case TAB_MANUAL:
            draw_manual_screen(ci);
            break;
        case TAB_SETTINGS:
            if (controls_page.is_open()) {
                controls_page.draw(renderer, text, ci, settings.keys);
            } else {
                draw_settings(ci);
            }
            break;
        case TAB_ABOUT:
        case TAB_CREDITS:
            draw_project_page(ci);
            break;
        default:
            break;
    }

    footer_text(library_texts.line);
    draw_footer(renderer, text, w, h, game_count(), library_texts.line);
}

}  // namespace zelvik
