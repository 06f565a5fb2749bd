// SPDX-License-Identifier: Zlib
// The per-game compatibility table, keyed by the cartridge's CRC-32 and sorted by it.
#include "core/game_quirks.h"

#include <algorithm>
#include <array>

#include "core/machine.h"

namespace zelvik {
namespace {

using T = QuirkTiming;
constexpr int _ = -1;  // value keeps its default

// crc, timing, cycles, line_offset, snap_radius, line_interrupts, hold_interrupts,
// sound_line_clock, foreground_needs_enable, sprite_x_shift
constexpr std::array<GameQuirkRow, 68> kRows{{
    {0x020FCA15, T::kPal, 0, _, _, _, _, _, _, _},
    {0x06861A9C, T::kPal, 0, _, _, _, _, _, 1, _},
    {0x0B2DEB61, T::kPal, 0, _, _, _, _, _, _, _},
    {0x0C2E4811, T::kNone, 0, 11, _, _, _, _, _, _},
    {0x0D2D721D, T::kPal, 0, _, _, _, _, 1, _, _},
    {0x1C750349, T::kNone, 0, _, 0, _, _, _, 1, _},
    {0x202F2749, T::kNone, 0, 0, _, _, _, _, 1, _},
    {0x2391C2FB, T::kNone, 0, 11, _, _, _, _, _, _},
    {0x25057C11, T::kNone, 0, 11, _, _, _, _, _, _},
    {0x26517E77, T::kPalCycles, 6100, 12, _, _, _, _, _, _},
    {0x26B0FF5B, T::kPal, 0, _, _, _, _, _, _, _},
    {0x2DCB77F0, T::kPalCycles, 8000, _, _, _, _, _, _, _},
    {0x313547EB, T::kPal, 0, _, _, _, _, _, _, _},
    {0x3351FEDA, T::kPal, 0, _, _, _, _, _, _, _},
    {0x39989464, T::kPal, 0, _, _, _, _, _, _, _},
    {0x39E31BF0, T::kPal, 0, _, _, _, _, _, _, _},
    {0x3BFEF56B, T::kPal, 0, 1, 6, _, _, _, _, _},
    {0x40AE062D, T::kPal, 0, _, _, _, _, _, _, _},
    {0x44D1A8A5, T::kNone, 0, 11, _, _, _, _, _, _},
    {0x4A578DFE, T::kNtsc, 0, _, _, _, _, _, _, _},
    {0x50AF9D45, T::kNtsc, 0, _, _, _, _, _, _, _},
    {0x5216771A, T::kNone, 0, 1, _, _, _, 1, _, _},
    {0x551E38A2, T::kNone, 0, _, _, _, _, _, _, 1},
    {0x58FA6766, T::kPal, 0, _, _, _, _, _, _, _},
    {0x5C02BEE6, T::kNone, 0, 2, _, _, _, _, _, _},
    {0x61A350E6, T::kPalCycles, 7642, 0, _, _, _, _, _, _},
    {0x67069924, T::kNone, 0, 11, _, _, _, _, _, _},
    {0x68560DC7, T::kPal, 0, _, _, _, _, _, _, _},
    {0x6CEBAB74, T::kNone, 0, 12, _, _, _, _, _, _},
    {0x7810BAD5, T::kNone, 0, 8, _, _, _, _, _, _},
    {0x7C747245, T::kPal, 0, 1, 6, _, _, _, _, _},
    {0x81C20196, T::kCyclesOnly, 12000, _, _, _, _, _, _, _},
    {0x825976A9, T::kPalCycles, 7642, 0, _, _, _, _, _, _},
    {0x863D5E2D, T::kNtsc, 0, _, _, _, _, _, _, _},
    {0x881CEAE4, T::kPalCycles, 6100, _, 3, _, 1, _, _, _},
    {0x92D0177B, T::kPal, 0, _, _, _, _, _, _, _},
    {0x9585D511, T::kPal, 0, _, _, _, _, _, _, _},
    {0x95936B07, T::kNone, 0, _, 3, _, _, _, _, _},
    {0x9884EF36, T::kNtsc, 0, _, _, _, _, _, _, _},
    {0x9B5E9356, T::kPal, 0, 1, 6, _, _, _, _, _},
    {0x9BFC3E01, T::kNtsc, 0, _, _, _, _, _, _, _},
    {0x9C9DDDF9, T::kNone, 0, _, 3, _, _, _, _, _},
    {0x9D72D4E9, T::kPal, 0, _, _, _, _, _, _, _},
    {0x9E42E766, T::kNone, 0, _, 0, _, _, _, 1, _},
    {0xA57D84F3, T::kNone, 0, 8, 3, _, _, 1, _, _},
    {0xA57E1724, T::kNtsc, 0, 5, 12, _, _, _, _, 1},
    {0xA7344D1F, T::kPal, 0, 0, _, _, 1, _, _, _},
    {0xAD8B9AE0, T::kNone, 0, 2, _, _, _, _, _, _},
    {0xAF307559, T::kPal, 0, _, _, _, _, _, _, _},
    {0xAFB23F89, T::kNone, 0, _, _, _, _, 1, _, _},
    {0xB2F0F0B4, T::kPal, 0, _, _, _, _, _, _, _},
    {0xB2FFB353, T::kCyclesOnly, 12000, _, _, _, _, _, _, _},
    {0xB936BD78, T::kNone, 0, 12, _, _, _, _, _, _},
    {0xBB4AD548, T::kNone, 0, 11, _, _, _, _, _, _},
    {0xBE4FF48E, T::kNtsc, 0, _, 12, _, _, _, _, _},
    {0xC4134DF8, T::kPal, 0, _, _, _, _, 1, _, _},
    {0xD0BC4EE6, T::kPalCycles, 7642, 12, 3, _, _, 1, _, _},
    {0xD158EEBA, T::kPal, 0, _, _, _, _, _, _, _},
    {0xD38153F6, T::kNtsc, 0, 1, 3, 0, 1, _, _, _},
    {0xD3B09FEC, T::kNone, 0, _, _, _, _, _, _, 1},
    {0xD62814A3, T::kCyclesOnly, 12000, _, _, _, _, _, _, _},
    {0xDC30AD3D, T::kNone, 0, 10, _, _, _, _, _, _},
    {0xDF36683F, T::kPal, 0, _, _, _, _, _, _, _},
    {0xE7B26A56, T::kNone, 0, 12, _, _, _, _, _, _},
    {0xF390BFEC, T::kPalCycles, 7642, 0, _, _, _, _, _, _},
    {0xF6882734, T::kPalCycles, 8000, _, _, _, _, _, _, _},
    {0xFB83171E, T::kNtsc, 0, 1, 3, 0, 1, _, _, _},
    {0xFD179F6D, T::kNone, 0, _, 3, _, _, _, _, _},
}};

constexpr bool rows_sorted() {
    for (std::size_t i = 1; i < kRows.size(); ++i) {
        if (kRows[i - 1].crc >= kRows[i].crc) return false;
    }
    return true;
}
static_assert(rows_sorted(), "the table is searched by binary search");

void set_if(int& field, int value) {
    if (value != _) field = value;
}

}  // namespace

std::optional<GameQuirkRow> find_game_quirks(uint32_t crc) {
    auto it = std::lower_bound(kRows.begin(), kRows.end(), crc,
                               [](const GameQuirkRow& row, uint32_t c) { return row.crc < c; });
    if (it == kRows.end() || it->crc != crc) return std::nullopt;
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
            machine.frame_end_clock = row->cycles;
            break;
        case T::kCyclesOnly:
            machine.frame_end_clock = row->cycles;
            break;
    }

    GameQuirks& q = machine.quirks;
    set_if(q.line_offset, row->line_offset);
    set_if(q.snap_radius, row->snap_radius);
    set_if(q.line_interrupts, row->line_interrupts);
    set_if(q.hold_interrupts, row->hold_interrupts);
    set_if(q.sound_line_clock, row->sound_line_clock);
    set_if(q.foreground_needs_enable, row->foreground_needs_enable);
    set_if(q.sprite_x_shift, row->sprite_x_shift);
}

}  // namespace zelvik
