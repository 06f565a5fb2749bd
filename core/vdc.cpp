// SPDX-License-Identifier: Zlib
// VDC registers, per-line tables, line snapping, band drawing and the collision register.
#include "core/vdc.h"

#include <algorithm>
#include <cstring>

#include "core/draw.h"
#include "core/machine.h"
#include "core/vdc_constants.h"

namespace zelvik {
namespace {

// The beam line of frame_clock, rounded as the colour writes (+0.5) and port 1 (+0.1) do.
int rounded_beam_line(double rounding) {
    return static_cast<int>(machine.frame_clock / static_cast<double>(kCyclesPerBeamLine) +
                            rounding);
}

uint8_t beam_y() {
    const int v = (machine.frame_clock / kCyclesPerBeamLine) & 0xFF;
    return static_cast<uint8_t>(v > kLastBeamLine ? 255 : v);
}

uint8_t beam_x() {
    return static_cast<uint8_t>((machine.line_clock * kBeamXPerCycle) & 0xFF);
}

void fill_from(uint8_t* table, int line, uint8_t value) {
    if (line >= 0 && line < kLineTableSize) std::memset(table + line, value, kLineTableSize - line);
}

uint8_t read_collisions() {
    Machine& m = machine;
    const uint8_t mask = m.vdc_regs[kVdcCollision];
    uint8_t result = 0;
    for (int bit = 0; bit < 8; ++bit) {
        const uint8_t mbit = static_cast<uint8_t>(1 << bit);
        if (!(mask & mbit)) continue;
        for (int latch = 0; latch < 8; ++latch) {
            if (latch == 6) continue;  // 0x40 has no object
            const uint8_t l = m.collision_latches[latch];
            if (l & mbit) result |= static_cast<uint8_t>(l & ~mbit);
        }
    }
    // Only the lines painted since the last read can hold a bit.
    if (m.collision_first_line < m.collision_end_line) {
        std::memset(
            m.collision_buffer + m.collision_first_line * kFrameWidth, 0,
            static_cast<std::size_t>(m.collision_end_line - m.collision_first_line) * kFrameWidth);
    }
    m.collision_first_line = 0;
    m.collision_end_line = 0;
    std::memset(m.collision_latches, 0, sizeof m.collision_latches);
    return result;
}

}  // namespace

uint8_t vdc_read(uint8_t address) {
    Machine& m = machine;
    const uint8_t control = m.vdc_regs[kVdcControl];
    switch (address) {
        case kVdcStatus: {
            uint8_t status = 0;
            if (m.line_clock < kHorizontalBlankCycles) status |= kStatusHorizontalBlank;
            status |= control & kStatusBeamSampling;
            if (m.sound_irq_flag) status |= kStatusSoundInterrupt;
            if (m.frame_clock > kVblankStartClock) status |= kStatusVerticalBlank;
            m.sound_irq_flag = 0;
            return status;
        }
        case kVdcCollision:
            return read_collisions();
        case kVdcBeamY:
            if (control & kControlBeamSampling) m.latched_y = beam_y();
            return m.latched_y;
        case kVdcBeamX:
            if (control & kControlBeamSampling) m.latched_x = beam_x();
            return m.latched_x;
        default:
            return m.vdc_regs[address];
    }
}

void vdc_write(uint8_t address, uint8_t value) {
    Machine& m = machine;
    switch (address) {
        case kVdcControl: {
            const uint8_t old = m.vdc_regs[kVdcControl];
            if ((old & kControlBeamSampling) && !(value & kControlBeamSampling)) {
                m.latched_y = beam_y();
                m.latched_x = beam_x();
            }
            // The band above the beam is still drawn with the old control value.
            if (m.frame_clock <= kVblankStartClock && value != old) draw_band();
            m.vdc_regs[kVdcControl] = value;
            return;
        }
        case kVdcColour: {
            const int line = match_line(rounded_beam_line(0.5), value, 1);
            fill_from(m.colour_lines, line, static_cast<uint8_t>((value & 0x7F) | (m.p1 & 0x80)));
            m.vdc_regs[kVdcColour] = value;
            return;
        }
        case kVdcSoundControl:
            fill_from(m.sound_lines, m.frame_clock / kCyclesPerBeamLine, value);
            m.vdc_regs[kVdcSoundControl] = value;
            return;
        default:
            break;
    }
    if (address >= kVdcQuads && address < kVdcSpriteShapes && !(address & 0x02)) {
        // Y or X of a quad character: all four characters of the quad take the same position,
        // and Y is always even.
        const uint8_t stored = (address & 0x01) ? value : static_cast<uint8_t>(value & 0xFE);
        const int base = address & 0x71;
        for (int c = 0; c < 4; ++c) m.vdc_regs[base + kVdcObjectBytes * c] = stored;
        return;
    }
    m.vdc_regs[address] = value;
}

void vdc_port1_written(uint8_t value) {
    Machine& m = machine;
    if (((value ^ m.p1) & 0x80) == 0) return;
    const uint8_t colour = m.vdc_regs[kVdcColour];
    const int line = match_line(rounded_beam_line(0.1), colour, 1);
    fill_from(m.colour_lines, line, static_cast<uint8_t>((colour & 0x7F) | (value & 0x80)));
}

int match_line(int line, int value, int kind) {
    Machine& m = machine;
    const int p = std::clamp(line, 0, kLineTableSize - 1);
    const int k = std::min(kind, 1);
    const int v = value & 0xFF;
    for (int i = 0; i < m.quirks.snap_radius; ++i) {
        const int below = p - i + kSnapLineOffset;
        if (below >= 0 && below < kSnapLines && m.snap_table.test(below, v, k)) return p - i;
        const int above = p + i + kSnapLineOffset;
        if (above < kSnapLines && m.snap_table.test(above, v, k)) return p + i;
    }
    m.snap_table.set(p + kSnapLineOffset, v, k);
    return p;
}

void draw_band() {
    Machine& m = machine;
    const uint8_t control = m.vdc_regs[kVdcControl];
    const int offset = m.quirks.line_offset;
    const int line = offset == kNoLineOffset ? m.frame_clock / kBandCyclesPerLine - kBandLineLead
                                             : m.frame_clock / kCyclesPerBeamLine + offset;
    int i = match_line(line, control, 0);
    const BandLineRule& rule = m.quirks.band_line;
    if (rule.divisor != 0) {
        const int base = m.frame_clock / rule.divisor + (rule.use_line_offset ? offset : 0);
        i = match_line(base + rule.line_adjust, control, 0) + rule.snapped_adjust;
    }
    i = std::max(i, 0);
    m.band_start = std::max(m.last_line * kFrameWidth, 0);
    m.band_end = i > kFrameHeight ? kFrameBytes : i * kFrameWidth;
    if (m.band_start < m.band_end) {
        paint_band();
    }
    m.last_line = std::min(i, kFrameHeight);
}

}  // namespace zelvik
