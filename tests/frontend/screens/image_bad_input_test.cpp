// SPDX-License-Identifier: Zlib
// Box art and screenshots on bad input: images that are empty, random bytes, cut short, or
// whose header claims a picture far too large. The Library screen's cover box and the
// Screenshot tab show no picture instead, nothing fails, and the next good image still loads.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>
#include <SDL3_image/SDL_image.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/screens/library_screen.h"
#include "frontend/screens/screenshot_screen.h"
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
    return std::string("\x89PNG\r\n\x1a\n", 8) + png_chunk("IHDR", ihdr) + png_chunk("IDAT", idat) +
           png_chunk("IEND", "");
}

class ImageBadInput : public ::testing::Test {
  protected:
    void SetUp() override {
        surface = SDL_CreateSurface(800, 600, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        write_images();
    }
    void TearDown() override {
        cache.drop();
        viewer.release();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_DestroySurface(surface);
    }

    // A good 16 x 16 PNG saved by the image library itself, and the broken files.
    void write_images() {
        SDL_Surface* picture = SDL_CreateSurface(16, 16, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(picture, nullptr);
        SDL_FillSurfaceRect(picture, nullptr, 0xFF3366CCu);
        good = folder / "good.png";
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
            ASSERT_TRUE(test::write_file(folder / c.name, c.bytes));
            broken.push_back(folder / c.name);
        }
        broken.push_back(folder / "missing.png");
    }

    test::TempFolder folder;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    fs::path good;
    std::vector<fs::path> broken;
    CoverCache cache;
    ScreenshotViewer viewer;
};

TEST_F(ImageBadInput, BrokenCoversShowTheNoteAndTheNextGoodOneLoads) {
    for (const fs::path& cover : broken) {
        SCOPED_TRACE(cover.filename().string());
        GameEntry game;
        game.rom_path = cover.string() + ".rom";  // a cache key of its own for every cover
        game.box_art_path = cover;
        cache.draw(renderer, SDL_FRect{10, 10, 200, 250}, &game);
        EXPECT_FALSE(cache.has_texture());
    }
    GameEntry game;
    game.rom_path = "good.rom";
    game.box_art_path = good;
    cache.draw(renderer, SDL_FRect{10, 10, 200, 250}, &game);
    EXPECT_TRUE(cache.has_texture());
}

TEST_F(ImageBadInput, BrokenScreenshotsAreSteppedOverToTheGoodOne) {
    GameEntry game;
    game.videopac_id = 5;
    game.title = "Shots";
    game.screenshot_paths = broken;
    game.screenshot_paths.push_back(good);
    const SDL_FRect content{0, 0, 780, 580};
    for (const fs::path& shot : broken) {
        SCOPED_TRACE(shot.filename().string());
        viewer.draw(renderer, content, &game);
        EXPECT_EQ(viewer.current_path(&game), shot);
        EXPECT_FALSE(viewer.has_texture());
        viewer.step(&game, +1);
    }
    viewer.draw(renderer, content, &game);
    EXPECT_EQ(viewer.current_path(&game), good);
    EXPECT_TRUE(viewer.has_texture());
}

}  // namespace
}  // namespace zelvik
