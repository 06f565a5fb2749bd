// SPDX-License-Identifier: Zlib
// The frame around every screen: the header band with its artwork (or a drawn stand-in),
// the tab bar with the eight tabs, and the footer with the status text, the game counter and
// the EXIT button; with the hit tests for tab and EXIT clicks.
#pragma once

#include <SDL3/SDL.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "frontend/text_renderer.h"

namespace zelvik {

inline constexpr float kHeaderHeight = 142.0f;
inline constexpr float kTabBarTop = 142.0f;
inline constexpr float kTabBarBottom = 184.0f;  // exclusive

// The header artwork, loaded at most once per renderer; a failed load is not retried until
// the cache is dropped or the renderer changes.
class HeaderImage {
  public:
    HeaderImage() = default;
    ~HeaderImage() { drop(); }
    HeaderImage(const HeaderImage&) = delete;
    HeaderImage& operator=(const HeaderImage&) = delete;

    // Draws the band (0, 0, W, 142): the image stretched over it, or the plain blue band with
    // the program's name in the debug font when there is no usable image. The image is
    // Zelvik_Header.png in the assets folder.
    void draw(SDL_Renderer* renderer, int window_w, const std::filesystem::path& assets_folder);
    // Forgets the texture and its renderer and allows the next draw to load again.
    void drop();

    bool has_texture() const { return texture != nullptr; }

  private:
    SDL_Texture* texture = nullptr;
    SDL_Renderer* texture_renderer = nullptr;
    bool tried = false;
};

void draw_tab_bar(SDL_Renderer* renderer, TextRenderer& text, int window_w, int active_tab);

void draw_footer(SDL_Renderer* renderer, TextRenderer& text, int window_w, int window_h,
                 int game_count, std::string_view footer_text);

// The tab under (x, y), or -1. The hit areas sit a little inside the drawn tabs, so a click
// between two tabs hits neither.
int hit_tab(float x, float y, int window_w);

// True exactly on the drawn EXIT button.
bool hit_exit(float x, float y, int window_w, int window_h);

}  // namespace zelvik
