// SPDX-License-Identifier: Zlib
// Solid-colour PNG images for covers, screenshots and corrupt-file fixtures.
#pragma once

#include <SDL3/SDL.h>
#include <SDL3_image/SDL_image.h>

#include <filesystem>
#include <ostream>

namespace zelvik::test {

struct Pixel {
    int r, g, b;
    bool operator==(const Pixel&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Pixel& p) {
    return out << "(" << p.r << ", " << p.g << ", " << p.b << ")";
}

// A w x h image of one colour.
inline bool write_png(const std::filesystem::path& path, int w, int h, Pixel color) {
    std::filesystem::create_directories(path.parent_path());
    SDL_Surface* surface = SDL_CreateSurface(w, h, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    SDL_FillSurfaceRect(
        surface, nullptr,
        SDL_MapSurfaceRGB(surface, static_cast<Uint8>(color.r), static_cast<Uint8>(color.g),
                          static_cast<Uint8>(color.b)));
    const bool saved = IMG_SavePNG(surface, path.c_str());
    SDL_DestroySurface(surface);
    return saved;
}

}  // namespace zelvik::test
