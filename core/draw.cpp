// SPDX-License-Identifier: Zlib
// Band painting of the video chip's picture. Objects are painted in runs of bytes (2 or 4 for
// one dot of a character or sprite, 4, 32 or 36 for grid pieces). A run is painted only when
// its first byte lies strictly inside the band; its bytes are painted while they stay inside
// the frame buffer, so a run may reach past the band's end. Later objects overwrite the colour
// of earlier ones, while the collision bits accumulate.
#include "core/draw.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "core/charset.h"
#include "core/machine.h"
#include "core/vdc_constants.h"

namespace zelvik {
namespace {

using Bytes16 = uint8_t __attribute__((vector_size(16)));

// Sixteen bytes at `i`: the object bit into the collision bytes, the colour into the pixels;
// what the collision bytes then hold gathers in `seen`.
inline void paint_16(uint8_t* covered, uint8_t* pixels, int i, Bytes16 bits, Bytes16 fill,
                     Bytes16& seen) {
    Bytes16 v;
    std::memcpy(&v, covered + i, 16);
    v |= bits;
    std::memcpy(covered + i, &v, 16);
    std::memcpy(pixels + i, &fill, 16);
    seen |= v;
}

// The sixteen bytes of `seen` folded onto the eight of a word.
inline uint64_t fold_halves(Bytes16 seen) {
    uint64_t halves[2];
    std::memcpy(halves, &seen, 16);
    return halves[0] | halves[1];
}

// Paints `count` bytes from `offset` and returns the object bits found on them, spread over
// the bytes of a word (see fold). A constant count that is a multiple of 4 is painted sixteen,
// eight and four bytes at a time.
template <int kCount>
inline uint64_t paint_bytes(int offset, int count, uint8_t bit, uint8_t colour) {
    uint8_t* covered = machine.collision_buffer + offset;
    uint8_t* pixels = machine.frame_buffer + offset;
    if constexpr (kCount > 0 && kCount % 4 == 0) {
        const uint64_t bits = 0x0101010101010101ull * bit;
        const uint64_t fill = 0x0101010101010101ull * colour;
        uint64_t seen = 0;
        int i = 0;
        if constexpr (kCount >= 16) {
            const Bytes16 bits16 = Bytes16{} + bit;
            const Bytes16 fill16 = Bytes16{} + colour;
            Bytes16 seen16{};
            for (; i + 16 <= kCount; i += 16) paint_16(covered, pixels, i, bits16, fill16, seen16);
            seen = fold_halves(seen16);
        }
        for (; i + 8 <= kCount; i += 8) {
            uint64_t v;
            std::memcpy(&v, covered + i, 8);
            v |= bits;
            std::memcpy(covered + i, &v, 8);
            std::memcpy(pixels + i, &fill, 8);
            seen |= v;
        }
        if constexpr (kCount % 8 == 4) {
            uint32_t v;
            std::memcpy(&v, covered + i, 4);
            v |= static_cast<uint32_t>(bits);
            std::memcpy(covered + i, &v, 4);
            std::memcpy(pixels + i, &fill, 4);
            seen |= v;
        }
        return seen;
    } else {
        const int n = kCount > 0 ? kCount : count;
        uint8_t seen = 0;
        for (int i = 0; i < n; ++i) {
            const uint8_t c = static_cast<uint8_t>(covered[i] | bit);
            covered[i] = c;
            pixels[i] = colour;
            seen |= c;
        }
        return seen;
    }
}

// Paints `count` bytes from `offset`, a multiple of 4 that stays inside the frame buffer, and
// returns the object bits found on them as paint_bytes does.
inline uint64_t paint_span(int offset, int count, uint8_t bit, uint8_t colour) {
    uint8_t* covered = machine.collision_buffer + offset;
    uint8_t* pixels = machine.frame_buffer + offset;
    const Bytes16 bits16 = Bytes16{} + bit;
    const Bytes16 fill16 = Bytes16{} + colour;
    Bytes16 seen16{};
    int i = 0;
    for (; i + 16 <= count; i += 16) paint_16(covered, pixels, i, bits16, fill16, seen16);
    uint64_t seen = fold_halves(seen16);
    const uint32_t bits4 = 0x01010101u * bit;
    const uint32_t fill4 = 0x01010101u * colour;
    for (; i < count; i += 4) {
        uint32_t v;
        std::memcpy(&v, covered + i, 4);
        v |= bits4;
        std::memcpy(covered + i, &v, 4);
        std::memcpy(pixels + i, &fill4, 4);
        seen |= v;
    }
    return seen;
}

// The object bits of a word that paint_bytes returned.
inline uint8_t fold(uint64_t seen) {
    seen |= seen >> 32;
    seen |= seen >> 16;
    seen |= seen >> 8;
    return static_cast<uint8_t>(seen);
}

// A run of `length` bytes when its first byte lies strictly inside the band; returns the object
// bits found on it, for the object's latch.
uint8_t paint_run(int offset, int length, uint8_t bit, uint8_t colour) {
    const Machine& m = machine;
    if (offset <= m.band_start || offset >= m.band_end) return 0;
    const int count = std::min(length, kFrameBytes - offset);
    // The latch only gathers bits, so the run's bits are gathered first and added once. The
    // objects paint runs of these four lengths.
    uint64_t seen;
    switch (count) {
        case 2:
            seen = paint_bytes<2>(offset, count, bit, colour);
            break;
        case 4:
            seen = paint_bytes<4>(offset, count, bit, colour);
            break;
        case 32:
            seen = paint_bytes<32>(offset, count, bit, colour);
            break;
        case 36:
            seen = paint_bytes<36>(offset, count, bit, colour);
            break;
        default:
            seen = paint_bytes<0>(offset, count, bit, colour);
            break;
    }
    return fold(seen);
}

// Whether no run whose first byte lies in first..last can start inside the band, so that a
// whole row of an object can be passed over. The runs themselves still check their own start.
bool outside_band(int first, int last) {
    return last <= machine.band_start || first >= machine.band_end;
}

// The first row of an object whose runs (from its first byte to `reach` bytes further) may
// start inside the band: rows are `row_bytes` apart from `top`, and every row before this one
// ends before the band starts.
int first_row_in_band(int top, int row_bytes, int reach) {
    const int before = machine.band_start - top - reach;
    return before > 0 ? before / row_bytes : 0;
}

// Floor division and remainder for b > 0.
inline void split(int a, int b, int& quotient, int& remainder) {
    quotient = a >= 0 ? a / b : -((b - 1 - a) / b);
    remainder = a - quotient * b;
}

// The grid's lines are 24-239: row r of dots and horizontal segments covers lines 24 + 24r to
// 26 + 24r (rows 0-8), row r of vertical segments lines 24 + 24r to 47 + 24r (rows 0-7). A
// piece starts in column 20 + 32k and ends within its line.
constexpr int kGridTop = 24;
constexpr int kGridBottom = 239;
constexpr int kGridRowLines = 24;
constexpr int kGridShortLines = 3;

// The grid's pieces row by row as bit masks: bit j of horizontal[r] is the horizontal segment
// of row r in column j, bit i of vertical[r] the vertical segment (row 8 has none). Worked out
// again only when the grid's registers differ from the copy they were made from: a cache of
// what the registers say, not part of the machine.
struct GridMasks {
    static constexpr int kFirstRegister = kVdcHorizontalGrid;  // 0xC0-0xEF
    static constexpr int kRegisters = 0x30;
    uint8_t registers[kRegisters];
    bool valid = false;
    unsigned horizontal[9];
    unsigned vertical[9];
};

const GridMasks& grid_masks(const uint8_t* regs) {
    static GridMasks masks;
    static_assert(kVdcVerticalGrid + 9 < GridMasks::kFirstRegister + GridMasks::kRegisters);
    const uint8_t* grid = regs + GridMasks::kFirstRegister;
    if (masks.valid && std::memcmp(masks.registers, grid, GridMasks::kRegisters) == 0) {
        return masks;
    }
    std::memcpy(masks.registers, grid, GridMasks::kRegisters);
    masks.valid = true;
    for (int r = 0; r <= 8; ++r) {
        unsigned horizontal = 0;
        unsigned vertical = 0;
        for (int j = 0; j <= 8; ++j) {
            const bool set =
                r < 8 ? (regs[kVdcHorizontalGrid + j] >> r) & 1 : regs[kVdcGridRow8 + j] & 1;
            horizontal |= (set ? 1u : 0u) << j;
        }
        if (r < 8) {
            for (int i = 0; i <= 9; ++i) vertical |= ((regs[kVdcVerticalGrid + i] >> r) & 1u) << i;
        }
        masks.horizontal[r] = horizontal;
        masks.vertical[r] = vertical;
    }
    return masks;
}

// The pieces of one grid line, kWidth bytes each: one in column 20 + 32k for every bit k of
// `pieces` whose column lies in first_column..last_column. Returns the object bits they found.
template <int kWidth>
inline uint64_t paint_grid_line(int line, unsigned pieces, int first_column, int last_column,
                                uint8_t bit, uint8_t colour) {
    static_assert(kGridBottom * kFrameWidth + 20 + 32 * 9 + 32 <= kFrameBytes);
    // Pieces first..last lie in the columns asked for.
    const int first = first_column <= 20 ? 0 : (first_column - 20 + 31) / 32;
    const int last = last_column < 20 ? -1 : (last_column - 20) / 32;
    if (first > last) return 0;
    pieces &= ((2u << last) - 1) & ~((1u << first) - 1);
    uint64_t seen = 0;
    if constexpr (kWidth >= 32) {
        // Neighbouring pieces touch (32 bytes wide) or overlap by 4 bytes (36): each run of
        // them is one span, its bytes painted once instead of once per piece.
        while (pieces != 0) {
            const int a = std::countr_zero(pieces);
            const int n = std::countr_one(pieces >> a);
            seen |=
                paint_span(line * kFrameWidth + 20 + 32 * a, 32 * (n - 1) + kWidth, bit, colour);
            pieces &= ~(((1u << n) - 1) << a);
        }
        return seen;
    }
    for (; pieces != 0; pieces &= pieces - 1) {
        const int column = 20 + 32 * std::countr_zero(pieces);
        seen |= paint_bytes<kWidth>(line * kFrameWidth + column, kWidth, bit, colour);
    }
    return seen;
}

// The same for a double-size sprite's row: 0xFF on the four bytes of each dot.
constexpr auto kWideDotMasks = [] {
    std::array<std::array<uint8_t, 32>, 256> masks{};
    for (int dots = 0; dots < 256; ++dots) {
        for (int p = 0; p < 8; ++p) {
            if ((dots >> p) & 1) {
                for (int i = 0; i < 4; ++i) masks[dots][4 * p + i] = 0xFF;
            }
        }
    }
    return masks;
}();

// Bytes of a line under `mask` (0xFF or 0): the colour and the object bit, the other bytes kept.
// Returns the object bits now on the painted bytes.
inline Bytes16 paint_masked(uint8_t* covered, uint8_t* pixels, Bytes16 mask, uint8_t bit,
                            uint8_t colour) {
    Bytes16 c, p;
    std::memcpy(&c, covered, 16);
    std::memcpy(&p, pixels, 16);
    c |= mask & bit;
    p = (p & ~mask) | (mask & colour);
    std::memcpy(covered, &c, 16);
    std::memcpy(pixels, &p, 16);
    return c & mask;
}

inline uint8_t fold16(Bytes16 seen) {
    uint64_t halves[2];
    std::memcpy(halves, &seen, 16);
    return fold(halves[0] | halves[1]);
}

// For every 8-bit set of dots (bit p = dot p), the 16 bytes of a row line with 0xFF on the two
// bytes of each dot in it.
constexpr auto kDotMasks = [] {
    std::array<std::array<uint8_t, 16>, 256> masks{};
    for (int dots = 0; dots < 256; ++dots) {
        for (int p = 0; p < 8; ++p) {
            if ((dots >> p) & 1) masks[dots][2 * p] = masks[dots][2 * p + 1] = 0xFF;
        }
    }
    return masks;
}();

// One row of a character or a normal sprite: for every bit p of `dots`, a dot of two bytes at
// offset + 2p on each of two lines, each of those runs painted when its first byte lies
// strictly inside the band. Returns the object bits found on them, for the object's latch.
uint8_t paint_dot_row(int offset, unsigned dots, uint8_t bit, uint8_t colour) {
    Machine& m = machine;
    uint8_t seen = 0;
    if (dots == 0) return 0;
    const int second = offset + kFrameWidth;
    if (offset > m.band_start && second + 14 < m.band_end && second + 16 <= kFrameBytes) {
        // Both lines lie inside the band: as below, with the bits gathered once.
        Bytes16 mask;
        std::memcpy(&mask, kDotMasks[dots].data(), 16);
        return fold16(
            paint_masked(m.collision_buffer + offset, m.frame_buffer + offset, mask, bit, colour) |
            paint_masked(m.collision_buffer + second, m.frame_buffer + second, mask, bit, colour));
    }
    for (const int o : {offset, second}) {
        if (o > m.band_start && o + 14 < m.band_end && o + 16 <= kFrameBytes) {
            // Every dot of the line starts inside the band: all sixteen bytes at once, the
            // bytes between the dots written back as they were.
            Bytes16 mask;
            std::memcpy(&mask, kDotMasks[dots].data(), 16);
            seen |=
                fold16(paint_masked(m.collision_buffer + o, m.frame_buffer + o, mask, bit, colour));
            continue;
        }
        for (unsigned d = dots; d != 0; d &= d - 1) {
            const int run = o + 2 * std::countr_zero(d);
            if (run <= m.band_start || run >= m.band_end) continue;
            if (run + 2 <= kFrameBytes) {
                seen |= fold(paint_bytes<2>(run, 2, bit, colour));
            } else {
                seen |= fold(paint_bytes<0>(run, kFrameBytes - run, bit, colour));
            }
        }
    }
    return seen;
}

// One row of a double-size sprite: for every bit p of `dots`, a dot of four bytes at
// offset + 4p on each of four lines, each run painted when its first byte lies strictly inside
// the band. Returns the object bits found on them.
uint8_t paint_wide_dot_row(int offset, unsigned dots, uint8_t bit, uint8_t colour) {
    Machine& m = machine;
    if (dots == 0) return 0;
    uint8_t seen = 0;
    for (int line = 0; line < 4; ++line) {
        const int o = offset + line * kFrameWidth;
        if (o > m.band_start && o + 28 < m.band_end && o + 32 <= kFrameBytes) {
            Bytes16 low, high;
            std::memcpy(&low, kWideDotMasks[dots].data(), 16);
            std::memcpy(&high, kWideDotMasks[dots].data() + 16, 16);
            const Bytes16 found =
                paint_masked(m.collision_buffer + o, m.frame_buffer + o, low, bit, colour) |
                paint_masked(m.collision_buffer + o + 16, m.frame_buffer + o + 16, high, bit,
                             colour);
            seen |= fold16(found);
            continue;
        }
        for (unsigned d = dots; d != 0; d &= d - 1) {
            seen |= paint_run(o + 4 * std::countr_zero(d), 4, bit, colour);
        }
    }
    return seen;
}

// The dots of a character row: bit 7 of the character set's byte is the leftmost dot.
constexpr auto kCharacterDots = [] {
    std::array<uint8_t, 256> dots{};
    for (int bits = 0; bits < 256; ++bits) {
        for (int p = 0; p < 8; ++p)
            dots[bits] |= static_cast<uint8_t>(((bits >> (7 - p)) & 1) << p);
    }
    return dots;
}();
inline unsigned character_dots(uint8_t bits) {
    return kCharacterDots[bits];
}

// The dots 0..limit-1 of a row.
inline unsigned dots_before(int limit) {
    return limit >= 8 ? 0xFFu : limit <= 0 ? 0u : (1u << limit) - 1;
}

// One line of the frame buffer in one colour, sixteen bytes at a time. A memset of this size
// becomes `rep stos`, whose start-up costs more than the whole line takes this way.
void fill_line(uint8_t* line, uint8_t colour) {
    const Bytes16 fill = Bytes16{} + colour;
    static_assert(kFrameWidth % 4 == 0);
    int i = 0;
#pragma GCC unroll 32
    for (; i + 16 <= kFrameWidth; i += 16) std::memcpy(line + i, &fill, 16);
    const uint32_t tail = 0x01010101u * colour;
    for (; i < kFrameWidth; i += 4) std::memcpy(line + i, &tail, 4);
}

}  // namespace

uint8_t background_colour(uint8_t c) {
    return static_cast<uint8_t>(((c >> 3) & 7) + ((c & 0x80) ? 0 : 8));
}

uint8_t grid_colour(uint8_t c) {
    const bool bright = !(c & 0x80) || (c & 0x40);
    return static_cast<uint8_t>((c & 7) + (bright ? 8 : 0));
}

uint8_t character_colour(uint8_t a) {
    return static_cast<uint8_t>(8 | ((a & 0x02) ? 4 : 0) | ((a & 0x04) ? 2 : 0) |
                                ((a & 0x08) ? 1 : 0));
}

uint8_t sprite_colour(uint8_t a) {
    return static_cast<uint8_t>(8 | ((a & 0x08) ? 4 : 0) | ((a & 0x10) ? 2 : 0) |
                                ((a & 0x20) ? 1 : 0));
}

namespace {

// A band's runs start inside it and are at most 36 bytes long, so they reach at most into the
// line below its end; one more line is kept for a band that does not end on a line.
constexpr int kLinesPaintedBelowBand = 2;

// Every band painted widens the range of lines whose collision bytes may hold a bit, which
// the collision read clears and a snapshot keeps.
void note_collision_lines(Machine& m) {
    const int first = m.band_start / kFrameWidth;
    const int end = std::min(m.band_end / kFrameWidth + kLinesPaintedBelowBand, kFrameHeight);
    if (m.collision_first_line >= m.collision_end_line) {
        m.collision_first_line = first;
        m.collision_end_line = end;
        return;
    }
    m.collision_first_line = std::min(m.collision_first_line, first);
    m.collision_end_line = std::max(m.collision_end_line, end);
}

}  // namespace

void paint_band() {
    Machine& m = machine;
    note_collision_lines(m);
    const int fill_end = std::min(m.band_end / kFrameWidth, kFrameHeight);
    for (int l = m.band_start / kFrameWidth; l < fill_end; ++l) {
        fill_line(m.frame_buffer + l * kFrameWidth, background_colour(m.colour_lines[l]));
    }
    const uint8_t control = m.vdc_regs[kVdcControl];
    if (control & kControlGrid) paint_grid();
    if (m.quirks.foreground_needs_enable && !(control & kControlForeground)) return;

    // A character has at most 9 rows and a quad 8, 680 bytes each: those that end above the
    // band or start below it are passed over here, as their own first checks would.
    for (int c = 0; c < 12; ++c) {
        const uint8_t* r = m.vdc_regs + kVdcCharacters + kVdcObjectBytes * c;
        const int top = (r[0] & 0xFE) * kFrameWidth + 2 * r[1] + 4;
        if (top + 680 * 9 < m.band_start || top > m.band_end) continue;
        paint_char(r[0], r[1], r[2], r[3]);
    }
    for (int q = 0; q < 4; ++q) {
        const uint8_t* r = m.vdc_regs + kVdcQuads + kVdcQuadBytes * q;
        const int top = (r[0] & 0xFE) * kFrameWidth + 2 * r[1] + 4;
        if (top + 680 * 8 < m.band_start || top > m.band_end) continue;
        const uint8_t codes[4] = {r[2], r[6], r[10], r[14]};
        const uint8_t attributes[4] = {r[3], r[7], r[11], r[15]};
        paint_quad(r[0], r[1], codes, attributes);
    }
    paint_sprites();
}

void paint_grid() {
    Machine& m = machine;
    const uint8_t* regs = m.vdc_regs;
    const uint8_t control = regs[kVdcControl];
    const bool dots = control & kControlGridDots;
    const bool wide = control & kControlWideGrid;  // 32 bytes wide instead of 4
    // The run of line l at column c starts strictly inside the band when
    // band_start < l x 340 + c < band_end: on the band's first line after start_column, on its
    // last line up to end_column, on the lines between in every column.
    int start_line, start_column, end_line, end_column;
    split(m.band_start, kFrameWidth, start_line, start_column);
    split(m.band_end - 1, kFrameWidth, end_line, end_column);
    // Pieces of one line never reach into another, so each line is painted whole, in the
    // order of the objects: dots, horizontal segments, vertical segments.
    uint64_t seen_horizontal = 0;
    uint64_t seen_vertical = 0;
    const GridMasks& masks = grid_masks(regs);
    const int last = std::min(end_line, kGridBottom);
    for (int l = std::max(start_line, kGridTop); l <= last; ++l) {
        const int r = (l - kGridTop) / kGridRowLines;
        const unsigned horizontal = masks.horizontal[r];
        const unsigned vertical = masks.vertical[r];
        const int first_column = l == start_line ? start_column + 1 : 0;
        const int last_column = l == end_line ? end_column : kFrameWidth - 1;
        const uint8_t colour = grid_colour(m.colour_lines[l]);
        if (l - kGridTop - r * kGridRowLines < kGridShortLines) {
            if (dots) {
                seen_horizontal |= paint_grid_line<4>(l, 0x1FF, first_column, last_column,
                                                      kHorizontalGridBit, colour);
            }
            seen_horizontal |= paint_grid_line<36>(l, horizontal, first_column, last_column,
                                                   kHorizontalGridBit, colour);
        }
        if (wide) {
            seen_vertical |= paint_grid_line<32>(l, vertical, first_column, last_column,
                                                 kVerticalGridBit, colour);
        } else {
            seen_vertical |= paint_grid_line<4>(l, vertical, first_column, last_column,
                                                kVerticalGridBit, colour);
        }
    }
    m.collision_latches[std::countr_zero(kHorizontalGridBit)] |= fold(seen_horizontal);
    m.collision_latches[std::countr_zero(kVerticalGridBit)] |= fold(seen_vertical);
}

void paint_char(uint8_t y, uint8_t x, uint8_t code, uint8_t a) {
    const Machine& m = machine;
    const int top_line = y & 0xFE;
    const int top = top_line * kFrameWidth + 2 * x + 4;
    int rows = 8 - (code & 7) - ((y >> 1) & 7);
    if (rows < 3) rows += 7;
    if (top + 680 * rows < m.band_start || top > m.band_end) return;
    if (y < 2 || y > 231 || x > 156) return;

    const uint8_t colour = character_colour(a);
    const int index = code + (y >> 1) + ((a & 1) ? 256 : 0);
    const unsigned visible = dots_before(168 - x);
    uint8_t seen = 0;
    for (int k = first_row_in_band(top, 680, kFrameWidth + 15); k < rows; ++k) {
        if (top_line + k >= 240) continue;
        // The row's runs start between its first byte and 15 bytes into its second line.
        if (top + 680 * k >= m.band_end) break;
        if (outside_band(top + 680 * k, top + 680 * k + kFrameWidth + 15)) continue;
        const uint8_t bits = character_set[(index + k) & 0x1FF];
        seen |= paint_dot_row(top + 680 * k, character_dots(bits) & visible, kCharacterBit, colour);
    }
    machine.collision_latches[std::countr_zero(kCharacterBit)] |= seen;
}

void paint_quad(uint8_t y, uint8_t x, const uint8_t codes[4], const uint8_t attributes[4]) {
    const Machine& m = machine;
    const int top = (y & 0xFE) * kFrameWidth + 2 * x + 4;
    if (top > m.band_end) return;
    int index[4];
    uint8_t colour[4];
    for (int s = 0; s < 4; ++s) {
        index[s] = ((attributes[s] & 1) * 256 + codes[s] + (y >> 1)) & 0x1FF;
        colour[s] = character_colour(attributes[s]);
    }
    // The fourth character alone decides how many rows the quad has.
    const int rows = 8 - ((index[3] + 1) & 7);
    if (top + 680 * rows < m.band_start) return;
    uint8_t seen = 0;
    for (int k = first_row_in_band(top, 680, kFrameWidth + 63); k < rows; ++k) {
        const int row = top + 680 * k;
        // The row's runs start between its first byte and 63 bytes into its second line.
        if (row >= m.band_end) break;
        if (outside_band(row, row + kFrameWidth + 63)) continue;
        for (int s = 0; s < 4; ++s) {
            const uint8_t bits = character_set[(index[s] + k) & 0x1FF];
            seen |= paint_dot_row(row + 16 * s, character_dots(bits), kCharacterBit, colour[s]);
        }
    }
    machine.collision_latches[std::countr_zero(kCharacterBit)] |= seen;
}

void paint_sprites() {
    const Machine& m = machine;
    for (int s = 3; s >= 0; --s) {
        const uint8_t* r = m.vdc_regs + kVdcSprites + kVdcObjectBytes * s;
        const uint8_t y = r[0];
        const uint8_t x = r[1];
        const uint8_t a = r[2];
        const uint8_t* shape = m.vdc_regs + kVdcSpriteShapes + kVdcShapeBytes * s;
        const uint8_t bit = static_cast<uint8_t>(kSpriteBit0 << s);
        if (x >= 172 || y == 0 || y > 231) continue;

        const int top = y * kFrameWidth + 2 * x + 4 + m.quirks.sprite_x_shift;
        const bool double_size = a & 0x04;
        if (top + (double_size ? 10880 : 5440) < m.band_start || top > m.band_end) continue;
        const uint8_t colour = sprite_colour(a);
        // Row shift: even rows move one byte right when attribute bits 0 and 1 differ, odd rows
        // when bit 0 is set.
        const int even_shift = ((a & 1) != ((a >> 1) & 1)) ? 1 : 0;
        const int odd_shift = (a & 1) ? 1 : 0;

        uint8_t seen = 0;
        if (!double_size) {
            for (int r = first_row_in_band(top, 680, kFrameWidth + 15); r < 8; ++r) {
                // The row's runs start between its first byte and 15 bytes into its second line.
                if (top + 680 * r >= m.band_end) break;
                if (outside_band(top + 680 * r, top + 680 * r + kFrameWidth + 15)) continue;
                if (y + r >= 249) continue;
                const int sh = (r & 1) ? odd_shift : even_shift;
                seen |= paint_dot_row(top + 680 * r + sh, shape[r] & dots_before(168 - x - sh), bit,
                                      colour);
            }
        } else {
            for (int r = first_row_in_band(top, 1360, 3 * kFrameWidth + 29); r < 8; ++r) {
                // The row's runs start between its first byte and 29 bytes into its fourth line.
                if (top + 1360 * r >= m.band_end) break;
                if (outside_band(top + 1360 * r, top + 1360 * r + 3 * kFrameWidth + 29)) continue;
                if (y + r >= 247) continue;
                const int sh = (r & 1) ? odd_shift : even_shift;
                seen |= paint_wide_dot_row(top + 1360 * r + sh,
                                           shape[r] & dots_before(167 - x - sh), bit, colour);
            }
        }
        machine.collision_latches[s] |= seen;
    }
}

}  // namespace zelvik
