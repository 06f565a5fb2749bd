// SPDX-License-Identifier: Zlib
// The video display controller as the CPU sees it: register reads and writes on the external
// bus, the status, collision and beam-position registers, the per-line colour and sound
// tables, the line snapping that keeps split lines steady, and band drawing. The palette of
// the picture comes with it (core/palette.h).
#pragma once

#include <cstdint>

#include "core/palette.h"

namespace zelvik {

// VDC side of a MOVX read (P1 bits 3 and 6 clear).
uint8_t vdc_read(uint8_t address);
// VDC side of a MOVX write (P1 bit 3 clear).
void vdc_write(uint8_t address, uint8_t value);
// Colour part of a port 1 write: a change of bit 7 (background luminance) enters the colour
// table from the current line on. Called before `p1` takes the new value.
void vdc_port1_written(uint8_t value);

// Snaps a register change to the line where the same value took effect before, within the
// game's snap radius, or records this line for it. Kind 0 = control, 1 = colour.
int match_line(int line, int value, int kind);

// Draws the frame buffer from the last drawn line down to the line the beam has reached.
void draw_band();

}  // namespace zelvik
