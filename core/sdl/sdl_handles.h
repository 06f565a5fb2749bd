// SPDX-License-Identifier: Zlib
// Owning handles for SDL's renderer and textures: one deleter each, used by the core's video
// output and by every picture the front-end keeps.
#pragma once

#include <SDL3/SDL.h>

#include <memory>

namespace zelvik {

struct RendererDeleter {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
struct TextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};

using RendererPtr = std::unique_ptr<SDL_Renderer, RendererDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

}  // namespace zelvik
