// SPDX-License-Identifier: Zlib
// The manual preview cache and the page picture turned into a texture.
#include "frontend/screens/manual_preview.h"

#include <algorithm>
#include <optional>
#include <system_error>

namespace zelvik {

TexturePtr render_first_page(SDL_Renderer* renderer, FirstPageRenderer& pages,
                             const std::filesystem::path& path) {
    if (!renderer) return nullptr;
    const std::optional<PageImage> page = pages.render_first_page(path);
    if (!page || page->width < 1 || page->height < 1 || page->stride < page->width * 4 ||
        page->pixels.size() <
            static_cast<std::size_t>(page->stride) * static_cast<std::size_t>(page->height)) {
        return nullptr;
    }
    TexturePtr texture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STATIC, page->width, page->height));
    if (!texture) return nullptr;
    if (!SDL_UpdateTexture(texture.get(), nullptr, page->pixels.data(), page->stride)) {
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture.get(), SDL_SCALEMODE_LINEAR);
    return texture;
}

bool ManualPreviewCache::draw_manual_preview(SDL_Renderer* renderer, FirstPageRenderer* pages,
                                             const std::filesystem::path& path,
                                             const SDL_FRect& area) {
    if (renderer != cached_renderer || path != cached_path) {
        cached_texture.reset();
        cached_renderer = renderer;
        cached_path = path;
        std::error_code error;
        if (renderer && pages && !path.empty() && std::filesystem::exists(path, error)) {
            cached_texture = render_first_page(renderer, *pages, path);
        }
    }
    if (!cached_texture) return false;

    float width = 0, height = 0;
    if (!SDL_GetTextureSize(cached_texture.get(), &width, &height) || width <= 0 || height <= 0) {
        return false;
    }
    const float scale = std::min(area.h / height, area.w / width);
    const SDL_FRect target{area.x + (area.w - scale * width) / 2.0f,
                           area.y + (area.h - scale * height) / 2.0f, scale * width,
                           scale * height};
    return SDL_RenderTexture(renderer, cached_texture.get(), nullptr, &target);
}

void ManualPreviewCache::clear() {
    cached_texture.reset();
    cached_renderer = nullptr;
    cached_path.clear();
}

}  // namespace zelvik
