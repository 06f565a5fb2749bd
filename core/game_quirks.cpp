// SPDX-License-Identifier: Zlib
// The per-game compatibility table, keyed by the cartridge's CRC-32 and sorted by it.
#include "core/game_quirks.h"

#include <algorithm>
#include <iterator>

#include "core/machine.h"

namespace zelvik {
namespace {

using T = QuirkTiming;

// Each row names only what differs from the defaults; the fields it leaves out keep their
// default member initializers. GCC before 14 warns about every such row all the same.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ < 14
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
constexpr GameQuirkRow kRows[] = {
    {.crc = 0x020FCA15, .timing = T::kPal},
    {.crc = 0x06861A9C, .timing = T::kPal, .quirks = {.foreground_needs_enable = 1}},
    {.crc = 0x0B2DEB61, .timing = T::kPal},
    {.crc = 0x0C2E4811, .quirks = {.line_offset = 11}},
    {.crc = 0x0D2D721D, .timing = T::kPal, .quirks = {.sound_line_clock = 1}},
    {.crc = 0x1C750349, .quirks = {.snap_radius = 0, .foreground_needs_enable = 1}},
    {.crc = 0x202F2749, .quirks = {.line_offset = 0, .foreground_needs_enable = 1}},
    {.crc = 0x2391C2FB, .quirks = {.line_offset = 11}},
    {.crc = 0x25057C11, .quirks = {.line_offset = 11}},
    {.crc = 0x26517E77,
     .timing = T::kPalCycles,
     .frame_cycles = 6100,
     .quirks = {.line_offset = 12,
                .band_line = {.divisor = 22, .use_line_offset = true, .snapped_adjust = -5}}},
    {.crc = 0x26B0FF5B, .timing = T::kPal},
    {.crc = 0x2DCB77F0, .timing = T::kPalCycles, .frame_cycles = 8000},
    {.crc = 0x313547EB, .timing = T::kPal},
    {.crc = 0x3351FEDA, .timing = T::kPal},
    {.crc = 0x39989464, .timing = T::kPal},
    {.crc = 0x39E31BF0, .timing = T::kPal},
    {.crc = 0x3BFEF56B,
     .timing = T::kPal,
     .quirks = {.line_offset = 1, .snap_radius = 6, .reversed_banks = true}},
    {.crc = 0x40AE062D, .timing = T::kPal},
    {.crc = 0x44D1A8A5, .quirks = {.line_offset = 11}},
    {.crc = 0x4A578DFE, .timing = T::kNtsc},
    {.crc = 0x50AF9D45, .timing = T::kNtsc},
    {.crc = 0x5216771A, .quirks = {.line_offset = 1, .sound_line_clock = 1}},
    {.crc = 0x551E38A2, .quirks = {.sprite_x_shift = 1}},
    {.crc = 0x58FA6766, .timing = T::kPal},
    {.crc = 0x5C02BEE6, .quirks = {.line_offset = 2}},
    {.crc = 0x61A350E6,
     .timing = T::kPalCycles,
     .frame_cycles = 7642,
     .quirks = {.line_offset = 0}},
    {.crc = 0x67069924, .quirks = {.line_offset = 11}},
    {.crc = 0x68560DC7, .timing = T::kPal},
    {.crc = 0x6CEBAB74, .quirks = {.line_offset = 12}},
    {.crc = 0x7810BAD5, .quirks = {.line_offset = 8}},
    {.crc = 0x7C747245, .timing = T::kPal, .quirks = {.line_offset = 1, .snap_radius = 6}},
    {.crc = 0x81C20196, .timing = T::kCyclesOnly, .frame_cycles = 12000},
    {.crc = 0x825976A9,
     .timing = T::kPalCycles,
     .frame_cycles = 7642,
     .quirks = {.line_offset = 0}},
    {.crc = 0x863D5E2D, .timing = T::kNtsc},
    {.crc = 0x881CEAE4,
     .timing = T::kPalCycles,
     .frame_cycles = 6100,
     .quirks = {.snap_radius = 3, .hold_interrupts = 1}},
    {.crc = 0x92D0177B, .timing = T::kPal},
    {.crc = 0x9585D511, .timing = T::kPal},
    {.crc = 0x95936B07, .quirks = {.snap_radius = 3}},
    {.crc = 0x9884EF36, .timing = T::kNtsc},
    {.crc = 0x9B5E9356, .timing = T::kPal, .quirks = {.line_offset = 1, .snap_radius = 6}},
    {.crc = 0x9BFC3E01, .timing = T::kNtsc},
    {.crc = 0x9C9DDDF9, .quirks = {.snap_radius = 3}},
    {.crc = 0x9D72D4E9, .timing = T::kPal},
    {.crc = 0x9E42E766, .quirks = {.snap_radius = 0, .foreground_needs_enable = 1}},
    {.crc = 0xA57D84F3, .quirks = {.line_offset = 8, .snap_radius = 3, .sound_line_clock = 1}},
    {.crc = 0xA57E1724,
     .timing = T::kNtsc,
     .quirks = {.line_offset = 5,
                .snap_radius = 12,
                .sprite_x_shift = 1,
                .band_line = {.divisor = 20, .line_adjust = -5, .snapped_adjust = -3}}},
    {.crc = 0xA7344D1F,
     .timing = T::kPal,
     .quirks = {.line_offset = 0,
                .hold_interrupts = 1,
                .band_line =
                    {.divisor = 22, .use_line_offset = true, .line_adjust = 6, .snapped_adjust = 6},
                .split_frame_end = true}},
    {.crc = 0xAD8B9AE0, .quirks = {.line_offset = 2}},
    {.crc = 0xAF307559, .timing = T::kPal},
    {.crc = 0xAFB23F89, .quirks = {.sound_line_clock = 1}},
    {.crc = 0xB2F0F0B4, .timing = T::kPal},
    {.crc = 0xB2FFB353, .timing = T::kCyclesOnly, .frame_cycles = 12000},
    {.crc = 0xB936BD78, .quirks = {.line_offset = 12}},
    {.crc = 0xBB4AD548, .quirks = {.line_offset = 11}},
    {.crc = 0xBE4FF48E, .timing = T::kNtsc, .quirks = {.snap_radius = 12}},
    {.crc = 0xC4134DF8, .timing = T::kPal, .quirks = {.sound_line_clock = 1}},
    {.crc = 0xD0BC4EE6,
     .timing = T::kPalCycles,
     .frame_cycles = 7642,
     .quirks = {.line_offset = 12,
                .snap_radius = 3,
                .sound_line_clock = 1,
                .band_line = {.divisor = 24,
                              .use_line_offset = true,
                              .line_adjust = -6,
                              .snapped_adjust = 7}}},
    {.crc = 0xD158EEBA, .timing = T::kPal},
    {.crc = 0xD38153F6,
     .timing = T::kNtsc,
     .quirks = {.line_offset = 1, .snap_radius = 3, .line_interrupts = 0, .hold_interrupts = 1}},
    {.crc = 0xD3B09FEC, .quirks = {.sprite_x_shift = 1}},
    {.crc = 0xD62814A3, .timing = T::kCyclesOnly, .frame_cycles = 12000},
    {.crc = 0xDC30AD3D, .quirks = {.line_offset = 10}},
    {.crc = 0xDF36683F, .timing = T::kPal},
    {.crc = 0xE7B26A56, .quirks = {.line_offset = 12}},
    {.crc = 0xF390BFEC,
     .timing = T::kPalCycles,
     .frame_cycles = 7642,
     .quirks = {.line_offset = 0}},
    {.crc = 0xF6882734, .timing = T::kPalCycles, .frame_cycles = 8000},
    {.crc = 0xFB83171E,
     .timing = T::kNtsc,
     .quirks = {.line_offset = 1, .snap_radius = 3, .line_interrupts = 0, .hold_interrupts = 1}},
    {.crc = 0xFD179F6D, .quirks = {.snap_radius = 3}},
};
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ < 14
#pragma GCC diagnostic pop
#endif

constexpr bool rows_sorted() {
    for (std::size_t i = 1; i < std::size(kRows); ++i) {
        if (kRows[i - 1].crc >= kRows[i].crc) return false;
    }
    return true;
}
static_assert(rows_sorted(), "the table is searched by binary search");

}  // namespace

std::span<const GameQuirkRow> game_quirk_rows() {
    return kRows;
}

std::optional<GameQuirkRow> find_game_quirks(uint32_t crc) {
    const auto* it =
        std::lower_bound(std::begin(kRows), std::end(kRows), crc,
                         [](const GameQuirkRow& row, uint32_t c) { return row.crc < c; });
    if (it == std::end(kRows) || it->crc != crc) return std::nullopt;
    return *it;
}

void apply_game_quirks() {
    std::optional<GameQuirkRow> row = find_game_quirks(machine.rom_crc);
    if (!row) return;

    switch (row->timing) {
        case T::kNone:
            break;
        case T::kPal:
            set_pal_timing();
            break;
        case T::kNtsc:
            set_ntsc_timing();
            break;
        case T::kPalCycles:
            set_pal_timing();
            machine.frame_end_clock = row->frame_cycles;
            break;
        case T::kCyclesOnly:
            machine.frame_end_clock = row->frame_cycles;
            break;
    }
    machine.quirks = row->quirks;
}

}  // namespace zelvik
