// SPDX-License-Identifier: Zlib
// The console picture PNG holds exactly the visible part of the frame, pixel for pixel, in the
// palette's colours.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>
#include <SDL3_image/SDL_image.h>

#include <vector>

#include "core/machine.h"
#include "core/palette.h"
#include "core/sdl/console_picture.h"

namespace zelvik {
namespace {

TEST(ConsolePicture, PngHoldsTheVisibleFrameInPaletteColours) {
    std::vector<uint8_t> frame(kFrameBytes);
    for (int i = 0; i < kFrameBytes; ++i) {
        // Every colour in every column phase; the upper bits are not part of the colour.
        frame[i] = static_cast<uint8_t>((i * 7 + i / kFrameWidth * 3) & 0x0F) | (i % 5 ? 0 : 0x30);
    }
    const std::vector<uint8_t> png = console_picture_png(frame.data());
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");

    SDL_Surface* loaded = IMG_Load_IO(SDL_IOFromConstMem(png.data(), png.size()), true);
    ASSERT_TRUE(loaded) << SDL_GetError();
    SDL_Surface* argb = SDL_ConvertSurface(loaded, SDL_PIXELFORMAT_ARGB8888);
    SDL_DestroySurface(loaded);
    ASSERT_TRUE(argb);
    ASSERT_EQ(argb->w, 320);
    ASSERT_EQ(argb->h, 240);
    int wrong = 0;
    for (int y = 0; y < 240; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < 320; ++x) {
            const uint32_t expected =
                0xFF000000u | palette[frame[(y + 2) * kFrameWidth + x + 7] & 15];
            if (row[x] != expected && ++wrong <= 3) {
                ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << row[x]
                              << " instead of " << expected;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    SDL_DestroySurface(argb);
}

}  // namespace
}  // namespace zelvik
