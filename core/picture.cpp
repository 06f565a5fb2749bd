// SPDX-License-Identifier: Zlib
// Picture geometry, the CPU scaler and screenshots.
#include "core/picture.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define ZELVIK_PICTURE_AVX2 1
#endif

#include "core/machine.h"
#include "core/palette.h"

namespace zelvik {
namespace {

// The sixteen colours as opaque ARGB8888 pixels.
constexpr std::array<uint32_t, 16> opaque_palette() {
    std::array<uint32_t, 16> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = 0xFF000000u | palette[i];
    return out;
}
constexpr std::array<uint32_t, 16> kColours = opaque_palette();

// What a scanline leaves of a colour channel, of 256: (255 - alpha) / 255, rounded.
constexpr uint32_t kScanlineKeep = ((255 - kScanlineAlpha) * 256 + 127) / 255;

const uint8_t* visible_line(const uint8_t* frame_buffer, int y) {
    return frame_buffer + (kVisibleTop + y) * kFrameWidth + kVisibleLeft;
}

// out = (a * wa + b * wb) / 256, rounded, for every byte, with wa + wb at most 256. Written on
// 16-bit values so that the compiler can take many bytes per instruction.
void blend_bytes(const uint8_t* __restrict a, const uint8_t* __restrict b, uint16_t wa, uint16_t wb,
                 uint8_t* __restrict out, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = static_cast<uint8_t>(static_cast<uint16_t>(a[i] * wa + b[i] * wb + 128) >> 8);
    }
}

// a and b mixed, b weighing `weight` of 256, channel by channel.
uint32_t mix(uint32_t a, uint32_t b, uint32_t weight) {
    const uint32_t keep = 256 - weight;
    const uint32_t rb =
        (((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * weight) >> 8) & 0x00FF00FFu;
    const uint32_t g = (((a & 0x0000FF00u) * keep + (b & 0x0000FF00u) * weight) >> 8) & 0x0000FF00u;
    return 0xFF000000u | rb | g;
}

// The darkened colour of a scanline row, rounded as the blend of black at kScanlineAlpha is.
constexpr uint32_t darken(uint32_t c) {
    uint32_t out = 0xFF000000u;
    for (int shift : {16, 8, 0}) {
        const uint32_t channel = (c >> shift) & 0xFF;
        out |= ((channel * (255 - kScanlineAlpha) + 127) / 255) << shift;
    }
    return out;
}

// The sixteen colours of a scanline row.
constexpr std::array<uint32_t, 16> dark_palette() {
    std::array<uint32_t, 16> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = darken(kColours[i]);
    return out;
}
constexpr std::array<uint32_t, 16> kDarkColours = dark_palette();

// One channel (shift 0 blue, 8 green, 16 red) of a palette, as sixteen bytes.
constexpr std::array<uint8_t, 16> channel(const std::array<uint32_t, 16>& colours, int shift) {
    std::array<uint8_t, 16> out{};
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<uint8_t>(colours[i] >> shift);
    }
    return out;
}

#ifdef ZELVIK_PICTURE_AVX2
// The same many pixels at a time: each channel is a byte shuffle of the palette's channel by
// the colour indexes, and the channels are interleaved into pixels, 32 pixels a step. Taken
// when the processor has AVX2.
struct LineColours {
    const std::array<uint32_t, 16>& colours;
    std::array<uint8_t, 16> blue;
    std::array<uint8_t, 16> green;
    std::array<uint8_t, 16> red;
};
const LineColours kPlainLine{kColours, channel(kColours, 0), channel(kColours, 8),
                             channel(kColours, 16)};
const LineColours kDarkLine{kDarkColours, channel(kDarkColours, 0), channel(kDarkColours, 8),
                            channel(kDarkColours, 16)};

__attribute__((target("avx2"))) void colour_line_avx2(const uint8_t* line, const LineColours& c,
                                                      uint32_t* out) {
    const __m256i b_table = _mm256_broadcastsi128_si256(
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(c.blue.data())));
    const __m256i g_table = _mm256_broadcastsi128_si256(
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(c.green.data())));
    const __m256i r_table = _mm256_broadcastsi128_si256(
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(c.red.data())));
    const __m256i low = _mm256_set1_epi8(0x0F);
    const __m256i opaque = _mm256_set1_epi8(static_cast<char>(0xFF));
    int x = 0;
    for (; x + 32 <= kFrameWidth; x += 32) {
        // With the indexes' quarters in the order 0, 2, 1, 3, the 128-bit lanes of the
        // unpacks hold pixels 0-7 | 8-15 and 16-23 | 24-31, then four pixels each.
        __m256i index = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(line + x));
        index = _mm256_permute4x64_epi64(_mm256_and_si256(index, low), 0xD8);
        const __m256i b = _mm256_shuffle_epi8(b_table, index);
        const __m256i g = _mm256_shuffle_epi8(g_table, index);
        const __m256i r = _mm256_shuffle_epi8(r_table, index);
        const __m256i bg_low = _mm256_unpacklo_epi8(b, g);
        const __m256i bg_high = _mm256_unpackhi_epi8(b, g);
        const __m256i ra_low = _mm256_unpacklo_epi8(r, opaque);
        const __m256i ra_high = _mm256_unpackhi_epi8(r, opaque);
        const __m256i p0 = _mm256_unpacklo_epi16(bg_low, ra_low);    // 0-3 | 8-11
        const __m256i p1 = _mm256_unpackhi_epi16(bg_low, ra_low);    // 4-7 | 12-15
        const __m256i p2 = _mm256_unpacklo_epi16(bg_high, ra_high);  // 16-19 | 24-27
        const __m256i p3 = _mm256_unpackhi_epi16(bg_high, ra_high);  // 20-23 | 28-31
        auto* o = reinterpret_cast<__m256i*>(out + x);
        _mm256_storeu_si256(o, _mm256_permute2x128_si256(p0, p1, 0x20));
        _mm256_storeu_si256(o + 1, _mm256_permute2x128_si256(p0, p1, 0x31));
        _mm256_storeu_si256(o + 2, _mm256_permute2x128_si256(p2, p3, 0x20));
        _mm256_storeu_si256(o + 3, _mm256_permute2x128_si256(p2, p3, 0x31));
    }
    for (; x < kFrameWidth; ++x) out[x] = c.colours[line[x] & 0x0F];
}

