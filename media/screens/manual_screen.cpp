// SPDX-License-Identifier: Zlib
// The Manual tab: the selected game's manual with a first-page preview, opened in the
// desktop's own program on Enter, gamepad A or a click on the preview.
#include <SDL3/SDL.h>

#include <system_error>

#include "frontend/bevel.h"
#include "frontend/frontend_app.h"
#include "frontend/palette.h"
#include "frontend/screen_layout.h"
#include "media/screens/white_panel.h"
#include "platform/file_uri.h"

namespace zelvik {

void FrontendApp::draw_manual_screen(const SDL_FRect& content_inner) {
    const SDL_FRect inner = draw_white_panel(renderer, content_inner);
    const GameEntry* game = view.selected_game();

    set_color(renderer, palette::text_black);
    text.draw_text(renderer, inner.x + 24.0f, inner.y + 18.0f, 28.05f, "MANUAL");
    text.draw_text(renderer, inner.x + 24.0f, inner.y + 62.0f, 20.625f,
                   game ? "Selected game: " + game->title : std::string("No game selected"));

    // A path whose existence cannot be checked (no permission, say) counts as no manual, so
    // no preview is attempted for it.
    std::error_code error;
    const bool has_manual =
        game && !game->manual_path.empty() && std::filesystem::exists(game->manual_path, error);
    if (!has_manual) {
        text.draw_text(renderer, inner.x + 40.0f, inner.y + 145.0f, 24.75f, "NO MANUAL AVAILABLE");
        text.draw_text(renderer, inner.x + 40.0f, inner.y + 190.0f, 18.15f,
                       "Set Manual Path under Game Information > Edit Metadata.");
        return;
    }

    const SDL_FRect frame{inner.x + 36.0f, inner.y + 96.0f, inner.w - 72.0f, inner.h - 170.0f};
    draw_sunken_box(renderer, frame);
    const SDL_FRect area{frame.x + 8.0f, frame.y + 8.0f, frame.w - 16.0f, frame.h - 16.0f};
    fill_rect(renderer, area, Rgb{245, 245, 245});
    const bool previewed = manual_preview.draw_manual_preview(renderer, services.first_pages.get(),
                                                              game->manual_path, area);
    set_color(renderer, palette::text_black);
    if (!previewed) {
        text.draw_text(renderer, area.x + 24.0f, area.y + area.h / 2.0f - 24.0f, 20.625f,
                       "FIRST-PAGE PREVIEW NOT AVAILABLE");
        text.draw_text(renderer, area.x + 24.0f, area.y + area.h / 2.0f + 8.0f, 16.5f,
                       "The PDF can still be opened normally.");
    }
    text.draw_text(renderer, inner.x + 24.0f, inner.y + inner.h - 50.0f, 17.325f,
                   game->manual_path.filename().string());
    text.draw_text(renderer, inner.x + 24.0f, inner.y + inner.h - 28.0f, 17.325f,
                   "Click the preview or press Enter/A to open the complete PDF.");
}

bool FrontendApp::manual_click(float x, float y) {
    int w = 0, h = 0;
    if (window) SDL_GetWindowSize(window, &w, &h);
    const SDL_FRect c = compute_layout(w, h).content_inner;
    if (x >= c.x + 35.0f && x < c.x + c.w - 35.0f && y >= c.y + 105.0f && y < c.y + c.h - 55.0f) {
        open_manual();
        return true;
    }
    return false;
}

void FrontendApp::open_manual() {
    const GameEntry* game = view.selected_game();
    if (!game || game->manual_path.empty()) return;
    std::error_code error;
    if (!std::filesystem::is_regular_file(game->manual_path, error)) return;
    const std::string uri = file_uri(game->manual_path);
    // Whether the desktop found a program for it is not reported.
    if (!uri.empty() && open_url) open_url(uri);
}

void FrontendApp::reset_manual_preview() {
    manual_preview.clear();
    if (services.first_pages) services.first_pages->reset();
}

}  // namespace zelvik
