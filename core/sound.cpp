// SPDX-License-Identifier: Zlib
// Sound generation. Each frame shifts a copy of the 24-bit register (0xA7 high to 0xA9 low),
// so every frame starts again from what the program wrote; its bit 0, exclusive-or the noise
// bit, drives the output at the volume of the sound control register.
#include "core/sound.h"

#include <algorithm>
#include <cstring>

#include "core/cpu.h"
#include "core/machine.h"
#include "core/vdc_constants.h"

namespace zelvik {

void generate_sound(uint8_t* buffer) {
    Machine& m = machine;
    uint32_t d = (static_cast<uint32_t>(m.vdc_regs[kVdcSoundShiftHigh]) << 16) |
                 (static_cast<uint32_t>(m.vdc_regs[kVdcSoundShiftMiddle]) << 8) |
                 m.vdc_regs[kVdcSoundShiftLow];
    const uint8_t c0 = m.vdc_regs[kVdcSoundControl];
    const bool irq = m.vdc_regs[kVdcControl] & kControlSoundInterrupt;
    uint32_t noise = ((c0 & 0x90) == 0x90) ? (m.noise.next() & 1) : 0;

    // One step of the shift register at the end of a sample period: the next noise bit and
    // the sound interrupt while the sound is on.
    auto shift = [&](uint8_t e) {
        uint32_t shifted = d >> 1;
        if (e & 0x40) shifted |= (d & 1) << 23;
        if (e & 0x80) {
            noise = (c0 & 0x10) ? (m.noise.next() & 1) : 0;
            if (irq && !m.sound_irq_flag) {
                m.sound_irq_flag = 1;
                external_interrupt();
            }
        } else {
            noise = 0;
        }
        d = shifted;
    };

    if (!m.quirks.sound_line_clock) {
        // One control value for the whole frame: runs of equal samples, a period each.
        const uint8_t e = m.sound_lines[kLineTableSize - 1];
        const int period = (e & 0x20) ? 11 : 44;
        for (int i = 0; i < kSamplesPerFrame; i += period) {
            const int count = std::min(period, kSamplesPerFrame - i);
            const bool on = e & 0x80;
            const uint8_t level =
                (on && ((d & 1) ^ noise)) ? static_cast<uint8_t>((e & 0x0F) << 4) : 0;
            std::memset(buffer + i, level, static_cast<size_t>(count));
            if (count == period) shift(e);
        }
        return;
    }

    // The control value of every sample's line.
    int count = 0;
    for (int i = 0; i < kSamplesPerFrame; ++i) {
        const uint8_t e = m.sound_lines[i / 3];
        const bool on = e & 0x80;
        buffer[i] = (on && ((d & 1) ^ noise)) ? static_cast<uint8_t>((e & 0x0F) << 4) : 0;

        ++count;
        if (count < ((e & 0x20) ? 11 : 44)) continue;
        count = 0;
        shift(e);
    }
}

}  // namespace zelvik
