// SPDX-License-Identifier: Zlib
// The frame around every screen: the header band with its artwork (or a drawn stand-in),
// the tab bar with the eight tabs, and the footer with the status text, the game counter and
// the EXIT button. The tabs and the EXIT button come from one function each, which the
// drawing and the hit tests both use.
#pragma once

#include <SDL3/SDL.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "core/sdl/sdl_handles.h"
#include "frontend/ui/text_renderer.h"

namespace zelvik {

inline constexpr float kHeaderHeight = 142.0f;
inline constexpr float kTabBarTop = 142.0f;
inline constexpr float kTabBarBottom = 184.0f;  // exclusive

// The header artwork, loaded at most once per renderer; a failed load is not retried until
// the cache is dropped or the renderer changes.
class HeaderImage {
  public:
    // Draws the band (0, 0, W, 142): the image stretched over it, or the plain blue band with
    // the program's name in the debug font when there is no usable image. The image is
    // Zelvik_Header.png in the assets folder.
    void draw(SDL_Renderer* renderer, float window_w, const std::filesystem::path& assets_folder);
    // Forgets the texture and its renderer and allows the next draw to load again.
    void drop();

    bool has_texture() const { return texture != nullptr; }

  private:
    TexturePtr texture;
    SDL_Renderer* texture_renderer = nullptr;
    bool tried = false;
};

// Window sizes are in layout units (frontend/ui_scale.h).

// Tab i of the tab bar for a window `window_w` wide.
SDL_FRect tab_rect(int i, float window_w);
// The footer's EXIT button.
SDL_FRect exit_button_rect(float window_w, float window_h);

void draw_tab_bar(SDL_Renderer* renderer, TextRenderer& text, float window_w, int active_tab);

void draw_footer(SDL_Renderer* renderer, TextRenderer& text, float window_w, float window_h,
                 int game_count, std::string_view footer_text);

// The tab under (x, y), or -1; the two pixels between tabs belong to neither.
int hit_tab(float x, float y, float window_w);

// True on the EXIT button.
bool hit_exit(float x, float y, float window_w, float window_h);

}  // namespace zelvik
