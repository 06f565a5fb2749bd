// SPDX-License-Identifier: Zlib
// Console picture to PNG through an SDL surface with the chip's palette and a memory stream.
#include "core/sdl/console_picture.h"

#include <SDL3/SDL.h>
#include <SDL3_image/SDL_image.h>

#include <cstring>
#include <memory>

#include "core/palette.h"
#include "core/sdl/video_output.h"

namespace zelvik {
namespace {

struct SurfaceCloser {
    void operator()(SDL_Surface* surface) const { SDL_DestroySurface(surface); }
};
struct StreamCloser {
    void operator()(SDL_IOStream* stream) const { SDL_CloseIO(stream); }
};

}  // namespace

std::vector<uint8_t> console_picture_png(const uint8_t* frame_buffer) {
    std::unique_ptr<SDL_Surface, SurfaceCloser> surface(
        SDL_CreateSurface(kPictureWidth, kPictureHeight, SDL_PIXELFORMAT_INDEX8));
    if (!surface) return {};
    SDL_Palette* colours = SDL_CreateSurfacePalette(surface.get());
    if (!colours) return {};
    SDL_Color entries[palette.size()];
    for (size_t i = 0; i < palette.size(); ++i) {
        entries[i] = {static_cast<Uint8>(palette[i] >> 16), static_cast<Uint8>(palette[i] >> 8),
                      static_cast<Uint8>(palette[i]), 255};
    }
    if (!SDL_SetPaletteColors(colours, entries, 0, static_cast<int>(palette.size()))) return {};

    const int left = static_cast<int>(kVisibleSource.x);
    const int top = static_cast<int>(kVisibleSource.y);
    auto* rows = static_cast<uint8_t*>(surface->pixels);
    for (int y = 0; y < kPictureHeight; ++y) {
        const uint8_t* source = frame_buffer + (top + y) * kFrameWidth + left;
        uint8_t* row = rows + y * surface->pitch;
        for (int x = 0; x < kPictureWidth; ++x) row[x] = source[x] & 0x0F;
    }

    std::unique_ptr<SDL_IOStream, StreamCloser> stream(SDL_IOFromDynamicMem());
    if (!stream) return {};
    if (!IMG_SavePNG_IO(surface.get(), stream.get(), false)) return {};
    const Sint64 size = SDL_TellIO(stream.get());
    const auto* bytes = static_cast<const uint8_t*>(SDL_GetPointerProperty(
        SDL_GetIOProperties(stream.get()), SDL_PROP_IOSTREAM_DYNAMIC_MEMORY_POINTER, nullptr));
    if (size <= 0 || !bytes) return {};
    return std::vector<uint8_t>(bytes, bytes + size);
}

}  // namespace zelvik
