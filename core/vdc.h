// SPDX-License-Identifier: Zlib
// The VDC as the CPU sees it: its side of the external bus (register reads and writes), the
// colour update that a change of P1 bit 7 causes, line snapping and band drawing, and the
// 16-colour palette of the picture.
#pragma once

#include <cstdint>

namespace zelvik {

// External-bus read routed to the VDC (P1 bits 3 and 6 clear).
uint8_t vdc_read(uint8_t address);

// External-bus write routed to the VDC (P1 bit 3 clear).
void vdc_write(uint8_t address, uint8_t value);

// Colour part of an output to port 1, called before `p1` takes `value`: updates
// `colour_lines` when bit 7 changes.
void vdc_port1_written(uint8_t value);

// Snaps a line at which a register value takes effect (kind 0 control, 1 colour).
int match_line(int line, int value, int kind);

// Draws the frame buffer from `last_line` down to the line the beam has reached.
void draw_band();

// Colour index (0-15) to RGB as 0xRRGGBB.
extern const uint32_t palette[16];

}  // namespace zelvik
