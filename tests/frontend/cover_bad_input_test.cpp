// SPDX-License-Identifier: Zlib
// Box art on bad input: covers that are empty, random bytes, cut short, or whose header
// claims a picture far too large. The Library screen's cover box shows its note instead of a
// picture, nothing fails, and the next good cover still loads.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>
#include <SDL3_image/SDL_image.h>
#include <zlib.h>

#include <cstdint>
#include <string>

#include "frontend/library_screen.h"
#include "support/temp_folder.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

void put_u32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// A PNG chunk with its length and CRC.
std::string png_chunk(const char* type, const std::string& data) {
    std::string chunk;
    put_u32(chunk, static_cast<uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    chunk += body;
    put_u32(chunk, static_cast<uint32_t>(
                       crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
    return chunk;
}

// A well-formed PNG header for a width x height RGBA picture, with `idat` as its data.
std::string png_with_size(uint32_t width, uint32_t height, const std::string& idat) {
    std::string ihdr;
    put_u32(ihdr, width);
    put_u32(ihdr, height);
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, no interlace
    return std::string("\x89PNG\r\n\x1a\n", 8) + png_chunk("IHDR", ihdr) +
           png_chunk("IDAT", idat) + png_chunk("IEND", "");
}

class CoverBadInput : public ::testing::Test {
  protected:
    void SetUp() override {
        surface = SDL_CreateSurface(400, 300, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        cache.drop();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_DestroySurface(surface);
    }

    // Draws the cover box for a game whose box art is `cover`.
    bool draws_picture(const fs::path& cover) {
        GameEntry game;
        game.rom_path = cover.string() + ".rom";  // a key of its own for every cover
        game.box_art_path = cover;
        cache.draw(renderer, SDL_FRect{10, 10, 200, 250}, &game);
        return cache.has_texture();
    }

    test::TempFolder folder;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    CoverCache cache;
};

TEST_F(CoverBadInput, BrokenCoversShowTheNoteAndTheNextGoodOneLoads) {
    // A good 16 x 16 cover, saved by the image library itself.
    SDL_Surface* picture = SDL_CreateSurface(16, 16, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(picture, nullptr);
    SDL_FillSurfaceRect(picture, nullptr, 0xFF3366CCu);
    const fs::path good = folder / "good.png";
    ASSERT_TRUE(IMG_SavePNG(picture, good.c_str())) << SDL_GetError();
    SDL_DestroySurface(picture);
    const std::string good_bytes = test::read_file(good);
    ASSERT_GT(good_bytes.size(), 40u);

    std::string random_bytes;
    for (int i = 0; i < 4096; ++i) random_bytes += static_cast<char>((i * 7919 + 13) % 251);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty.png", ""},
        {"random.png", random_bytes},
        {"random.jpg", random_bytes},
        {"random.webp", std::string("RIFF\x10\0\0\0WEBPVP8 ", 16) + random_bytes},
        {"random.bmp", "BM" + random_bytes},
        {"cut_short.png", good_bytes.substr(0, good_bytes.size() / 2)},
        {"jpeg_header_only.jpg", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11)},
        // Bit errors in the size fields: a header that asks for gigabytes of pixels.
        {"huge.png", png_with_size(60000, 60000, random_bytes.substr(0, 64))},
        {"zero_width.png", png_with_size(0, 16, random_bytes.substr(0, 64))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(test::write_file(folder / c.name, c.bytes));
        EXPECT_FALSE(draws_picture(folder / c.name));
    }
    EXPECT_FALSE(draws_picture(folder / "missing.png"));
    EXPECT_TRUE(draws_picture(good));
}

}  // namespace
}  // namespace zelvik
