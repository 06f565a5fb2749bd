// SPDX-License-Identifier: Zlib
// The Screenshot tab: the selected game's screenshots one at a time, with PREVIOUS, NEXT and
// DELETE. The viewer keeps the index and the image; DELETE moves the shown file to the trash.
#include "frontend/screens/screenshot_screen.h"

#include <SDL3_image/SDL_image.h>

#include <algorithm>
#include <cstdio>

#include "frontend/app/frontend_app.h"
#include "frontend/ui/bevel.h"
#include "frontend/ui/screen_layout.h"
#include "frontend/ui/ui_colors.h"
#include "library/utf8_path.h"
#include "media/import_operations.h"

namespace zelvik {
namespace {

void draw_button(SDL_Renderer* renderer, const SDL_FRect& r, const char* label) {
    fill_rect(renderer, r, ui_colors::face_grey);
    draw_outer_edges(renderer, r, ui_colors::highlight_white, ui_colors::shadow_grey);
    set_color(renderer, ui_colors::text_black);
    draw_debug_text(renderer, r.x + 13.0f, r.y + 9.0f, 0.95f, label, r.w - 17.0f);
}

std::string make_game_key(const GameEntry* game) {
    if (!game) return {};
    return std::to_string(game->videopac_id) + "|" + game->title;
}

}  // namespace

ScreenshotButton screenshot_button_at(const SDL_FRect& content_inner, std::size_t count, float x,
                                      float y) {
    const SDL_FRect a = screenshot_inner_area(content_inner);
    if (count >= 1 && contains(screenshot_delete_button(a), x, y)) {
        return ScreenshotButton::kDeleteCurrent;
    }
    if (count >= 2 && contains(screenshot_previous_button(a), x, y)) {
        return ScreenshotButton::kPrevious;
    }
    if (count >= 2 && contains(screenshot_next_button(a), x, y)) return ScreenshotButton::kNext;
    return ScreenshotButton::kNone;
}

std::string screenshot_caption(std::size_t index, std::size_t count,
                               const std::filesystem::path& path) {
    return "Screenshot " + std::to_string(index + 1) + " of " + std::to_string(count) + "  -  " +
           path.filename().string();
}

// ---- ScreenshotViewer ----

void ScreenshotViewer::sync(const GameEntry* game) {
    const std::string key = make_game_key(game);
    if (key != game_key) {
        game_key = key;
        index = 0;
        image_key.clear();
        texture.reset();
    }
    if (!game) {
        index = 0;
        return;
    }
    const std::size_t count = game->screenshot_paths.size();
    if (count == 0) {
        index = 0;
    } else if (index >= count) {
        index = count - 1;
    }
}

std::filesystem::path ScreenshotViewer::current_path(const GameEntry* game) {
    sync(game);
    if (!game || game->screenshot_paths.empty()) return {};
    return game->screenshot_paths[index];
}

void ScreenshotViewer::step(const GameEntry* game, int delta) {
    sync(game);
    if (!game) return;
    const std::size_t count = game->screenshot_paths.size();
    if (count < 2) return;
    image_key.clear();
    if (delta < 0) {
        index = (index + count - 1) % count;
    } else if (delta > 0) {
        index = (index + 1) % count;
    }
}

void ScreenshotViewer::drop_image() {
    texture.reset();
    texture_renderer = nullptr;
    image_key.clear();
}

void ScreenshotViewer::release() {
    drop_image();
    game_key.clear();
    index = 0;
}

void ScreenshotViewer::load_image(SDL_Renderer* renderer, const GameEntry* game) {
    sync(game);
    if (renderer != texture_renderer) {
        texture.reset();
        texture_renderer = renderer;
        image_key.clear();
    }
    const bool has_images = game && !game->screenshot_paths.empty();
    const std::string key = has_images ? game->screenshot_paths[index].string() + "|" +
                                             std::to_string(game->screenshot_paths.size())
                                       : std::string();
    if (key == image_key) return;
    // A failed load is not retried until the key changes.
    texture.reset();
    image_key = key;
    if (has_images) {
        texture.reset(
            IMG_LoadTexture(renderer, path_to_utf8(game->screenshot_paths[index]).c_str()));
    }
}

void ScreenshotViewer::draw(SDL_Renderer* renderer, const SDL_FRect& ci, const GameEntry* game) {
    if (!renderer) return;
    load_image(renderer, game);

    const SDL_FRect frame{ci.x + 14.0f, ci.y + 14.0f, ci.w - 28.0f, ci.h - 28.0f};
    fill_rect(renderer, frame, ui_colors::face_grey);
    draw_outer_edges(renderer, frame, ui_colors::shadow_grey, ui_colors::highlight_white);
    const SDL_FRect a = screenshot_inner_area(ci);
    fill_rect(renderer, a, ui_colors::highlight_white);

    set_color(renderer, ui_colors::text_black);
    const float text_w = a.w - 40.0f;
    draw_debug_text(renderer, a.x + 20.0f, a.y + 18.0f, 1.55f, "SCREENSHOT", text_w);
    if (!game) {
        draw_debug_text(renderer, a.x + 20.0f, a.y + 58.0f, 1.0f, "SELECT A GAME", text_w);
        return;
    }
    draw_debug_text(renderer, a.x + 20.0f, a.y + 58.0f, 1.0f, game->title, text_w);

    const std::size_t count = game->screenshot_paths.size();
    if (count == 0) {
        draw_debug_text(renderer, a.x + 20.0f, a.y + 98.0f, 1.0f, "NO SCREENSHOTS AVAILABLE",
                        text_w);
        draw_debug_text(renderer, a.x + 20.0f, a.y + 124.0f, 0.9f,
                        "Use Import Center > Add Screenshot to import one.", text_w);
        return;
    }

    const SDL_FRect image{a.x + 20.0f, a.y + 88.0f, a.w - 40.0f, a.h - 150.0f};
    fill_rect(renderer, image, ui_colors::highlight_white);
    float tw = 0, th = 0;
    if (texture && SDL_GetTextureSize(texture.get(), &tw, &th) && tw > 0 && th > 0) {
        const float s = std::min(image.h / th, image.w / tw);
        const SDL_FRect target{image.x + (image.w - s * tw) / 2.0f,
                               image.y + (image.h - s * th) / 2.0f, s * tw, s * th};
        SDL_RenderTexture(renderer, texture.get(), nullptr, &target);
    } else {
        set_color(renderer, ui_colors::text_black);
        draw_debug_text(renderer, image.x + 18.0f, image.y + image.h * 0.5f, 1.0f,
                        "SCREENSHOT COULD NOT BE LOADED", image.w - 36.0f);
    }

    if (count >= 2) {
        draw_button(renderer, screenshot_previous_button(a), "< PREVIOUS");
        draw_button(renderer, screenshot_next_button(a), "NEXT >");
    }
    draw_button(renderer, screenshot_delete_button(a), "DELETE");

    set_color(renderer, ui_colors::text_black);
    draw_debug_text(renderer, a.x + 154.0f, a.y + a.h - 61.0f, 0.9f,
                    screenshot_caption(index, count, game->screenshot_paths[index]), a.w - 174.0f);
}

// ---- the screen ----

void ScreenshotScreen::draw(FrontendApp& app, const SDL_FRect& content_inner) {
    viewer.draw(app.renderer.get(), content_inner, app.view.selected_game());
}

bool ScreenshotScreen::key_down(FrontendApp& app, const SDL_KeyboardEvent& key) {
    if (key.key == SDLK_PAGEUP) {
        step(app, -1);
    } else if (key.key == SDLK_PAGEDOWN) {
        step(app, +1);
    } else {
        return false;
    }
    return true;
}

bool ScreenshotScreen::pointer_down(FrontendApp& app, float x, float y, bool, const SDL_FRect& ci) {
    GameEntry* game = app.view.selected_game();
    const std::size_t count = game ? game->screenshot_paths.size() : 0;
    switch (screenshot_button_at(ci, count, x, y)) {
        case ScreenshotButton::kDeleteCurrent: {
            const FileActionResult result = move_to_recycle_bin(
                app.import_services(), kMediaScreenshot, viewer.current_path(game));
            app.status_text = result.message;
            if (result.succeeded) {
                app.refresh_game_media(*game);
                std::printf("Zelvik: %s\n", result.message.c_str());
            }
            app.redraw = true;
            return true;
        }
        case ScreenshotButton::kPrevious:
            step(app, -1);
            return true;
        case ScreenshotButton::kNext:
            step(app, +1);
            return true;
        case ScreenshotButton::kNone:
            break;
    }
    return false;
}

void ScreenshotScreen::step(FrontendApp& app, int delta) {
    viewer.step(app.view.selected_game(), delta);
    app.redraw = true;
}

}  // namespace zelvik
