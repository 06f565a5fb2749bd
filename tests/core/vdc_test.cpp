// SPDX-License-Identifier: Zlib
// VDC registers as the CPU sees them: status, collision and beam-position reads, control,
// colour, sound and quad writes, line snapping and the band line of draw_band.
#include <gtest/gtest.h>

#include "core/game_quirks.h"
#include "core/machine.h"
#include "core/vdc.h"
#include "tests/core/video_fixture.h"

namespace zelvik::test {
namespace {

using VdcTest = VideoTest;

TEST_F(VdcTest, StatusRegisterReportsBeamAndSoundAndClearsTheSoundFlag) {
    struct Case {
        int line_clock, frame_clock;
        uint8_t control;
        int sound_flag;
        uint8_t status;
    };
    const Case cases[] = {
        {13, 100, 0x00, 0, 0x01},   // inside the first 14 cycles of a line
        {14, 100, 0x02, 1, 0x06},   // sampling bit and sound interrupt
        {20, 5494, 0x00, 0, 0x08},  // vertical blank
        {0, 5493, 0xFD, 1, 0x05},   // 5493 is not yet the blank; only control bit 1 is copied
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        machine.line_clock = c.line_clock;
        machine.frame_clock = c.frame_clock;
        machine.vdc_regs[0xA0] = c.control;
        machine.sound_irq_flag = c.sound_flag;
        EXPECT_EQ(vdc_read(0xA1), c.status);
        EXPECT_EQ(machine.sound_irq_flag, 0);
    }
}

TEST_F(VdcTest, CollisionRegisterReportsWhatTheSelectedObjectsTouched) {
    struct Case {
        uint8_t mask, result;
    };
    const Case cases[] = {{0x01, 0x80}, {0x80, 0x01}, {0x81, 0x81}, {0x02, 0x00}};
    const uint8_t shape[8] = {0x01, 0, 0, 0, 0, 0, 0, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        SetUp();
        set_character(0, 17, 10, 0x00, 0x02);  // first row dots at columns 30-33 of line 16
        set_sprite(0, 16, 13, 0x08, shape);    // one dot at column 30
        paint();
        machine.collision_latches[6] = 0xFF;  // bit 0x40 belongs to no object and is never read
        vdc_write(0xA2, c.mask);
        EXPECT_EQ(vdc_read(0xA2), c.result);
        // The read cleared the latches and the buffer: a second read finds nothing.
        EXPECT_EQ(vdc_read(0xA2), 0);
        EXPECT_EQ(collision_at(16, 30), 0);
    }
}

TEST_F(VdcTest, BeamPositionIsSampledWhileControlBitOneIsSet) {
    machine.vdc_regs[0xA0] = 0x02;
    machine.frame_clock = 5500;  // 250 is above 241
    EXPECT_EQ(vdc_read(0xA4), 255);
    machine.frame_clock = 7000;  // 318: the low byte counts
    EXPECT_EQ(vdc_read(0xA4), 62);
    machine.line_clock = 20;
    EXPECT_EQ(vdc_read(0xA5), 240);

    // Clearing bit 1 freezes the position of that moment.
    machine.frame_clock = 2200;
    machine.line_clock = 5;
    vdc_write(0xA0, 0x00);
    machine.frame_clock = 3000;
    machine.line_clock = 9;
    EXPECT_EQ(vdc_read(0xA4), 100);
    EXPECT_EQ(vdc_read(0xA5), 60);
}

TEST_F(VdcTest, QuadPositionWritesReachAllFourCharacters) {
    vdc_write(0x44, 0x35);  // Y of the second character of quad 0: stored even
    for (int a : {0x40, 0x44, 0x48, 0x4C}) EXPECT_EQ(machine.vdc_regs[a], 0x34) << a;
    vdc_write(0x5D, 0x21);  // X of the fourth character of quad 1
    for (int a : {0x51, 0x55, 0x59, 0x5D}) EXPECT_EQ(machine.vdc_regs[a], 0x21) << a;
    vdc_write(0x46, 0x21);  // a code byte stays where it is written
    EXPECT_EQ(machine.vdc_regs[0x46], 0x21);
    EXPECT_EQ(machine.vdc_regs[0x42], 0x00);
}

TEST_F(VdcTest, ControlWriteDrawsTheBandAboveTheBeamWithTheOldValue) {
    machine.vdc_regs[0xC0] = 0x01;  // a horizontal segment on line 24
    machine.frame_clock = 2000;     // line 2000 / 20 - 5 = 95
    vdc_write(0xA0, 0x08);          // grid on, but the band above was drawn without it
    EXPECT_EQ(machine.last_line, 95);
    EXPECT_EQ(row(24, 20, 4), "....");
    EXPECT_EQ(machine.vdc_regs[0xA0], 0x08);

    machine.frame_clock = 3000;
    vdc_write(0xA0, 0x08);  // same value: nothing drawn
    EXPECT_EQ(machine.last_line, 95);

    machine.frame_clock = 5494;
    vdc_write(0xA0, 0x48);  // in the vertical blank: stored only
    EXPECT_EQ(machine.last_line, 95);
    EXPECT_EQ(machine.vdc_regs[0xA0], 0x48);
}

TEST_F(VdcTest, ColourWriteSnapsToTheLineOfAnEarlierFrame) {
    struct Case {
        int radius, line;
    };
    for (const Case& c : {Case{2, 102}, Case{3, 100}}) {
        SCOPED_TRACE(c.radius);
        SetUp();
        machine.quirks.snap_radius = c.radius;
        machine.p1 = 0x7F;
        machine.frame_clock = 2200;  // line 100
        vdc_write(0xA3, 0x1A);
        EXPECT_EQ(machine.colour_lines[99], kTestColourLine);
        EXPECT_EQ(machine.colour_lines[100], 0x1A);
        EXPECT_EQ(machine.colour_lines[499], 0x1A);

        // A later frame writes the same value at line 102.
        std::memset(machine.colour_lines, kTestColourLine, sizeof machine.colour_lines);
        machine.frame_clock = 2244;
        vdc_write(0xA3, 0x1A);
        EXPECT_EQ(machine.colour_lines[c.line - 1], kTestColourLine);
        EXPECT_EQ(machine.colour_lines[c.line], 0x1A);
    }
}

TEST_F(VdcTest, PortOneLuminanceChangeEntersTheColourTable) {
    machine.vdc_regs[0xA3] = 0x1A;
    machine.p1 = 0xFF;
    machine.frame_clock = 2200;
    vdc_port1_written(0xFE);  // bit 7 unchanged
    EXPECT_EQ(machine.colour_lines[100], kTestColourLine);
    vdc_port1_written(0x7F);
    EXPECT_EQ(machine.colour_lines[99], kTestColourLine);
    EXPECT_EQ(machine.colour_lines[100], 0x1A);
}

TEST_F(VdcTest, SoundControlWriteFillsTheSoundTableFromTheBeamLine) {
    machine.frame_clock = 2200;
    vdc_write(0xAA, 0x8F);
    EXPECT_EQ(machine.sound_lines[99], 0);
    EXPECT_EQ(machine.sound_lines[100], 0x8F);
    EXPECT_EQ(machine.sound_lines[499], 0x8F);
    machine.frame_clock = 11000;  // line 500: past the table, only the register changes
    vdc_write(0xAA, 0x4F);
    EXPECT_EQ(machine.sound_lines[499], 0x8F);
    EXPECT_EQ(machine.vdc_regs[0xAA], 0x4F);
}

TEST_F(VdcTest, MatchLine) {
    EXPECT_EQ(match_line(-5, 7, 0), 0);
    EXPECT_EQ(match_line(700, 7, 0), 499);
    EXPECT_EQ(match_line(100, 7, 0), 100);
    EXPECT_EQ(match_line(101, 7, 0), 100);  // within radius 2 - 1
    EXPECT_EQ(match_line(99, 7, 0), 100);
    EXPECT_EQ(match_line(102, 7, 0), 102);  // too far: recorded anew
    EXPECT_EQ(match_line(101, 7, 1), 101);  // kinds are kept apart
    EXPECT_EQ(match_line(101, 8, 0), 101);  // so are values
    machine.quirks.snap_radius = 0;
    EXPECT_EQ(match_line(103, 7, 0), 103);  // radius 0 never snaps
}

TEST_F(VdcTest, DrawBandLineFormulas) {
    struct Case {
        const char* name;
        uint32_t crc;
        int line_offset;
        int frame_clock;
        int last_line;
    };
    const Case cases[] = {
        {"default formula", 0, kNoLineOffset, 2200, 105},
        {"line offset", 0, 11, 2200, 111},
        {"0xA7344D1F", 0xA7344D1F, 0, 2200, 112},
        {"0xD0BC4EE6", 0xD0BC4EE6, 12, 2200, 104},
        // The first snap records line 112, which the second then finds.
        {"0x26517E77", 0x26517E77, 12, 2200, 107},
        {"0xA57E1724", 0xA57E1724, 5, 2200, 102},
        {"past the bottom", 0, kNoLineOffset, 5400, 250},
        {"above the top", 0, kNoLineOffset, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The game's band-line rule from its row of the table, with the offset of the case.
        if (c.crc) machine.quirks.band_line = find_game_quirks(c.crc)->quirks.band_line;
        machine.quirks.line_offset = c.line_offset;
        machine.frame_clock = c.frame_clock;
        draw_band();
        EXPECT_EQ(machine.last_line, c.last_line);
        if (c.last_line > 0) {
            EXPECT_TRUE(blank_line(c.last_line - 1));
        }
        if (c.last_line < kFrameHeight) {
            EXPECT_EQ(row(c.last_line, 0, 4), "0000");
        }
    }
}

TEST_F(VdcTest, DrawBandContinuesFromTheLastLine) {
    machine.frame_clock = 1100;  // line 50
    draw_band();
    machine.colour_lines[60] = 0x80 | (3 << 3);
    machine.colour_lines[30] = 0x80 | (3 << 3);
    machine.frame_clock = 2200;  // line 105
    draw_band();
    EXPECT_EQ(row(30, 0, 4), "....");  // not repainted
    EXPECT_EQ(row(60, 0, 4), "3333");
    EXPECT_EQ(machine.last_line, 105);
}

}  // namespace
}  // namespace zelvik::test
