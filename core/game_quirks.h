// SPDX-License-Identifier: Zlib
// Per-game adjustments chosen by the cartridge's CRC-32: timing, line formula, line snapping,
// interrupt behaviour, drawing details, the band line, the split frame end and the bank
// order. Every rule keyed by a CRC is a field of this one table; the routines read the row
// in force (`machine.quirks`), which `apply_game_quirks` sets during every machine reset.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace zelvik {

// `line_offset` value meaning "no offset": draw_band uses frame_clock / 20 - 5.
inline constexpr int kNoLineOffset = 0xFFFF;

// A second snap that replaces draw_band's line: the line frame_clock / divisor (plus
// `line_offset` when use_line_offset is set) plus line_adjust is snapped, then snapped_adjust
// is added. The first snap still records its line. A divisor of 0 means no second snap.
struct BandLineRule {
    int divisor = 0;
    bool use_line_offset = false;
    int line_adjust = 0;
    int snapped_adjust = 0;
};

// The values a game runs with. A default-made value is the behaviour of a game that is not in
// the table.
struct GameQuirks {
    int line_offset = kNoLineOffset;  // draw_band: frame_clock / 22 + line_offset
    int snap_radius = 2;              // match_line's search radius
    int line_interrupts = 1;          // per-line interrupt allowed by control bit 0
    int hold_interrupts = 0;          // requests that find the interrupt disabled are held
    int sound_line_clock = 0;         // samples follow the per-line sound register
    int foreground_needs_enable = 0;  // objects drawn only while control bit 5 is set
    int sprite_x_shift = 0;           // sprites one frame-buffer byte further right
    BandLineRule band_line;           // draw_band's second snap
    // end_frame re-seeds only the top of the line tables, end_frame_late the rest, each with
    // its own pacing.
    bool split_frame_end = false;
    bool reversed_banks = false;  // bank mode 2: P1 bit 0 = 1 selects bank 1
};

// Timing a row of the table sets.
enum class QuirkTiming : uint8_t {
    kNone,        // timing left as it is
    kPal,         // 7259 cycles, 50 fps, PAL line
    kNtsc,        // 5964 cycles, 60 fps, NTSC line
    kPalCycles,   // as kPal (line included), then frame_end_clock = frame_cycles
    kCyclesOnly,  // only frame_end_clock = frame_cycles: rate unchanged, no line
};

// One row of the table.
struct GameQuirkRow {
    uint32_t crc = 0;
    QuirkTiming timing = QuirkTiming::kNone;
    int frame_cycles = 0;  // for kPalCycles and kCyclesOnly
    GameQuirks quirks;
};

// Every row, sorted by CRC.
std::span<const GameQuirkRow> game_quirk_rows();

// The row for a CRC, if the table has one.
std::optional<GameQuirkRow> find_game_quirks(uint32_t crc);

// Applies the row of `machine.rom_crc` to `machine.quirks` and the timing (with the log lines
// of the timing it sets). A CRC that is not in the table changes nothing.
void apply_game_quirks();

}  // namespace zelvik
