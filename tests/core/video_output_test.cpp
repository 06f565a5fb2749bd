// SPDX-License-Identifier: Zlib
// The console picture in a window on SDL's offscreen driver, read back from the renderer: the
// 4:3 fit with black bands, the visible part of the frame buffer, scanlines and the overlay.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <cstring>
#include <memory>

#include "core/machine.h"
#include "core/palette.h"
#include "core/sdl/video_output.h"
#include "core/sdl/window_renderer.h"

namespace zelvik::test {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_DestroySurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

class VideoOutputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO)) << SDL_GetError();
        // Visible area (columns 7-326, lines 2-241): left half colour 4, right half colour 1.
        // Everything around it is white, so a wrong source rectangle shows.
        std::memset(machine.frame_buffer, 15, sizeof machine.frame_buffer);
        for (int line = 2; line <= 241; ++line) {
            std::memset(machine.frame_buffer + line * kFrameWidth + 7, 4, 160);
            std::memset(machine.frame_buffer + line * kFrameWidth + 167, 1, 160);
        }
        machine.scanlines = 0;
    }

    void TearDown() override {
        detach_window();
        renderer.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }

    void open_window(int w, int h) {
        window = SDL_CreateWindow("video test", w, h, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        renderer = create_window_renderer(window);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        attach_window(window, renderer.get());
        ASSERT_EQ(core_video().renderer, renderer.get());
        ASSERT_NE(core_video().texture, nullptr);
    }

    // Draws the picture and reads the whole window back as ARGB8888.
    SurfacePtr draw() {
        EXPECT_TRUE(render_core_picture());
        SurfacePtr shot(SDL_RenderReadPixels(core_video().renderer, nullptr));
        EXPECT_NE(shot, nullptr) << SDL_GetError();
        if (shot) shot.reset(SDL_ConvertSurface(shot.get(), SDL_PIXELFORMAT_ARGB8888));
        return shot;
    }

    static uint32_t at(const SurfacePtr& s, int x, int y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
    }

    // A colour darkened by the scanline: black drawn over it at alpha 70.
    static uint32_t darkened(uint32_t rgb) {
        uint32_t out = 0;
        for (int shift : {16, 8, 0}) {
            const uint32_t c = (rgb >> shift) & 0xFF;
            out |= ((c * 185 + 127) / 255) << shift;
        }
        return out;
    }

    static bool near(uint32_t a, uint32_t b, int tolerance = 2) {
        for (int shift : {16, 8, 0}) {
            const int d =
                static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
            if (d < -tolerance || d > tolerance) return false;
        }
        return true;
    }

    SDL_Window* window = nullptr;

    RendererPtr renderer;
};

TEST_F(VideoOutputTest, FourThreePictureFillsA1200By900Window) {
    open_window(1200, 900);
    const SDL_FRect d = picture_rect(1200, 900);
    EXPECT_FLOAT_EQ(d.w / 320.0f, 3.75f);
    EXPECT_FLOAT_EQ(d.x, 0.0f);
    EXPECT_FLOAT_EQ(d.y, 0.0f);
    const SurfacePtr shot = draw();
    ASSERT_NE(shot, nullptr);
    // Frame-buffer column 7 meets the left edge, column 326 the right edge.
    EXPECT_EQ(at(shot, 4, 4), palette[4]);
    EXPECT_EQ(at(shot, 4, 895), palette[4]);
    EXPECT_EQ(at(shot, 595, 450), palette[4]);
    EXPECT_EQ(at(shot, 605, 450), palette[1]);
    EXPECT_EQ(at(shot, 1195, 895), palette[1]);
}

TEST_F(VideoOutputTest, WideWindowGetsBlackBandsAboveAndBelow) {
    open_window(1000, 900);
    const SDL_FRect d = picture_rect(1000, 900);
    EXPECT_FLOAT_EQ(d.w / 320.0f, 3.125f);
    EXPECT_FLOAT_EQ(d.y, 75.0f);
    const SurfacePtr shot = draw();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(at(shot, 250, 0), 0u);
    EXPECT_EQ(at(shot, 250, 74), 0u);
    EXPECT_EQ(at(shot, 250, 78), palette[4]);
    EXPECT_EQ(at(shot, 750, 821), palette[1]);
    EXPECT_EQ(at(shot, 750, 825), 0u);
    EXPECT_EQ(at(shot, 750, 899), 0u);
}

TEST_F(VideoOutputTest, ScanlinesDarkenEveryOtherLineFromTheTop) {
    // One colour everywhere, so that the filtering at the picture's edges cannot blend in
    // the lines around the visible part.
    std::memset(machine.frame_buffer, 4, sizeof machine.frame_buffer);
    open_window(1000, 900);
    machine.scanlines = 1;
    const SurfacePtr shot = draw();
    ASSERT_NE(shot, nullptr);
    const uint32_t dark = darkened(palette[4]);
    EXPECT_EQ(at(shot, 250, 74), 0u);  // the band above stays black
    EXPECT_TRUE(near(at(shot, 250, 75), dark)) << std::hex << at(shot, 250, 75);
    EXPECT_EQ(at(shot, 250, 76), palette[4]);
    EXPECT_TRUE(near(at(shot, 250, 77), dark));
    EXPECT_TRUE(near(at(shot, 750, 823), dark));
    EXPECT_EQ(at(shot, 750, 824), palette[4]);
    EXPECT_EQ(at(shot, 750, 825), 0u);
}

