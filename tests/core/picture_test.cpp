// SPDX-License-Identifier: Zlib
// The picture settings without SDL: where the picture goes, which rows the scanlines darken,
// the CPU scaler's Sharp blocks and Smooth filter, its reuse of unchanged lines, and screenshots.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/machine.h"
#include "core/palette.h"
#include "core/picture.h"

namespace zelvik::test {
namespace {

uint32_t rgb(uint32_t pixel) {
    return pixel & 0xFFFFFF;
}

// Channel by channel within `tolerance`.
bool near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift : {16, 8, 0}) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d < -tolerance || d > tolerance) return false;
    }
    return true;
}

uint32_t darkened(uint32_t colour) {
    uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        out |= ((((colour >> shift) & 0xFF) * (255 - kScanlineAlpha) + 127) / 255) << shift;
    }
    return out;
}

// Colour index of visible console pixel (x, y).
uint8_t& console_pixel(int x, int y) {
    return machine.frame_buffer[(kVisibleTop + y) * kFrameWidth + kVisibleLeft + x];
}

// A picture of w x h pixels drawn by a scaler.
struct Picture {
    int w;
    int h;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return rgb(pixels[static_cast<size_t>(y) * w + x]); }
};

Picture draw(PictureScaler& scaler, PictureMode mode, bool scanlines, int w, int h) {
    Picture p{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, 0)};
    scaler.draw(machine.frame_buffer, mode, scanlines, w, h, p.pixels.data(), w * 4);
    return p;
}

// A checkerboard of colours 4 and 9 around a white frame: a wrong source shows at once.
void checkerboard() {
    std::memset(machine.frame_buffer, 15, sizeof machine.frame_buffer);
    for (int y = 0; y < kVisibleHeight; ++y) {
        for (int x = 0; x < kVisibleWidth; ++x) console_pixel(x, y) = (x + y) % 2 ? 4 : 9;
    }
}

TEST(PictureRect, SmoothFillsTheLargest43RectangleAndSharpTheLargestWholeScale) {
    struct Case {
        PictureMode mode;
        int w, h;
        int x, y, rw, rh;
    };
    const Case cases[] = {
        {PictureMode::kSmooth, 1200, 900, 0, 0, 1200, 900},
        {PictureMode::kSmooth, 1000, 900, 0, 75, 1000, 750},
        {PictureMode::kSmooth, 1280, 1024, 0, 32, 1280, 960},
        {PictureMode::kSmooth, 1920, 1080, 240, 0, 1440, 1080},
        {PictureMode::kSharp, 1200, 900, 120, 90, 960, 720},
        {PictureMode::kSharp, 800, 600, 80, 60, 640, 480},
        {PictureMode::kSharpScanlines, 1920, 1080, 320, 60, 1280, 960},
        {PictureMode::kSharp, 3840, 2160, 480, 0, 2880, 2160},
        {PictureMode::kSharp, 639, 2000, 159, 880, 320, 240},  // below a scale of 2: 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " " << c.w << "x" << c.h);
        const PixelRect r = picture_pixel_rect(c.mode, c.w, c.h);
        EXPECT_EQ(r.w, c.rw);
        EXPECT_EQ(r.h, c.rh);
        EXPECT_EQ(r.x, c.x);
        EXPECT_EQ(r.y, c.y);
    }
}

TEST(PictureScanlines, SmoothEveryOtherRowSharpTheLowerHalfOfEachConsoleLine) {
    EXPECT_TRUE(scanline_row(PictureMode::kSmooth, 0, 900));
    EXPECT_FALSE(scanline_row(PictureMode::kSmooth, 1, 900));
    // Scale 4: rows 2 and 3 of each console line; scale 3: row 2; scale 2: row 1.
    const bool four[] = {false, false, true, true, false, false, true, true};
    for (int y = 0; y < 8; ++y) EXPECT_EQ(scanline_row(PictureMode::kSharp, y, 960), four[y]) << y;
    const bool three[] = {false, false, true, false, false, true};
    for (int y = 0; y < 6; ++y) EXPECT_EQ(scanline_row(PictureMode::kSharp, y, 720), three[y]) << y;
    EXPECT_FALSE(scanline_row(PictureMode::kSharp, 0, 480));
    EXPECT_TRUE(scanline_row(PictureMode::kSharp, 1, 480));

    EXPECT_FALSE(draws_scanlines(PictureMode::kSmooth, false));
    EXPECT_TRUE(draws_scanlines(PictureMode::kSmooth, true));
    EXPECT_FALSE(draws_scanlines(PictureMode::kSharp, false));
    EXPECT_TRUE(draws_scanlines(PictureMode::kSharpScanlines, false));
}

