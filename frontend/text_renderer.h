// SPDX-License-Identifier: Zlib
// TextRenderer: UTF-8 text at a point size in the first installed TrueType font of a fixed
// list, with SDL's 8 x 8 debug font standing in when no font can be used. Fonts are opened
// once per size (key = size x 10, rounded) and kept until shutdown. Drawn texts are kept as
// textures between frames, so a redraw of an unchanged screen creates no textures; a text
// not drawn during a frame is released at that frame's end.
#pragma once

#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/sdl/sdl_handles.h"

namespace zelvik {

// The font files tried, in order.
std::vector<std::string> default_font_files();

class TextRenderer {
  public:
    explicit TextRenderer(std::vector<std::string> font_files = default_font_files());
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Draws `text` with its top-left corner at (x, y) in the renderer's draw colour, unscaled.
    // True only when a TrueType font drew it. Nothing is drawn for no renderer, an empty text
    // or a size of 0 or below. Without a usable font (none installed, the first installed
    // one unreadable, or the TrueType library failing to start) the debug font draws it at
    // the same corner and the result is false.
    bool draw_text(SDL_Renderer* renderer, float x, float y, float point_size,
                   std::string_view text);

    // Releases the textures of drawn texts that were not drawn since the last call.
    void end_frame();
    // Releases every text texture (before the renderer they belong to goes away).
    void drop_text_cache();
    // Releases the texts, closes every font and stops the TrueType library when it started.
    void shutdown();

    // The font cache key of a point size: the integer part of size x 10 + 0.5.
    static int size_key(float point_size);

    std::size_t open_font_count() const { return fonts.size(); }
    std::size_t cached_text_count() const { return texts.size(); }

    // The files tried for every new size, in order; a missing one is skipped.
    std::vector<std::string> font_files;

  private:
    struct FontCloser {
        void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
    };
    struct CachedText {
        TexturePtr texture;
        float w = 0, h = 0;
        bool used = false;
    };

    TTF_Font* font_for(float point_size);
    bool draw_cached(SDL_Renderer* renderer, float x, float y, TTF_Font* font, int key,
                     std::string_view text);

    bool ttf_started = false;
    std::map<int, std::unique_ptr<TTF_Font, FontCloser>> fonts;
    SDL_Renderer* texts_renderer = nullptr;
    std::unordered_map<std::string, CachedText> texts;
    std::string lookup_key;  // reused for every lookup, so a hit allocates nothing
};

}  // namespace zelvik
