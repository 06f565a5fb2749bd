// SPDX-License-Identifier: Zlib
// The manual preview: the first page of a PDF manual as an SDL texture, rendered once per
// (renderer, manual path) and drawn fitted into the preview frame on every later frame. A
// failed render is remembered as well, so a manual without a preview is not tried again on
// every frame; only a reset (after a media change, at shutdown) forgets it.
#pragma once

#include <SDL3/SDL.h>

#include <filesystem>

#include "core/sdl/sdl_handles.h"
#include "platform/first_page_renderer.h"

namespace zelvik {

// The first page of `path` as a static ARGB8888 texture with linear filtering; none when
// there is no renderer or no page picture.
TexturePtr render_first_page(SDL_Renderer* renderer, FirstPageRenderer& pages,
                             const std::filesystem::path& path);

class ManualPreviewCache {
  public:
    // Draws the page of `path` scaled to fit `area` and centred in it. Renders anew (through
    // `pages`, when given) only when the renderer or the path differs from the cached one and
    // the path names something that exists. False when there is nothing to draw.
    bool draw_manual_preview(SDL_Renderer* renderer, FirstPageRenderer* pages,
                             const std::filesystem::path& path, const SDL_FRect& area);

    // Destroys the texture and forgets its renderer and path.
    void clear();

    SDL_Texture* texture() const { return cached_texture.get(); }
    const std::filesystem::path& path() const { return cached_path; }

  private:
    TexturePtr cached_texture;
    SDL_Renderer* cached_renderer = nullptr;
    std::filesystem::path cached_path;
};

}  // namespace zelvik
