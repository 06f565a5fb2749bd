// SPDX-License-Identifier: Zlib
// How the console picture is shown: the three picture settings, where the picture goes in a
// window for each of them, and the scaler that turns the frame buffer's colour indexes into the
// scaled picture on the CPU (for renderers that would otherwise scale pixel by pixel in
// software) and into screenshots.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace zelvik {

// Smooth: the picture fills the largest 4:3 rectangle, filtered linearly. Sharp: the largest
// whole-number scale that fits, every console pixel a square block of equal pixels. Sharp with
// scanlines: the same, the lower half of every console line darkened.
enum class PictureMode : uint8_t { kSmooth = 0, kSharp = 1, kSharpScanlines = 2 };
inline constexpr PictureMode kPictureModes[] = {PictureMode::kSmooth, PictureMode::kSharp,
                                                PictureMode::kSharpScanlines};

// The visible part of the 340 x 250 frame buffer: columns 7-326, lines 2-241.
inline constexpr int kVisibleLeft = 7;
inline constexpr int kVisibleTop = 2;
inline constexpr int kVisibleWidth = 320;
inline constexpr int kVisibleHeight = 240;

// Scanlines are black drawn over the picture at this alpha (of 255).
inline constexpr int kScanlineAlpha = 70;

// A rectangle of whole pixels.
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// Where the picture goes in a window of w x h pixels: Smooth takes the largest 4:3 rectangle,
// rounded to whole pixels and centred; the Sharp modes take 320 x 240 times the largest whole
// number that fits (at least 1), centred. The rest of the window is black.
PixelRect picture_pixel_rect(PictureMode mode, int w, int h);

// Whether scanlines are drawn: the Scanlines setting, or the Sharp + scanlines picture.
bool draws_scanlines(PictureMode mode, bool scanlines_setting);

// Whether row `y` of a picture `h` rows high is darkened by the scanlines: every other row from
// the top in Smooth; in the Sharp modes the lower half of each console line's rows.
bool scanline_row(PictureMode mode, int y, int h);

// Size of a screenshot: the 320 x 240 console pixels, or with scanlines 640 x 480, each console
// line two rows of which the second is darkened.
PixelRect screenshot_size(bool scanlines);

// Writes the screenshot of `frame_buffer` (its visible part) as opaque ARGB8888 pixels, rows of
// screenshot_size(scanlines).w pixels, into `out`, which holds w x h of them.
void render_screenshot(const uint8_t* frame_buffer, bool scanlines, uint32_t* out);

// The whole 340 x 250 frame buffer as opaque XRGB8888 pixels, kept from frame to frame: each
// console line one row of 340 pixels (rows kPitchPixels apart), or with scanlines two rows of which
// the second is darkened as in a screenshot (340 x 500). An update converts only the lines that
// changed, since most frames repeat most of the last one.
class ConsoleFrame {
  public:
    static constexpr int kMaxHeight = 2 * 250;
    // Pixels from one row to the next: the 340 of a row and room to start every row on a
    // cache line, so that no store of the conversion straddles two.
    static constexpr int kPitchPixels = 352;

    // Brings the pixels up to `frame_buffer`; returns whether any of them changed.
    bool update(const uint8_t* frame_buffer, bool scanlines);

    // The next update converts every line.
    void invalidate() { valid_ = false; }

    const uint32_t* pixels() const { return pixels_.data(); }
    int height() const { return scanlines_ ? kMaxHeight : kMaxHeight / 2; }

  private:
    std::array<uint8_t, 340 * 250> shown_{};  // the frame buffer the pixels show
    alignas(64) std::array<uint32_t, kPitchPixels * kMaxHeight> pixels_{};
    bool valid_ = false;
    bool scanlines_ = false;
};

// Scales the visible part of the frame buffer into a w x h picture of XRGB8888 pixels, as the
// picture mode and the scanlines ask. Keeps its tables and the widened console lines of the last
// frame between calls, so that a frame only widens the lines that changed; it allocates only
// when the picture's size or mode changes.
class PictureScaler {
  public:
    // `out` has h rows of `pitch` bytes, each at least w pixels.
    void draw(const uint8_t* frame_buffer, PictureMode mode, bool scanlines, int w, int h,
              uint32_t* out, int pitch);

  private:
    // One step of a linear filter: the two source positions and the weight of the second, of
    // 256.
    struct Tap {
        int first = 0;
        int second = 0;
        uint32_t weight = 0;
    };

    void prepare(PictureMode mode, int w, int h);
    void widen_line(const uint8_t* line, uint32_t* out) const;

    PictureMode mode_ = PictureMode::kSmooth;
    int width_ = 0;
    int height_ = 0;
    int scale_ = 1;               // Sharp: pixels per console pixel
    std::vector<Tap> columns_;    // Smooth: one tap per picture column
    std::vector<Tap> rows_;       // Smooth: one tap per picture row
    std::vector<uint32_t> wide_;  // the 240 console lines widened to the picture's width
    bool wide_valid_ = false;     // wide_ holds the lines of `lines_`
    std::array<uint8_t, kVisibleWidth * kVisibleHeight> lines_{};  // the lines widened last
    std::array<bool, kVisibleHeight> same_as_next_{};              // line y equals line y + 1
};

}  // namespace zelvik
