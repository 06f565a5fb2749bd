// SPDX-License-Identifier: Zlib
// Shared set-up for the drawing, VDC and sound tests: a machine whose video and sound state is
// cleared, with helpers that paint a whole frame and show frame-buffer lines as text.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/draw.h"
#include "core/machine.h"

namespace zelvik::test {

// Colour register value used by the drawing tests: background 1 (dark blue), grid 2 (dark
// green), P1 bit 7 set (dark background).
inline constexpr uint8_t kTestColourLine = 0x80 | (1 << 3) | 2;
inline constexpr uint8_t kTestBackground = 1;

class VideoTest : public ::testing::Test {
  public:
    void SetUp() override {
        Machine& m = machine;
        std::memset(m.vdc_regs, 0, sizeof m.vdc_regs);
        // Quads have no position limit; Y 0xFE puts them below the frame buffer.
        for (int q = 0; q < 4; ++q) {
            for (int c = 0; c < 4; ++c) m.vdc_regs[0x40 + 16 * q + 4 * c] = 0xFE;
        }
        std::memset(m.colour_lines, kTestColourLine, sizeof m.colour_lines);
        std::memset(m.sound_lines, 0, sizeof m.sound_lines);
        m.snap_table.clear();
        std::memset(m.frame_buffer, 0, sizeof m.frame_buffer);
        std::memset(m.collision_buffer, 0, sizeof m.collision_buffer);
        std::memset(m.collision_latches, 0, sizeof m.collision_latches);
        m.quirks = GameQuirks{};
        m.frame_clock = 0;
        m.line_clock = 0;
        m.in_vblank = 0;
        m.last_line = 0;
        m.band_start = 0;
        m.band_end = kFrameBytes;
        m.latched_x = 0;
        m.latched_y = 0;
        m.sound_irq_flag = 0;
        m.rom_crc = 0;
        m.p1 = 0xFF;
        m.ext_irq_enabled = 0;
        m.in_interrupt = 0;
        m.int_line_cycles = 0;
    }

    // Paints the band [start, end) of the frame buffer.
    static void paint(int start = 0, int end = kFrameBytes) {
        machine.band_start = start;
        machine.band_end = end;
        paint_band();
    }

    // `count` bytes of frame-buffer line `line` from `column`: '.' for the test background,
    // else the colour index as a hex digit.
    static std::string row(int line, int column, int count) {
        std::string out;
        for (int i = 0; i < count; ++i) {
            const uint8_t v = machine.frame_buffer[line * kFrameWidth + column + i];
            out += v == kTestBackground ? '.' : "0123456789ABCDEF"[v & 0x0F];
        }
        return out;
    }

    // True when no byte of the line differs from the background.
    static bool blank_line(int line) { return row(line, 0, kFrameWidth) == std::string(340, '.'); }

    // `before` background bytes, `length` bytes of colour digit `c`, `after` background bytes.
    static std::string run_text(int before, int length, char c, int after) {
        std::string out(static_cast<size_t>(before), '.');
        out.append(static_cast<size_t>(length), c);
        out.append(static_cast<size_t>(after), '.');
        return out;
    }

    static uint8_t collision_at(int line, int column) {
        return machine.collision_buffer[line * kFrameWidth + column];
    }

    static void set_character(int c, uint8_t y, uint8_t x, uint8_t code, uint8_t attributes) {
        uint8_t* r = machine.vdc_regs + 0x10 + 4 * c;
        r[0] = y;
        r[1] = x;
        r[2] = code;
        r[3] = attributes;
    }

    static void set_sprite(int s, uint8_t y, uint8_t x, uint8_t attributes,
                           const uint8_t (&shape)[8]) {
        uint8_t* r = machine.vdc_regs + 4 * s;
        r[0] = y;
        r[1] = x;
        r[2] = attributes;
        std::memcpy(machine.vdc_regs + 0x80 + 8 * s, shape, 8);
    }
};

}  // namespace zelvik::test
