// SPDX-License-Identifier: Zlib
// The video chip's register map as the CPU addresses it on the external bus, the bits of its
// control and status registers, and how machine cycles map onto scan lines: the constants
// that the interpreter, the register logic, the drawing, the sound and the frame timing
// share, each named once here.
#pragma once

#include <cstdint>

namespace zelvik {

// --- register addresses (indexes of `vdc_regs`) ---
inline constexpr uint8_t kVdcSprites = 0x00;       // sprites 0-3: Y, X, attributes, unused
inline constexpr uint8_t kVdcCharacters = 0x10;    // characters 0-11: Y, X, code, attributes
inline constexpr uint8_t kVdcQuads = 0x40;         // quads 0-3: four characters each
inline constexpr uint8_t kVdcSpriteShapes = 0x80;  // 8 bytes per sprite
inline constexpr uint8_t kVdcControl = 0xA0;
inline constexpr uint8_t kVdcStatus = 0xA1;     // read only
inline constexpr uint8_t kVdcCollision = 0xA2;  // written: selection mask; read: result
inline constexpr uint8_t kVdcColour = 0xA3;
inline constexpr uint8_t kVdcBeamY = 0xA4;
inline constexpr uint8_t kVdcBeamX = 0xA5;
inline constexpr uint8_t kVdcSoundShiftHigh = 0xA7;  // the 24-bit sound shift register
inline constexpr uint8_t kVdcSoundShiftMiddle = 0xA8;
inline constexpr uint8_t kVdcSoundShiftLow = 0xA9;
inline constexpr uint8_t kVdcSoundControl = 0xAA;
inline constexpr uint8_t kVdcHorizontalGrid = 0xC0;  // rows 0-7: bit r of 0xC0 + column
inline constexpr uint8_t kVdcGridRow8 = 0xD0;        // row 8: bit 0 of 0xD0 + column
inline constexpr uint8_t kVdcVerticalGrid = 0xE0;    // bit r of 0xE0 + column

// Bytes per object in the register map.
inline constexpr int kVdcObjectBytes = 4;
inline constexpr int kVdcQuadBytes = 16;
inline constexpr int kVdcShapeBytes = 8;

// --- control register bits ---
inline constexpr uint8_t kControlLineInterrupt = 0x01;  // with the game quirk line_interrupts
inline constexpr uint8_t kControlBeamSampling = 0x02;   // beam position follows the beam
inline constexpr uint8_t kControlSoundInterrupt = 0x04;
inline constexpr uint8_t kControlGrid = 0x08;
inline constexpr uint8_t kControlForeground = 0x20;  // with the game quirk foreground_needs_enable
inline constexpr uint8_t kControlGridDots = 0x40;
inline constexpr uint8_t kControlWideGrid = 0x80;  // vertical segments 32 bytes wide

// --- status register bits ---
inline constexpr uint8_t kStatusHorizontalBlank = 0x01;
inline constexpr uint8_t kStatusBeamSampling = 0x02;  // a copy of the control bit
inline constexpr uint8_t kStatusSoundInterrupt = 0x04;
inline constexpr uint8_t kStatusVerticalBlank = 0x08;

// --- scan lines ---
// Two cycle counts per line are in use, and both are kept on purpose:
// 21 is the period of `line_clock`, which times everything within a line: the per-line
// interrupt and event counter, the horizontal-blank status and T1, and beam X (x 12 spans
// 0..240).
inline constexpr int kCyclesPerLine = 21;
// 22 turns `frame_clock` into a beam line for the line tables, the snapping and beam Y: it
// spreads the 5493 cycles of the active display over the frame buffer's 250 lines.
inline constexpr int kCyclesPerBeamLine = 22;

// The vertical blank starts once frame_clock exceeds this value.
inline constexpr int kVblankStartClock = 5493;
// Status bit 0 is set while line_clock is below this value.
inline constexpr int kHorizontalBlankCycles = 14;
// T1 reads high once line_clock exceeds this value (or in the vertical blank).
inline constexpr int kT1HighLineClock = 16;
// Beam X advances this much per cycle of line_clock.
inline constexpr int kBeamXPerCycle = 12;
// Beam Y reads 255 once the beam line exceeds this value.
inline constexpr int kLastBeamLine = 241;

// The band line without a game's line offset: frame_clock / 20 - 5.
inline constexpr int kBandCyclesPerLine = 20;
inline constexpr int kBandLineLead = 5;

// Entries of the per-line colour and sound tables.
inline constexpr int kLineTableSize = 500;
// Lines of the snap table: a beam line l is kept at l + kSnapLineOffset.
inline constexpr int kSnapLineOffset = 50;
inline constexpr int kSnapLines = 600;

}  // namespace zelvik
