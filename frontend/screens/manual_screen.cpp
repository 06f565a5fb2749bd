// SPDX-License-Identifier: Zlib
// The Manual tab.
#include "frontend/screens/manual_screen.h"

#include <system_error>

#include "frontend/app/frontend_app.h"
#include "frontend/screens/white_panel.h"
#include "frontend/ui/bevel.h"
#include "frontend/ui/screen_layout.h"
#include "frontend/ui/ui_colors.h"
#include "platform/file_uri.h"

namespace zelvik {

SDL_FRect manual_preview_frame(const SDL_FRect& content_inner) {
    const SDL_FRect inner = white_panel_area(content_inner);
    return {inner.x + 36.0f, inner.y + 96.0f, inner.w - 72.0f, inner.h - 170.0f};
}

void ManualScreen::draw(FrontendApp& app, const SDL_FRect& content_inner) {
    SDL_Renderer* renderer = app.renderer.get();
    TextRenderer& text = app.text;
    const SDL_FRect inner = draw_white_panel(renderer, content_inner);
    const GameEntry* game = app.view.selected_game();

    set_color(renderer, ui_colors::text_black);
    text.draw_text(renderer, inner, inner.x + 24.0f, inner.y + 18.0f, 28.05f, "MANUAL");
    text.draw_text(renderer, inner, inner.x + 24.0f, inner.y + 62.0f, 20.625f,
                   game ? "Selected game: " + game->title : std::string("No game selected"));

    // A path whose existence cannot be checked (no permission, say) counts as no manual, so
    // no preview is attempted for it.
    std::error_code error;
    const bool has_manual =
        game && !game->manual_path.empty() && std::filesystem::exists(game->manual_path, error);
    if (!has_manual) {
        text.draw_text(renderer, inner, inner.x + 40.0f, inner.y + 145.0f, 24.75f,
                       "NO MANUAL AVAILABLE");
        text.draw_text(renderer, inner, inner.x + 40.0f, inner.y + 190.0f, 18.15f,
                       "Set Manual Path under Game Information > Edit Metadata.");
        return;
    }

    const SDL_FRect frame = manual_preview_frame(content_inner);
    draw_sunken_box(renderer, frame);
    const SDL_FRect area{frame.x + 8.0f, frame.y + 8.0f, frame.w - 16.0f, frame.h - 16.0f};
    fill_rect(renderer, area, Rgb{245, 245, 245});
    const bool previewed = preview.draw_manual_preview(renderer, app.services.first_pages.get(),
                                                       game->manual_path, area);
    set_color(renderer, ui_colors::text_black);
    if (!previewed) {
        text.draw_text(renderer, area, area.x + 24.0f, area.y + area.h / 2.0f - 24.0f, 20.625f,
                       "FIRST-PAGE PREVIEW NOT AVAILABLE");
        text.draw_text(renderer, area, area.x + 24.0f, area.y + area.h / 2.0f + 8.0f, 16.5f,
                       "The PDF can still be opened normally.");
    }
    text.draw_text(renderer, inner, inner.x + 24.0f, inner.y + inner.h - 50.0f, 17.325f,
                   game->manual_path.filename().string());
    text.draw_text(renderer, inner, inner.x + 24.0f, inner.y + inner.h - 28.0f, 17.325f,
                   "Click the preview or press Enter/A to open the complete PDF.");
}

void ManualScreen::activate(FrontendApp& app) {
    open_manual(app);
}

bool ManualScreen::pointer_down(FrontendApp& app, float x, float y, bool,
                                const SDL_FRect& content_inner) {
    if (!contains(manual_preview_frame(content_inner), x, y)) return false;
    open_manual(app);
    return true;
}

void ManualScreen::open_manual(FrontendApp& app) {
    const GameEntry* game = app.view.selected_game();
    if (!game || game->manual_path.empty()) return;
    std::error_code error;
    if (!std::filesystem::is_regular_file(game->manual_path, error)) return;
    const std::string uri = file_uri(game->manual_path);
    // Whether the desktop found a program for it is not reported.
    if (!uri.empty() && app.open_url) app.open_url(uri);
}

void ManualScreen::reset_preview(FrontendApp& app) {
    preview.clear();
    if (app.services.first_pages) app.services.first_pages->reset();
}

}  // namespace zelvik
