// SPDX-License-Identifier: Zlib
// render_frame: the header, tab bar, both panels, the game list, the active screen and the
// footer, laid out for the window's current size.
#include <string>

#include "frontend/app/collection_view.h"
#include "frontend/app/frontend_app.h"
#include "frontend/ui/bevel.h"
#include "frontend/ui/screen_frame.h"
#include "frontend/ui/screen_layout.h"
#include "frontend/ui/ui_colors.h"
#include "frontend/ui/ui_scale.h"

namespace zelvik {

int FrontendApp::game_count() const {
    int count = 0;
    for (const GameEntry& game : library) {
        if (has_rom(game)) ++count;
    }
    return count;
}

void FrontendApp::footer_text(std::string& out) const {
    out.assign("Tab: ");
    out += tab_name(active_tab);
    if (footer_shows_status && active_tab != kTabImportCenter) {
        // What became of dropped files, where the Import Center's status line is not shown.
        out += "  |  ";
        out += status_text;
        return;
    }
    if (active_tab == kTabImportCenter && view.visible.empty()) {
        // Nothing to select yet: the ROM row's IMPORT and drops add the first games.
        out +=
            "  |  Catalog: NO GAMES YET  |  Use IMPORT on the ROM row or drop cartridge files "
            "here";
    } else if (active_tab == kTabImportCenter) {
        out += "  |  Catalog: ALL TITLES  |  Select a title and use ADD to install media";
    } else {
        out += "  |  View: ";
        out += view_name(view.view);
        out += "  |  PgUp/PgDn or LB/RB: view  |  F/X: favorite  |  Enter/A: play  |  B: back/exit";
    }
}

void FrontendApp::render_frame() {
    if (!window || !renderer) return;
    draw_frame();
    SDL_RenderPresent(renderer.get());
    // Texts that this frame did not draw give back their textures.
    text.end_frame();
}

void FrontendApp::draw_frame() {
    if (!window || !renderer) return;
    SDL_Renderer* r = renderer.get();
    // Everything below is laid out in layout units; the render scale makes them pixels.
    const UiFrame frame = ui_frame(window);
    const float w = frame.w, h = frame.h;
    SDL_SetRenderScale(r, frame.scale, frame.scale);

    set_color(r, ui_colors::window_background);
    SDL_RenderClear(r);

    header_image.draw(r, w, folders.assets);
    draw_tab_bar(r, text, w, active_tab);

    const ScreenLayout layout = compute_layout(w, h);
    draw_raised_panel(r, layout.list_outer);
    draw_sunken_panel(r, layout.list_inner);
    draw_raised_panel(r, layout.content_outer);
    draw_sunken_panel(r, layout.content_inner);

    game_list.draw(*this, layout.list_inner);
    active_screen().draw(*this, layout.content_inner);
    draw_drop_banner(layout.content_inner);

    footer_text(footer);
    draw_footer(r, text, w, h, game_count(), footer);
    // The game run draws in pixels with the same renderer.
    SDL_SetRenderScale(r, 1.0f, 1.0f);
}

}  // namespace zelvik
