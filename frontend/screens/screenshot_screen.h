// SPDX-License-Identifier: Zlib
// The Screenshot screen and its ScreenshotViewer. It shows the selected game's screenshots one
// at a time, follows the game list's selection (another game starts again at its first
// screenshot) and keeps the current image as a texture of the renderer it was loaded with,
// until the game, the screenshot, their count or the renderer changes. Its texts are the
// TrueType texts of the other screens; button labels are centred on their buttons. The
// geometry helpers below are shared by drawing and clicks.
#pragma once

#include <SDL3/SDL.h>

#include <cstddef>
#include <filesystem>
#include <string>

#include "core/sdl/sdl_handles.h"
#include "frontend/screens/screen.h"
#include "frontend/ui/text_renderer.h"
#include "library/game_entry.h"

namespace zelvik {

// The white inner area of the screen's frame.
inline SDL_FRect screenshot_inner_area(const SDL_FRect& content_inner) {
    return {content_inner.x + 18.0f, content_inner.y + 18.0f, content_inner.w - 36.0f,
            content_inner.h - 36.0f};
}

// The buttons, all on one line at the bottom of the inner area.
inline SDL_FRect screenshot_previous_button(const SDL_FRect& a) {
    return {a.x + 20.0f, a.y + a.h - 45.0f, 116.0f, 30.0f};
}
inline SDL_FRect screenshot_next_button(const SDL_FRect& a) {
    return {a.x + a.w - 136.0f, a.y + a.h - 45.0f, 116.0f, 30.0f};
}
inline SDL_FRect screenshot_delete_button(const SDL_FRect& a) {
    return {a.x + (a.w - 150.0f) / 2.0f, a.y + a.h - 45.0f, 150.0f, 30.0f};
}

// The picture, under the title lines.
inline SDL_FRect screenshot_picture_rect(const SDL_FRect& a) {
    return {a.x + 20.0f, a.y + 88.0f, a.w - 40.0f, a.h - 178.0f};
}
// The caption's line, between the picture and the buttons, clear of both.
inline SDL_FRect screenshot_caption_rect(const SDL_FRect& a) {
    return {a.x + 20.0f, a.y + a.h - 84.0f, a.w - 40.0f, 32.0f};
}

enum class ScreenshotButton { kNone, kPrevious, kNext, kDeleteCurrent };

// The button a click at (x, y) hits for a game with `count` screenshots: DELETE (with at
// least one screenshot) first, then PREVIOUS and NEXT (with at least two).
ScreenshotButton screenshot_button_at(const SDL_FRect& content_inner, std::size_t count, float x,
                                      float y);

// "Screenshot 2 of 5  -  05_screenshot_2.png".
std::string screenshot_caption(std::size_t index, std::size_t count,
                               const std::filesystem::path& path);

class ScreenshotViewer {
  public:
    ScreenshotViewer() = default;
    ~ScreenshotViewer() = default;
    ScreenshotViewer(const ScreenshotViewer&) = delete;
    ScreenshotViewer& operator=(const ScreenshotViewer&) = delete;

    // Brings `game_key` and `index` in line with the game (null for none): another game
    // starts at 0 and forgets the image; the index is clamped to the game's last screenshot.
    void sync(const GameEntry* game);
    // sync, then the path at `index`; empty when the game has no screenshots.
    std::filesystem::path current_path(const GameEntry* game);
    // sync, then -1 / +1 with wrap-around; nothing with fewer than two screenshots.
    void step(const GameEntry* game, int delta);
    // The whole screen into the content panel's inner rectangle.
    void draw(SDL_Renderer* renderer, TextRenderer& text, const SDL_FRect& content_inner,
              const GameEntry* game);
    // Destroys the texture, forgets its renderer and the image key; the game and index stay.
    void drop_image();
    // drop_image, and the game key cleared and the index back to 0.
    void release();

    bool has_texture() const { return texture != nullptr; }

    // Videopac id in decimal, "|", title; empty for no game.
    std::string game_key;
    std::size_t index = 0;
    // The image's path, "|", the number of screenshots; empty for none.
    std::string image_key;

  private:
    // Loads the image at `index` unless the key and the renderer are unchanged.
    void load_image(SDL_Renderer* renderer, const GameEntry* game);

    TexturePtr texture;
    SDL_Renderer* texture_renderer = nullptr;
};

class ScreenshotScreen : public Screen {
  public:
    void draw(FrontendApp& app, const SDL_FRect& content_inner) override;
    // Page Up / Page Down: the previous / next screenshot.
    bool key_down(FrontendApp& app, const SDL_KeyboardEvent& key) override;
    // PREVIOUS, NEXT and DELETE (which moves the shown file to the trash).
    bool pointer_down(FrontendApp& app, float x, float y, bool double_click,
                      const SDL_FRect& content_inner) override;

    // -1 / +1 with wrap-around; redraws.
    void step(FrontendApp& app, int delta);

    ScreenshotViewer viewer;
};

}  // namespace zelvik