TEST(PictureScaler, SharpMakesEveryConsolePixelASquareBlockOfItsColour) {
    checkerboard();
    PictureScaler scaler;
    for (const bool scanlines : {false, true}) {
        SCOPED_TRACE(scanlines);
        const PictureMode mode = scanlines ? PictureMode::kSharpScanlines : PictureMode::kSharp;
        const Picture p = draw(scaler, mode, scanlines, 960, 720);
        for (int y = 0; y < p.h; ++y) {
            for (int x = 0; x < p.w; ++x) {
                const uint32_t colour = palette[console_pixel(x / 3, y / 3)];
                const uint32_t want = scanlines && y % 3 == 2 ? darkened(colour) : colour;
                ASSERT_TRUE(near(p.at(x, y), want, 1))
                    << x << "," << y << " " << std::hex << p.at(x, y) << " " << want;
            }
        }
    }
}

TEST(PictureScaler, SmoothFiltersLinearlyBetweenPixelCentres) {
    // Left half colour 4, right half colour 1; lines alternate between two greys below.
    std::memset(machine.frame_buffer, 15, sizeof machine.frame_buffer);
    for (int y = 0; y < kVisibleHeight; ++y) {
        for (int x = 0; x < kVisibleWidth; ++x) console_pixel(x, y) = x < 160 ? 4 : 1;
    }
    PictureScaler scaler;
    const Picture p = draw(scaler, PictureMode::kSmooth, false, 1280, 960);
    // Scale 4: picture columns 0-637 lie wholly on colour 4's side of the centres, 642-1279 on
    // colour 1's; 638-641 mix the two by 1/8, 3/8, 5/8 and 7/8.
    EXPECT_EQ(p.at(0, 0), palette[4]);
    EXPECT_EQ(p.at(637, 500), palette[4]);
    EXPECT_EQ(p.at(642, 500), palette[1]);
    EXPECT_EQ(p.at(1279, 959), palette[1]);
    for (int i = 0; i < 4; ++i) {
        const uint32_t weight = (2 * i + 1) * 256 / 8;
        uint32_t want = 0;
        for (int shift : {16, 8, 0}) {
            const uint32_t a = (palette[4] >> shift) & 0xFF;
            const uint32_t b = (palette[1] >> shift) & 0xFF;
            want |= ((a * (256 - weight) + b * weight) >> 8) << shift;
        }
        EXPECT_TRUE(near(p.at(638 + i, 300), want, 1))
            << i << " " << std::hex << p.at(638 + i, 300);
    }

    // Vertically the same: lines 0-119 colour 2, 120-239 colour 12, mixed at rows 478-481.
    for (int y = 0; y < kVisibleHeight; ++y) {
        std::memset(&console_pixel(0, y), y < 120 ? 2 : 12, kVisibleWidth);
    }
    const Picture q = draw(scaler, PictureMode::kSmooth, false, 1280, 960);
    EXPECT_EQ(q.at(10, 477), palette[2]);
    EXPECT_EQ(q.at(10, 482), palette[12]);
    EXPECT_NE(q.at(10, 479), palette[2]);
    EXPECT_NE(q.at(10, 479), palette[12]);
}