const bool has_avx2 = __builtin_cpu_supports("avx2");
#endif

// The colours of `line` (kFrameWidth colour indexes) as pixels, plain or darkened.
void colour_frame_line(const uint8_t* line, bool dark, uint32_t* out) {
#ifdef ZELVIK_PICTURE_AVX2
    if (has_avx2) return colour_line_avx2(line, dark ? kDarkLine : kPlainLine, out);
#endif
    const std::array<uint32_t, 16>& colours = dark ? kDarkColours : kColours;
    for (int x = 0; x < kFrameWidth; ++x) out[x] = colours[line[x] & 0x0F];
}

}  // namespace

PixelRect picture_pixel_rect(PictureMode mode, int w, int h) {
    PixelRect r;
    if (mode == PictureMode::kSmooth) {
        // The 4:3 rectangle of the smaller side, in whole pixels.
        if (static_cast<int64_t>(w) * kVisibleHeight <= static_cast<int64_t>(h) * kVisibleWidth) {
            r.w = w;
            r.h = static_cast<int>((static_cast<int64_t>(w) * kVisibleHeight * 2 + kVisibleWidth) /
                                   (2 * kVisibleWidth));
        } else {
            r.h = h;
            r.w = static_cast<int>((static_cast<int64_t>(h) * kVisibleWidth * 2 + kVisibleHeight) /
                                   (2 * kVisibleHeight));
        }
    } else {
        const int scale = std::max(1, std::min(w / kVisibleWidth, h / kVisibleHeight));
        r.w = kVisibleWidth * scale;
        r.h = kVisibleHeight * scale;
    }
    r.x = (w - r.w) / 2;
    r.y = (h - r.h) / 2;
    return r;
}

bool draws_scanlines(PictureMode mode, bool scanlines_setting) {
    return scanlines_setting || mode == PictureMode::kSharpScanlines;
}

bool scanline_row(PictureMode mode, int y, int h) {
    if (mode == PictureMode::kSmooth) return y % 2 == 0;
    const int scale = std::max(1, h / kVisibleHeight);
    return y % scale >= scale - scale / 2;
}

PixelRect screenshot_size(bool scanlines) {
    const int factor = scanlines ? 2 : 1;
    return {0, 0, kVisibleWidth * factor, kVisibleHeight * factor};
}

void render_screenshot(const uint8_t* frame_buffer, bool scanlines, uint32_t* out) {
    for (int y = 0; y < kVisibleHeight; ++y) {
        const uint8_t* line = visible_line(frame_buffer, y);
        if (!scanlines) {
            for (int x = 0; x < kVisibleWidth; ++x)
                out[y * kVisibleWidth + x] = kColours[line[x] & 0x0F];
            continue;
        }
        uint32_t* bright = out + 2 * y * 2 * kVisibleWidth;
        uint32_t* dark = bright + 2 * kVisibleWidth;
        for (int x = 0; x < kVisibleWidth; ++x) {
            const uint32_t c = kColours[line[x] & 0x0F];
            bright[2 * x] = bright[2 * x + 1] = c;
            dark[2 * x] = dark[2 * x + 1] = darken(c);
        }
    }
}

static_assert(kFrameBytes == 340 * 250);

