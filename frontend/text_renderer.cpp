// SPDX-License-Identifier: Zlib
// TextRenderer: font search and cache, the debug-font fallback, and the drawn-text textures.
#include "frontend/text_renderer.h"

#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>

namespace zelvik {

std::vector<std::string> default_font_files() {
    return {
        "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/freefont/FreeSans.ttf",
        "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
    };
}

TextRenderer::TextRenderer(std::vector<std::string> font_files)
    : font_files(std::move(font_files)) {}

TextRenderer::~TextRenderer() {
    shutdown();
}

int TextRenderer::size_key(float point_size) {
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
        fonts.emplace(key, font);
        return font;
    }
    return nullptr;
}

bool TextRenderer::draw_text(SDL_Renderer* renderer, float x, float y, float point_size,
                             std::string_view text) {
    if (!renderer || text.empty() || point_size <= 0.0f) return false;
    TTF_Font* font = nullptr;
    if (!ttf_started) ttf_started = TTF_Init();
    if (ttf_started) font = font_for(point_size);
    if (!font) {
        const std::string copy(text);
        SDL_RenderDebugText(renderer, x, y, copy.c_str());
        return false;
    }
    return draw_cached(renderer, x, y, font, size_key(point_size), text);
}

bool TextRenderer::draw_cached(SDL_Renderer* renderer, float x, float y, TTF_Font* font, int key,
                               std::string_view text) {
    if (renderer != texts_renderer) {
        drop_text_cache();
        texts_renderer = renderer;
    }
    SDL_Color color{0, 0, 0, 255};
    SDL_GetRenderDrawColor(renderer, &color.r, &color.g, &color.b, &color.a);

    // Key: size key and colour as raw bytes, then the text.
    const std::uint32_t rgba = (std::uint32_t{color.r} << 24) | (std::uint32_t{color.g} << 16) |
                               (std::uint32_t{color.b} << 8) | color.a;
    lookup_key.assign(reinterpret_cast<const char*>(&key), sizeof key);
    lookup_key.append(reinterpret_cast<const char*>(&rgba), sizeof rgba);
    lookup_key.append(text);

    auto found = texts.find(lookup_key);
    if (found == texts.end()) {
        SDL_Surface* surface = TTF_RenderText_Blended(font, text.data(), text.size(), color);
        if (!surface) return false;
        TexturePtr texture(SDL_CreateTextureFromSurface(renderer, surface));
        const float w = static_cast<float>(surface->w), h = static_cast<float>(surface->h);
        SDL_DestroySurface(surface);
        if (!texture) return false;
        found = texts.emplace(lookup_key, CachedText{std::move(texture), w, h, false}).first;
    }
    found->second.used = true;
    const SDL_FRect target{x, y, found->second.w, found->second.h};
    return SDL_RenderTexture(renderer, found->second.texture.get(), nullptr, &target);
}

void TextRenderer::end_frame() {
    for (auto it = texts.begin(); it != texts.end();) {
        if (!it->second.used) {
            it = texts.erase(it);
        } else {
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
    fonts.clear();
    if (ttf_started) {
        TTF_Quit();
        ttf_started = false;
    }
}

}  // namespace zelvik