// Both ways of drawing the picture: the CPU scaler that SDL's software renderer gets, and the
// renderer's own scaling that the others get, which the software renderer can do too.
TEST_F(VideoOutputTest, CpuScalerDrawsWhatTheRenderersOwnScalingDraws) {
    // Stripes of every colour, two console pixels wide and changing every three lines.
    for (int y = 0; y < kFrameHeight; ++y) {
        for (int x = 0; x < kFrameWidth; ++x) {
            machine.frame_buffer[y * kFrameWidth + x] = static_cast<uint8_t>((x / 2 + y / 3) & 15);
        }
    }
    open_window(1000, 900);
    CoreVideo& video = core_video();
    EXPECT_TRUE(video.scale_on_cpu) << "the offscreen driver's renderer is SDL's software one";
    struct Case {
        PictureMode mode;
        bool scanlines;
        int tolerance;  // the linear filters round differently: by up to 6 of 255
    };
    for (const Case c : {Case{PictureMode::kSmooth, false, 6}, Case{PictureMode::kSmooth, true, 6},
                         Case{PictureMode::kSharp, false, 0}, Case{PictureMode::kSharp, true, 2},
                         Case{PictureMode::kSharpScanlines, false, 2}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " " << c.scanlines);
        video.picture = c.mode;
        machine.scanlines = c.scanlines;
        video.scale_on_cpu = true;
        const SurfacePtr cpu = draw();
        video.scale_on_cpu = false;
        const SurfacePtr own = draw();
        ASSERT_NE(cpu, nullptr);
        ASSERT_NE(own, nullptr);
        int differing = 0;
        for (int y = 0; y < 900; ++y) {
            for (int x = 0; x < 1000; ++x) {
                if (!near(at(cpu, x, y), at(own, x, y), c.tolerance)) ++differing;
            }
        }
        EXPECT_EQ(differing, 0);
    }
    video.picture = PictureMode::kSmooth;
    video.scale_on_cpu = true;
}

TEST_F(VideoOutputTest, SharpPictureIsCentredAtAWholeScaleWithBlackBorders) {
    open_window(1000, 900);
    core_video().picture = PictureMode::kSharp;
    const PixelRect d = current_picture_rect();
    EXPECT_EQ(d.x, 20);
    EXPECT_EQ(d.y, 90);
    EXPECT_EQ(d.w, 960);
    EXPECT_EQ(d.h, 720);
    const SurfacePtr shot = draw();
    core_video().picture = PictureMode::kSmooth;
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(at(shot, 19, 450), 0u);
    EXPECT_EQ(at(shot, 20, 450), palette[4]);
    EXPECT_EQ(at(shot, 20 + 479, 450), palette[4]);  // console column 159: three pixels wide
    EXPECT_EQ(at(shot, 20 + 480, 450), palette[1]);
    EXPECT_EQ(at(shot, 979, 450), palette[1]);
    EXPECT_EQ(at(shot, 980, 450), 0u);
    EXPECT_EQ(at(shot, 500, 89), 0u);
    EXPECT_EQ(at(shot, 500, 90), palette[1]);
    EXPECT_EQ(at(shot, 500, 809), palette[1]);
    EXPECT_EQ(at(shot, 500, 810), 0u);
}

TEST_F(VideoOutputTest, OverlayShowsUntilItExpiresAndIsThenCleared) {
    open_window(1200, 900);
    show_overlay_message("PORTS SWAPPED");
    CoreVideo& video = core_video();
    EXPECT_STREQ(video.overlay_text, "PORTS SWAPPED");
    EXPECT_GE(video.overlay_until, SDL_GetTicks() + kOverlayMilliseconds - 100);

    SurfacePtr shot = draw();
    ASSERT_NE(shot, nullptr);
    // The box at (6, 866), 8 x 13 + 12 wide and 20 high, darkens the picture behind it.
    EXPECT_EQ(at(shot, 8, 868), 0u);
    EXPECT_EQ(at(shot, 8 + 8 * 13 + 8, 868), 0u);
    EXPECT_EQ(at(shot, 8, 862), palette[4]);

    // 1.8 s later the message is gone and the picture is whole again.
    video.overlay_until = SDL_GetTicks();
    shot = draw();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(video.overlay_text[0], '\0');
    EXPECT_EQ(at(shot, 8, 868), palette[4]);
}

TEST_F(VideoOutputTest, LongOverlayTextIsCut) {
    const std::string text(100, 'X');
    show_overlay_message(text.c_str());
    EXPECT_EQ(std::strlen(core_video().overlay_text), 63u);
}

TEST_F(VideoOutputTest, NothingIsDrawnWithoutAWindow) {
    EXPECT_FALSE(render_core_picture());
    present_frame();  // returns quietly
}

TEST_F(VideoOutputTest, DetachDestroysTheTextureAndLeavesTheLentRenderer) {
    open_window(1200, 900);
    detach_window();
    EXPECT_EQ(core_video().renderer, nullptr);
    EXPECT_EQ(core_video().texture, nullptr);
    EXPECT_EQ(SDL_GetRenderer(window), renderer.get()) << "the renderer stays with its owner";
    attach_window(window, renderer.get());
    EXPECT_NE(core_video().texture, nullptr);
    EXPECT_EQ(core_video().renderer, renderer.get());
}

}  // namespace
}  // namespace zelvik::test