bool ConsoleFrame::update(const uint8_t* frame_buffer, bool scanlines) {
    const bool all = !valid_ || scanlines != scanlines_;
    bool changed = all;
    const int rows_per_line = scanlines ? 2 : 1;
    for (int y = 0; y < kFrameHeight; ++y) {
        const uint8_t* line = frame_buffer + y * kFrameWidth;
        uint8_t* kept = shown_.data() + y * kFrameWidth;
        if (!all && std::memcmp(line, kept, kFrameWidth) == 0) continue;
        changed = true;
        std::memcpy(kept, line, kFrameWidth);
        uint32_t* row = pixels_.data() + static_cast<std::size_t>(y) * rows_per_line * kPitchPixels;
        colour_frame_line(line, false, row);
        if (scanlines) colour_frame_line(line, true, row + kPitchPixels);
    }
    valid_ = true;
    scanlines_ = scanlines;
    return changed;
}

void PictureScaler::prepare(PictureMode mode, int w, int h) {
    if (mode == mode_ && w == width_ && h == height_) return;
    mode_ = mode;
    width_ = w;
    height_ = h;
    scale_ = std::max(1, std::min(w / kVisibleWidth, h / kVisibleHeight));
    // Linear taps with the pixel centres lined up: picture pixel x samples the console at
    // (x + 0.5) * source / size - 0.5, clamped at the edges.
    auto taps = [](std::vector<Tap>& out, int size, int source) {
        out.assign(static_cast<std::size_t>(size), Tap{});
        const int64_t twice = 2 * static_cast<int64_t>(size);
        for (int i = 0; i < size; ++i) {
            const int64_t at = (2 * static_cast<int64_t>(i) + 1) * source - size;
            Tap& t = out[static_cast<std::size_t>(i)];
            if (at <= 0) continue;
            t.first = static_cast<int>(at / twice);
            t.weight = static_cast<uint32_t>((at % twice) * 256 / twice);
            t.second = std::min(t.first + 1, source - 1);
            if (t.second == t.first) t.weight = 0;
        }
    };
    if (mode == PictureMode::kSmooth) {
        taps(columns_, w, kVisibleWidth);
        taps(rows_, h, kVisibleHeight);
    }
    wide_.assign(static_cast<std::size_t>(w) * kVisibleHeight, 0);
    wide_valid_ = false;
}

void PictureScaler::widen_line(const uint8_t* line, uint32_t* out) const {
    if (mode_ != PictureMode::kSmooth) {
        for (int x = 0; x < kVisibleWidth; ++x) {
            const uint32_t c = kColours[line[x] & 0x0F];
            for (int i = 0; i < scale_; ++i) *out++ = c;
        }
        return;
    }
    for (int x = 0; x < width_; ++x) {
        const Tap& t = columns_[static_cast<std::size_t>(x)];
        const uint8_t a = line[t.first] & 0x0F;
        const uint8_t b = line[t.second] & 0x0F;
        out[x] = a == b ? kColours[a] : mix(kColours[a], kColours[b], t.weight);
    }
}

void PictureScaler::draw(const uint8_t* frame_buffer, PictureMode mode, bool scanlines, int w,
                         int h, uint32_t* out, int pitch) {
    if (w <= 0 || h <= 0) return;
    prepare(mode, w, h);
    const std::size_t row_bytes = static_cast<std::size_t>(w) * 4;

    // Widen the console lines that changed since the last frame.
    for (int y = 0; y < kVisibleHeight; ++y) {
        const uint8_t* line = visible_line(frame_buffer, y);
        uint8_t* kept = lines_.data() + y * kVisibleWidth;
        if (wide_valid_ && std::memcmp(line, kept, kVisibleWidth) == 0) continue;
        std::memcpy(kept, line, kVisibleWidth);
        widen_line(line, wide_.data() + static_cast<std::size_t>(y) * w);
    }
    wide_valid_ = true;
    for (int y = 0; y + 1 < kVisibleHeight; ++y) {
        same_as_next_[static_cast<std::size_t>(y)] =
            std::memcmp(lines_.data() + y * kVisibleWidth, lines_.data() + (y + 1) * kVisibleWidth,
                        kVisibleWidth) == 0;
    }

    auto wide_line = [&](int y) {
        return reinterpret_cast<const uint8_t*>(wide_.data() + static_cast<std::size_t>(y) * w);
    };
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint8_t*>(out) + static_cast<std::ptrdiff_t>(y) * pitch;
        const uint16_t keep = scanlines && scanline_row(mode, y, h) ? kScanlineKeep : 256;
        int first = std::min(y / scale_, kVisibleHeight - 1);
        int second = first;
        uint32_t weight = 0;
        if (mode == PictureMode::kSmooth) {
            const Tap& t = rows_[static_cast<std::size_t>(y)];
            first = t.first;
            second = t.second;
            weight = t.weight;
            if (second != first && same_as_next_[static_cast<std::size_t>(first)]) weight = 0;
        }
        if (weight == 0 && keep == 256) {
            std::memcpy(row, wide_line(first), row_bytes);
        } else {
            blend_bytes(wide_line(first), wide_line(second),
                        static_cast<uint16_t>((256 - weight) * keep / 256),
                        static_cast<uint16_t>(weight * keep / 256), row, row_bytes);
        }
    }
}

}  // namespace zelvik
