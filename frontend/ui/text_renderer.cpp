// SPDX-License-Identifier: Zlib
// TextRenderer: font search and cache, the debug-font fallback, and the drawn-text textures.
#include "frontend/ui/text_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>

#include "platform/desktop.h"

namespace zelvik {

// Draws text by opening a font at the point size times the render scale, rendering each string
// once into a texture and reusing that on later frames. Drawing and measuring both go through
// scaled_font, which starts SDL_ttf on first need. The boxed draw_text measures and cuts, then
// hands over to the plain one, passing its box through a member. Each draw marks its texture as
// used, and end_frame, meant to run once after a frame's drawing, frees the unmarked ones.
std::vector<std::string> default_font_files() {
    return system_font_files();
}

TextRenderer::TextRenderer(std::vector<std::string> font_files)
    : font_files(std::move(font_files)) {}

// Harmless after an explicit shutdown(), which leaves the caches empty and ttf_started false.
TextRenderer::~TextRenderer() {
    shutdown();
}

int TextRenderer::size_key(float point_size) {
    // Sizes that round alike share one font: 12.0 and 12.04 both give 120, and whichever is asked
    // for first sets the size opened.
    return static_cast<int>(point_size * 10.0f + 0.5f);
}

TTF_Font* TextRenderer::font_for(float point_size) {
    const int key = size_key(point_size);
    if (auto found = fonts.find(key); found != fonts.end()) return found->second.get();
    for (const std::string& file : font_files) {
        if (!SDL_GetPathInfo(file.c_str(), nullptr)) continue;
        // Only the first installed file is tried: when it cannot be opened the debug font
        // takes over, and the next text tries again.
        TTF_Font* font = TTF_OpenFont(file.c_str(), point_size);
        if (!font) return nullptr;
        // The map owns the font from here on; callers get a borrowed pointer that is valid until
        // shutdown().
        fonts.emplace(key, font);
        return font;
    }
    return nullptr;
}

TTF_Font* TextRenderer::scaled_font(SDL_Renderer* renderer, float point_size, float& scale) {
    scale = 1.0f;
    float scale_y = 1.0f;
    // Callers divide by the scale, so it must leave here above zero; the negated comparison also
    // catches NaN.
    if (!SDL_GetRenderScale(renderer, &scale, &scale_y) || !(scale > 0.0f)) scale = 1.0f;
    if (!ttf_started) ttf_started = TTF_Init();
    return ttf_started ? font_for(point_size * scale) : nullptr;
}

bool TextRenderer::draw_text(SDL_Renderer* renderer, float x, float y, float point_size,
                             std::string_view text) {
    if (!renderer || text.empty() || point_size <= 0.0f) return false;
    float scale = 1.0f;
    TTF_Font* font = scaled_font(renderer, point_size, scale);
    if (!font) {
        // SDL_RenderDebugText needs a terminated string, which a string_view does not promise.
        const std::string copy(text);
        SDL_RenderDebugText(renderer, x, y, copy.c_str());
        if (drawn_texts) {
            const SDL_FRect rect{x, y, 8.0f * static_cast<float>(text.size()), 8.0f};
            drawn_texts->push_back(
                {rect, box ? *box : SDL_FRect{}, box != nullptr, false, std::string(text)});
        }
        return false;
    }
    return draw_cached(renderer, x, y, scale, font, size_key(point_size * scale), text);
}

float TextRenderer::text_width(SDL_Renderer* renderer, float point_size, std::string_view text) {
    if (!renderer || text.empty() || point_size <= 0.0f) return 0.0f;
    float scale = 1.0f;
    TTF_Font* font = scaled_font(renderer, point_size, scale);
    int width = 0;
    // A maximum width of 0 means no limit. The result is in pixels of the scaled font, hence the
    // division below: at scale 2, 12 points are measured at 24 and halved.
    if (!font || !TTF_MeasureString(font, text.data(), text.size(), 0, &width, nullptr)) {
        return 8.0f * static_cast<float>(text.size());
    }
    return static_cast<float>(width) / scale;
}

bool TextRenderer::draw_text(SDL_Renderer* renderer, const SDL_FRect& text_box, float x, float y,
                             float point_size, std::string_view text) {
    if (!renderer || text.empty() || point_size <= 0.0f) return false;
    float scale = 1.0f;
    TTF_Font* font = scaled_font(renderer, point_size, scale);
    const float line_h = font ? static_cast<float>(TTF_GetFontHeight(font)) / scale : 8.0f;
    // 1 / scale is one screen pixel in layout units. At scale 1, a box ending at 178 with text at
    // 154 takes a line up to 25 high.
    if (y + line_h > text_box.y + text_box.h + 1.0f / scale) {
        if (drawn_texts) {
            drawn_texts->push_back({{x, y, 0.0f, line_h}, text_box, true, true, std::string(text)});
        }
        return false;
    }
    const float limit = (text_box.x + text_box.w - x) * scale;  // in the font's pixels
    int width = 0;
    std::size_t length = 0;
    if (font) {
        if (!TTF_MeasureString(font, text.data(), text.size(), 0, &width, &length)) return false;
    } else {
        width = static_cast<int>(8 * text.size());
    }
    std::string_view shown = text;
    if (static_cast<float>(width) > limit) {
        // The longest start that leaves room for "...", cut before a UTF-8 continuation byte.
        int dots = 24;
        if (font) TTF_MeasureString(font, "...", 3, 0, &dots, nullptr);
        const float room = limit - static_cast<float>(dots);
        // Not even the dots fit, so nothing is drawn.
        if (room < 0.0f) return false;
        if (font) {
            TTF_MeasureString(font, text.data(), text.size(), static_cast<int>(room), &width,
                              &length);
        } else {
            length = static_cast<std::size_t>(room / 8.0f);
        }
        length = std::min(length, text.size());
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
        // A cut between the two bytes of "é", C3 A9, has stepped back to C3, so the whole letter
        // is dropped and not half of it.
        fitted.assign(text.substr(0, length));
        fitted += "...";
        // This view points into `fitted`, which must stay unchanged until the draw below returns.
        shown = fitted;
    }
    // Set only around the nested call, so its record carries the box; it points at the caller's
    // rectangle and must not outlive this call.
    box = &text_box;
    const bool drawn = draw_text(renderer, x, y, point_size, shown);
    box = nullptr;
    return drawn;
}

bool TextRenderer::draw_cached(SDL_Renderer* renderer, float x, float y, float scale,
                               TTF_Font* font, int key, std::string_view text) {
    // Cached textures belong to the renderer that made them, so a new renderer starts with an
    // empty cache.
    if (renderer != texts_renderer) {
        drop_text_cache();
        texts_renderer = renderer;
    }
    SDL_Color color{0, 0, 0, 255};
    // The colour is rendered into the texture, so the same words in another colour need their own
    // entry.
    SDL_GetRenderDrawColor(renderer, &color.r, &color.g, &color.b, &color.a);

    // Key: size key and colour as raw bytes, then the text.
    const std::uint32_t rgba = (std::uint32_t{color.r} << 24) | (std::uint32_t{color.g} << 16) |
                               (std::uint32_t{color.b} << 8) | color.a;
    // The two numbers have a fixed length and come first, so no separator is needed before the
    // text.
    lookup_key.assign(reinterpret_cast<const char*>(&key), sizeof key);
    lookup_key.append(reinterpret_cast<const char*>(&rgba), sizeof rgba);
    lookup_key.append(text);

    auto found = texts.find(lookup_key);
    if (found == texts.end()) {
        SDL_Surface* surface = TTF_RenderText_Blended(font, text.data(), text.size(), color);
        if (!surface) return false;
        TexturePtr texture(SDL_CreateTextureFromSurface(renderer, surface));
        const float w = static_cast<float>(surface->w), h = static_cast<float>(surface->h);
        // The texture holds its own copy of the pixels. Freeing the surface before the check below
        // covers the failure path too.
        SDL_DestroySurface(surface);
        if (!texture) return false;
        found = texts.emplace(lookup_key, CachedText{std::move(texture), w, h, false}).first;
    }
    found->second.used = true;
    SDL_FRect target{x, y, found->second.w, found->second.h};
    // At scale 1.5, x 10.1 is pixel 15.15, which rounds to 15 and gives 10; a texture 90 wide
    // becomes 60 units, which is 90 pixels again.
    if (scale != 1.0f) {
        // One texture pixel on one screen pixel: the corner on the pixel grid, the size in
        // layout units.
        target = {std::round(x * scale) / scale, std::round(y * scale) / scale,
                  found->second.w / scale, found->second.h / scale};
    }
    if (drawn_texts) {
        drawn_texts->push_back(
            {target, box ? *box : SDL_FRect{}, box != nullptr, false, std::string(text)});
    }
    return SDL_RenderTexture(renderer, found->second.texture.get(), nullptr, &target);
}

void TextRenderer::end_frame() {
    for (auto it = texts.begin(); it != texts.end();) {
        if (!it->second.used) {
            it = texts.erase(it);
        } else {
            // Clearing the mark means the text must be drawn again before the next call to survive
            // it.
            it->second.used = false;
            ++it;
        }
    }
}

void TextRenderer::drop_text_cache() {
    texts.clear();
    texts_renderer = nullptr;
}

void TextRenderer::shutdown() {
    drop_text_cache();
    // Fonts have to be closed while SDL_ttf is still running, so this precedes TTF_Quit. A later
    // draw starts the library and opens fonts again.
    fonts.clear();
    if (ttf_started) {
        TTF_Quit();
        ttf_started = false;
    }
}

void draw_debug_text(SDL_Renderer* renderer, float x, float y, float size, std::string_view text,
                     float max_w) {
    if (!renderer || text.empty() || !(size > 0.0f)) return;
    float scale = 1.0f, scale_y = 1.0f;
    if (!SDL_GetRenderScale(renderer, &scale, &scale_y) || !(scale > 0.0f)) scale = 1.0f;
    // At scale 0.25, size 2.2 would give 0.55 pixels, so it is held at 1 and a character takes 32
    // units; a size below 1 is held at that size.
    const float drawn = std::max(size * scale, std::min(size, 1.0f));  // pixels per font pixel
    const float glyph = 8.0f * drawn / scale;                          // layout units a character
    // A glyph's last column is blank, so the text may end one font pixel past `max_w`.
    const float room = max_w + glyph / 8.0f;
    // At size 1.25 and scale 1 a character is 10 wide, so a max_w of 99 gives room 100.25 and ten
    // characters.
    std::size_t fits = room > 0.0f ? static_cast<std::size_t>(room / glyph) : 0;
    std::string shown(text);
    if (shown.size() > fits) {
        // A cut text needs at least one character besides the three dots.
        if (fits < 4) return;
        shown.resize(fits - 3);
        shown += "...";
    }
    // The debug font is enlarged through the render scale, which also multiplies positions, so x
    // and y are turned into pixels and divided by it. The old scale is put back afterwards, or all
    // later drawing would be enlarged too.
    SDL_SetRenderScale(renderer, drawn, drawn);
    SDL_RenderDebugText(renderer, x * scale / drawn, y * scale / drawn, shown.c_str());
    SDL_SetRenderScale(renderer, scale, scale_y);
}

}  // namespace zelvik