TEST(PictureScaler, AChangedLineIsDrawnAgainAndSizesAndModesSwitch) {
    checkerboard();
    PictureScaler scaler;
    Picture p = draw(scaler, PictureMode::kSharp, false, 640, 480);
    EXPECT_EQ(p.at(200, 300), palette[console_pixel(100, 150)]);
    // One pixel changes: the next frame shows it, the unchanged lines stay.
    console_pixel(100, 150) = 12;
    p = draw(scaler, PictureMode::kSharp, false, 640, 480);
    EXPECT_EQ(p.at(200, 300), palette[12]);
    EXPECT_EQ(p.at(201, 301), palette[12]);
    EXPECT_EQ(p.at(202, 300), palette[console_pixel(101, 150)]);
    EXPECT_EQ(p.at(0, 0), palette[console_pixel(0, 0)]);

    // Another size and mode take their own tables; back again, the picture is the same.
    const Picture smooth = draw(scaler, PictureMode::kSmooth, false, 1000, 750);
    EXPECT_EQ(smooth.at(0, 0), palette[console_pixel(0, 0)]);
    const Picture again = draw(scaler, PictureMode::kSharp, false, 640, 480);
    EXPECT_EQ(again.pixels, p.pixels);
}

TEST(Screenshot, ConsolePixelsOrTwiceTheSizeWithScanlines) {
    checkerboard();
    const PixelRect plain = screenshot_size(false);
    EXPECT_EQ(plain.w, 320);
    EXPECT_EQ(plain.h, 240);
    std::vector<uint32_t> shot(static_cast<size_t>(plain.w) * plain.h);
    render_screenshot(machine.frame_buffer, false, shot.data());
    for (int y = 0; y < plain.h; ++y) {
        for (int x = 0; x < plain.w; ++x) {
            ASSERT_EQ(shot[static_cast<size_t>(y) * plain.w + x],
                      0xFF000000u | palette[console_pixel(x, y)]);
        }
    }

    const PixelRect lined = screenshot_size(true);
    EXPECT_EQ(lined.w, 640);
    EXPECT_EQ(lined.h, 480);
    shot.assign(static_cast<size_t>(lined.w) * lined.h, 0);
    render_screenshot(machine.frame_buffer, true, shot.data());
    for (int y = 0; y < lined.h; ++y) {
        for (int x = 0; x < lined.w; ++x) {
            const uint32_t colour = palette[console_pixel(x / 2, y / 2)];
            ASSERT_EQ(shot[static_cast<size_t>(y) * lined.w + x],
                      0xFF000000u | (y % 2 ? darkened(colour) : colour))
                << x << "," << y;
        }
    }
}

// The whole frame, every colour index at every column position (the conversion takes runs of
// pixels), with the bits above the colour ignored; with scanlines each line twice, the second
// darkened as in screenshots. Only changed frames report a change.
TEST(ConsoleFrame, EveryPixelThroughThePaletteAndScanlinesDarkenTheSecondRow) {
    std::vector<uint8_t> frame(kFrameBytes);
    for (size_t i = 0; i < frame.size(); ++i) {
        frame[i] = static_cast<uint8_t>((i * 7 + i / 340) % 16 | (i % 3 == 0 ? 0x30 : 0));
    }
    static ConsoleFrame picture;
    picture.invalidate();
    for (bool scanlines : {false, true}) {
        SCOPED_TRACE(scanlines);
        EXPECT_TRUE(picture.update(frame.data(), scanlines));
        ASSERT_EQ(picture.height(), scanlines ? 500 : 250);
        int wrong = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < kFrameWidth; ++x) {
                const int line = scanlines ? y / 2 : y;
                const uint32_t colour = palette[frame[static_cast<size_t>(line) * 340 + x] & 0x0F];
                const uint32_t expected =
                    0xFF000000u | (scanlines && y % 2 ? darkened(colour) : colour);
                if (picture.pixels()[static_cast<size_t>(y) * ConsoleFrame::kPitchPixels + x] !=
                    expected) {
                    ++wrong;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_FALSE(picture.update(frame.data(), scanlines));
        frame[340 * 249 + 339] ^= 1;
        EXPECT_TRUE(picture.update(frame.data(), scanlines));
        EXPECT_EQ(
            picture
                .pixels()[static_cast<size_t>(scanlines ? 498 : 249) * ConsoleFrame::kPitchPixels +
                          339],
            0xFF000000u | palette[frame[340 * 249 + 339] & 0x0F]);
    }
}

}  // namespace
}  // namespace zelvik::test
