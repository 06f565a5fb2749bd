// SPDX-License-Identifier: Zlib
// One frame of sound from the shift register and the sound control register, and the single
// sound interrupt that waits for the program to read the status register.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "core/machine.h"
#include "core/noise_generator.h"
#include "core/sound.h"
#include "core/vdc.h"
#include "tests/core/video_fixture.h"

namespace zelvik::test {
namespace {

using Samples = std::array<uint8_t, kSamplesPerFrame>;

class SoundTest : public VideoTest {
  protected:
    // Shift register 0x000001 and the same control value on every line.
    static void set_sound(uint8_t control) {
        machine.vdc_regs[0xA7] = 0x00;
        machine.vdc_regs[0xA8] = 0x00;
        machine.vdc_regs[0xA9] = 0x01;
        machine.vdc_regs[0xAA] = control;
        std::memset(machine.sound_lines, control, sizeof machine.sound_lines);
    }

    static Samples frame() {
        Samples s{};
        generate_sound(s.data());
        return s;
    }

    // Indexes of the samples that are not silent.
    static std::vector<int> loud(const Samples& s) {
        std::vector<int> out;
        for (int i = 0; i < kSamplesPerFrame; ++i) {
            if (s[i]) out.push_back(i);
        }
        return out;
    }

    static std::vector<int> range(int first, int count) {
        std::vector<int> out;
        for (int i = 0; i < count; ++i) out.push_back(first + i);
        return out;
    }
};

TEST_F(SoundTest, SingleBitIsSentOnceAtFullVolume) {
    set_sound(0x8F);
    const Samples s = frame();
    EXPECT_EQ(loud(s), range(0, 44));
    EXPECT_EQ(s[0], 240);
    EXPECT_EQ(s[43], 240);
    // Each frame starts again from the register, which was not written back.
    EXPECT_EQ(machine.vdc_regs[0xA9], 0x01);
    EXPECT_EQ(frame(), s);
}

TEST_F(SoundTest, RecirculatedBitReturnsOncePerFrame) {
    set_sound(0xCF);
    const Samples s = frame();
    // 24 shifts of 44 samples are exactly one frame: the burst appears once, at the start.
    EXPECT_EQ(loud(s), range(0, 44));
}

TEST_F(SoundTest, FastShiftAndVolume) {
    set_sound(0xE3);  // on, recirculate, fast shift, volume 3
    const Samples s = frame();
    // One loud run of 11 samples every 24 x 11 = 264 samples.
    std::vector<int> expected;
    for (int burst = 0; burst < 4; ++burst) {
        for (int i = 0; i < 11; ++i) expected.push_back(burst * 264 + i);
    }
    EXPECT_EQ(loud(s), expected);
    EXPECT_EQ(s[0], 0x30);
}

TEST_F(SoundTest, SoundOffIsSilentAndRaisesNoInterrupt) {
    set_sound(0x0F);
    machine.vdc_regs[0xA0] = 0x04;
    EXPECT_TRUE(loud(frame()).empty());
    EXPECT_EQ(machine.sound_irq_flag, 0);
    EXPECT_EQ(machine.int_line_cycles, 0);
    EXPECT_EQ(machine.vdc_regs[0xA9], 0x01);
}

TEST_F(SoundTest, SoundInterruptIsRaisedOnceUntilTheStatusIsRead) {
    set_sound(0x8F);
    machine.vdc_regs[0xA0] = 0x04;
    frame();
    EXPECT_EQ(machine.sound_irq_flag, 1);
    EXPECT_EQ(machine.int_line_cycles, 5);  // one external interrupt request

    machine.int_line_cycles = 0;
    frame();
    EXPECT_EQ(machine.int_line_cycles, 0);  // no second request in a later frame

    EXPECT_EQ(vdc_read(0xA1) & 0x04, 0x04);
    frame();
    EXPECT_EQ(machine.int_line_cycles, 5);
}

TEST_F(SoundTest, PerLineRegisterWithTheLineClockQuirk) {
    set_sound(0x8F);
    // Sound switched off from line 10: the quirk follows the lines (sample i uses line i / 3),
    // without it every sample uses the value in force last.
    std::memset(machine.sound_lines + 10, 0x0F, kLineTableSize - 10);
    machine.quirks.sound_line_clock = 1;
    EXPECT_EQ(loud(frame()), range(0, 30));
    machine.quirks.sound_line_clock = 0;
    EXPECT_TRUE(loud(frame()).empty());
}

TEST_F(SoundTest, NoiseBitComesFromTheMachinesGenerator) {
    // Register 0: the output is the noise bit alone, one value per shift of 44 samples.
    set_sound(0x9F);
    machine.vdc_regs[0xA9] = 0x00;
    NoiseGenerator expected = machine.noise;
    const Samples s = frame();
    for (int i = 0; i < kSamplesPerFrame; ++i) {
        // One value for the start of the frame, then one after each shift.
        if (i % 44 == 0) {
            const uint8_t bit = expected.next() & 1;
            ASSERT_EQ(s[i], bit ? 240 : 0) << "sample " << i;
        } else {
            ASSERT_EQ(s[i], s[i - 1]) << "sample " << i;
        }
    }
    // Restoring the generator repeats the noise exactly.
    const NoiseGenerator saved = machine.noise;
    const Samples again = frame();
    machine.noise = saved;
    EXPECT_EQ(frame(), again);
}

}  // namespace
}  // namespace zelvik::test
