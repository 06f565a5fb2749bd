// SPDX-License-Identifier: Zlib
// TextRenderer: UTF-8 text at a point size in the first installed TrueType font of a fixed
// list, with SDL's 8 x 8 debug font standing in when no font can be used. Fonts are opened
// once per size (key = size x 10, rounded) and kept until shutdown. Drawn texts are kept as
// textures between frames, so a redraw of an unchanged screen creates no textures; a text
// not drawn during a frame is released at that frame's end. Positions and sizes are in layout
// units: under a render scale (frontend/ui_scale.h) the font opens at the scaled size, so text
// stays sharp at every scale.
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
    // The same inside `box`: cut with "..." where it would pass the box's right edge (nothing
    // when not even "..." fits), and not drawn when its line would pass the box's bottom by
    // more than a pixel (font heights are whole pixels). A text that fits is drawn exactly as
    // the call above draws it.
    bool draw_text(SDL_Renderer* renderer, const SDL_FRect& box, float x, float y, float point_size,
                   std::string_view text);

    // The width of `text` at that size in layout units (8 per byte with the debug font).
    float text_width(SDL_Renderer* renderer, float point_size, std::string_view text);

    // Releases the textures of drawn texts that were not drawn since the last call.
    void end_frame();
    // Releases every text texture (before the renderer they belong to goes away).
    void drop_text_cache();
    // Releases the texts, closes every font and stops the TrueType library when it started.
    void shutdown();

    // The font cache key of a point size: the integer part of size x 10 + 0.5.
    static int size_key(float point_size);

    // Where a text landed, in layout units, and the box it was given (none for the call
    // without a box); `dropped` for a text left out because its box was too low.
    struct DrawnText {
        SDL_FRect rect;
        SDL_FRect box;
        bool boxed = false;
        bool dropped = false;
        std::string text;  // as drawn, "..." included
    };
    // When set, every drawn text is added to it (for checks of where text lands).
    std::vector<DrawnText>* drawn_texts = nullptr;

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
    bool draw_cached(SDL_Renderer* renderer, float x, float y, float scale, TTF_Font* font, int key,
                     std::string_view text);
    // The font for `point_size` at the renderer's scale, or null for the debug font.
    TTF_Font* scaled_font(SDL_Renderer* renderer, float point_size, float& scale);

    bool ttf_started = false;
    std::map<int, std::unique_ptr<TTF_Font, FontCloser>> fonts;
    SDL_Renderer* texts_renderer = nullptr;
    std::unordered_map<std::string, CachedText> texts;
    std::string lookup_key;          // reused for every lookup, so a hit allocates nothing
    std::string fitted;              // a text cut to its width, kept between frames
    const SDL_FRect* box = nullptr;  // the box of the text being drawn, for `drawn_texts`
};

// SDL's 8 x 8 debug font drawn `size` times larger, its top-left corner at (x, y) in layout
// units, cut with "..." to `max_w` units. Under a render scale below 1 it keeps its 1200 x 900
// pixel size (the 8-pixel font is unreadable any smaller) and holds fewer characters.
void draw_debug_text(SDL_Renderer* renderer, float x, float y, float size, std::string_view text,
                     float max_w);

}  // namespace zelvik
