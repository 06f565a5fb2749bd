// SPDX-License-Identifier: Zlib
// Per-game adjustments chosen by the cartridge's CRC-32: timing, line formula, line snapping,
// interrupt behaviour and drawing details. `apply_game_quirks` applies the row of the loaded
// cartridge during every machine reset.
#pragma once

#include <cstdint>
#include <optional>

namespace zelvik {

// `line_offset` value meaning "no offset": draw_band uses frame_clock / 20 - 5.
inline constexpr int kNoLineOffset = 0xFFFF;

struct GameQuirks {
    int line_offset = kNoLineOffset;
    int snap_radius = 2;
    int line_interrupts = 1;
    int hold_interrupts = 0;
    int sound_line_clock = 0;
    int foreground_needs_enable = 0;
    int sprite_x_shift = 0;
};

// Timing a row of the table sets.
enum class QuirkTiming : uint8_t {
    kNone,        // timing left as it is
    kPal,         // 7259 cycles, 50 fps, PAL line
    kNtsc,        // 5964 cycles, 60 fps, NTSC line
    kPalCycles,   // as kPal (line included), then frame_end_clock = cycles
    kCyclesOnly,  // only frame_end_clock = cycles: rate unchanged, no line
};

// One row of the table; fields left at -1 keep their default.
struct GameQuirkRow {
    uint32_t crc;
    QuirkTiming timing;
    int cycles;
    int line_offset;
    int snap_radius;
    int line_interrupts;
    int hold_interrupts;
    int sound_line_clock;
    int foreground_needs_enable;
    int sprite_x_shift;
};

// The row for a CRC, if the table has one.
std::optional<GameQuirkRow> find_game_quirks(uint32_t crc);

// Applies the row of `machine.rom_crc` to `machine.quirks` and the timing (with the log lines
// of the timing it sets). A CRC that is not in the table changes nothing.
void apply_game_quirks();

}  // namespace zelvik
