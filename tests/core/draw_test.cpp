// SPDX-License-Identifier: Zlib
// Band painting checked by the pixel runs it leaves in the frame buffer and the object bits it
// leaves in the collision buffer: characters, quads, sprites, the grid and the colour rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/draw.h"
#include "core/machine.h"
#include "tests/core/video_fixture.h"

namespace zelvik::test {
namespace {

using DrawTest = VideoTest;

// First and last frame-buffer line with any byte that is not background; -1 when none.
std::pair<int, int> painted_lines() {
    int first = -1;
    int last = -1;
    for (int l = 0; l < kFrameHeight; ++l) {
        if (!VideoTest::blank_line(l)) {
            if (first < 0) first = l;
            last = l;
        }
    }
    return {first, last};
}

TEST_F(DrawTest, CharacterRowsAreTwoLinesHighAndDotsTwoBytesWide) {
    // Code 0 at y 17: the index is 0 + 17 / 2 = 8, the '1' of the character set, 8 rows from
    // the even line 16, dots starting at column 2 x 10 + 4 = 24.
    set_character(0, 17, 10, 0x00, 0x02);
    paint();
    EXPECT_TRUE(blank_line(15));
    EXPECT_EQ(row(16, 24, 16), "......CCCC......");  // 0x18
    EXPECT_EQ(row(17, 24, 16), "......CCCC......");
    EXPECT_EQ(row(18, 24, 16), "....CCCCCC......");  // 0x38
    EXPECT_EQ(row(28, 24, 16), "....CCCCCCCC....");  // 0x3C
    EXPECT_EQ(row(29, 24, 16), "....CCCCCCCC....");
    EXPECT_TRUE(blank_line(30));
    EXPECT_EQ(collision_at(16, 30), kCharacterBit);
    EXPECT_EQ(collision_at(16, 29), 0);
    EXPECT_EQ(machine.collision_latches[7], kCharacterBit);
}

TEST_F(DrawTest, CharacterAttributeBitZeroReachesTheUpperHalfOfTheSet) {
    set_character(0, 16, 10, 0x00, 0x03);  // index 8 + 256: character 33, first row 0x7E
    paint();
    EXPECT_EQ(row(16, 24, 16), "..CCCCCCCCCCCC..");
}

TEST_F(DrawTest, CharacterRowCountAndPositionLimits) {
    struct Case {
        const char* name;
        uint8_t y, x, code, attributes;
        int first_line, last_line;
    };
    const Case cases[] = {
        {"eight rows", 17, 10, 0x00, 0x02, 16, 29},
        // code & 7 = 7 and (y >> 1) & 7 = 7: one row (character 47 row 6, all dots).
        {"one row", 14, 10, 0x77, 0x03, 14, 15},
        // The two add up to 6: nine rows, the last one (0x7E) on lines 18-19.
        {"nine rows", 2, 10, 0x05, 0x03, 2, 19},
        {"y 1 rejected", 1, 10, 0x00, 0x02, -1, -1},
        {"y 232 rejected", 232, 10, 0x00, 0x02, -1, -1},
        // y 231 starts at line 230: character 47 (0x178 = 256 + 5 + 115), seven rows.
        {"y 231 drawn from line 230", 231, 10, 0x05, 0x03, 230, 243},
        {"x 156 drawn", 17, 156, 0x00, 0x02, 16, 29},
        {"x 157 rejected", 17, 157, 0x00, 0x02, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        set_character(0, c.y, c.x, c.code, c.attributes);
        paint();
        EXPECT_EQ(painted_lines(), std::make_pair(c.first_line, c.last_line));
    }
}

TEST_F(DrawTest, PaintingInTwoBandsGivesTheSameFrameAsOne) {
    set_character(0, 17, 10, 0x00, 0x02);
    const uint8_t shape[8] = {0xFF, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0xFF};
    set_sprite(0, 14, 12, 0x08, shape);
    machine.vdc_regs[0xA0] = 0x08;
    machine.vdc_regs[0xC0] = 0x01;
    paint();
    const std::vector<uint8_t> whole(machine.frame_buffer, machine.frame_buffer + kFrameBytes);

    SetUp();
    set_character(0, 17, 10, 0x00, 0x02);
    set_sprite(0, 14, 12, 0x08, shape);
    machine.vdc_regs[0xA0] = 0x08;
    machine.vdc_regs[0xC0] = 0x01;
    paint(0, 20 * kFrameWidth);
    EXPECT_EQ(row(19, 24, 8), "....CCCC");                      // the band's last line is painted
    EXPECT_EQ(machine.frame_buffer[20 * kFrameWidth + 30], 0);  // the next one is untouched
    paint(20 * kFrameWidth, kFrameBytes);
    EXPECT_EQ(std::vector<uint8_t>(machine.frame_buffer, machine.frame_buffer + kFrameBytes),
              whole);
}

TEST_F(DrawTest, QuadTakesItsRowCountFromTheFourthCharacter) {
    uint8_t* q = machine.vdc_regs + 0x40;
    const uint8_t codes[4] = {0x00, 0x08, 0x10, 0x1C};  // '1', '2', '3', character 4 from row 4
    const uint8_t attributes[4] = {0x02, 0x04, 0x08, 0x0E};
    for (int s = 0; s < 4; ++s) {
        q[4 * s] = 16;
        q[4 * s + 1] = 20;
        q[4 * s + 2] = codes[s];
        q[4 * s + 3] = attributes[s];
    }
    paint();
    // Four characters 16 bytes apart from column 44; (0x24 + 1) & 7 = 5 leaves 3 rows.
    EXPECT_EQ(row(16, 44, 64),
              "......CCCC......"
              "....AAAAAAAA...."
              "..9999999999...."
              "........FFFF....");
    EXPECT_EQ(row(21, 44, 64),
              "......CCCC......"
              "........AAAA...."
              "..........9999.."
              "........FFFF....");
    EXPECT_TRUE(blank_line(22));
    EXPECT_EQ(collision_at(16, 50), kCharacterBit);
}

TEST_F(DrawTest, NormalSpriteDotsStartAtShapeBitZero) {
    const uint8_t shape[8] = {0x01, 0x80, 0, 0, 0, 0, 0, 0};
    set_sprite(2, 30, 20, 0x08, shape);
    paint();
    EXPECT_EQ(row(30, 44, 16), "CC..............");
    EXPECT_EQ(row(31, 44, 16), "CC..............");
    EXPECT_EQ(row(32, 44, 16), "..............CC");
    EXPECT_EQ(row(33, 44, 16), "..............CC");
    EXPECT_TRUE(blank_line(34));
    EXPECT_EQ(collision_at(30, 44), 0x04);
}

TEST_F(DrawTest, DoubleSizeSpriteUsesFourByFourBlocks) {
    const uint8_t shape[8] = {0x01, 0x02, 0, 0, 0, 0, 0, 0};
    set_sprite(0, 30, 20, 0x0C, shape);
    paint();
    for (int line = 30; line < 34; ++line) EXPECT_EQ(row(line, 44, 12), "CCCC........");
    for (int line = 34; line < 38; ++line) EXPECT_EQ(row(line, 44, 12), "....CCCC....");
    EXPECT_TRUE(blank_line(38));
}

TEST_F(DrawTest, SpriteRowShiftFollowsAttributeBitsZeroAndOne) {
    struct Case {
        uint8_t low_bits;
        const char* even_row;
        const char* odd_row;
    };
    const Case cases[] = {
        {0, "CC......", "CC......"},
        {1, ".CC.....", ".CC....."},
        {2, ".CC.....", "CC......"},
        {3, "CC......", ".CC....."},
    };
    const uint8_t shape[8] = {0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.low_bits));
        SetUp();
        set_sprite(0, 30, 20, static_cast<uint8_t>(0x08 | c.low_bits), shape);
        paint();
        EXPECT_EQ(row(30, 44, 8), c.even_row);
        EXPECT_EQ(row(32, 44, 8), c.odd_row);
        EXPECT_EQ(row(34, 44, 8), c.even_row);
    }
}

TEST_F(DrawTest, SpriteNearTheRightEdgeLosesItsOuterDots) {
    const uint8_t shape[8] = {0xFF, 0, 0, 0, 0, 0, 0, 0};
    set_sprite(0, 30, 165, 0x08, shape);
    paint();
    // Dots 0-2 stay (165 + p < 168); dot 3 would start at column 340, the next line's first.
    EXPECT_EQ(row(30, 334, 6), "CCCCCC");
    EXPECT_EQ(row(31, 0, 8), "........");
    EXPECT_EQ(row(32, 0, 8), "........");

    SetUp();
    set_sprite(0, 30, 165, 0x09, shape);  // every row shifted: only dots 0 and 1 remain
    paint();
    EXPECT_EQ(row(30, 334, 6), ".CCCC.");
}

TEST_F(DrawTest, SpritePositionLimits) {
    const uint8_t shape[8] = {0xFF, 0, 0, 0, 0, 0, 0, 0};
    set_sprite(0, 0, 20, 0x08, shape);
    set_sprite(1, 232, 20, 0x08, shape);
    paint();
    EXPECT_EQ(painted_lines(), std::make_pair(-1, -1));

    set_sprite(1, 231, 20, 0x08, shape);
    paint();
    EXPECT_EQ(painted_lines(), std::make_pair(231, 232));
}

TEST_F(DrawTest, SpriteZeroIsOnTopAndCollisionBitsAccumulate) {
    const uint8_t shape[8] = {0x01, 0, 0, 0, 0, 0, 0, 0};
    set_sprite(0, 30, 20, 0x08, shape);  // colour 12
    set_sprite(1, 30, 20, 0x10, shape);  // colour 10, painted first
    paint();
    EXPECT_EQ(row(30, 44, 2), "CC");
    EXPECT_EQ(collision_at(30, 44), 0x03);
    EXPECT_EQ(machine.collision_latches[1], 0x02);
    EXPECT_EQ(machine.collision_latches[0], 0x03);
}

TEST_F(DrawTest, GridDotsAndSegments) {
    machine.vdc_regs[0xA0] = 0x48;  // grid and dots
    paint();
    EXPECT_EQ(row(24, 18, 8), "..2222..");
    EXPECT_EQ(row(26, 18, 8), "..2222..");
    EXPECT_EQ(row(27, 18, 8), "........");
    EXPECT_EQ(row(216, 274, 8), "..2222..");  // row 8, column 8
    EXPECT_EQ(collision_at(24, 20), kHorizontalGridBit);

    SetUp();
    machine.vdc_regs[0xA0] = 0x08;
    machine.vdc_regs[0xC0] = 0x01;  // row 0, column 0
    machine.vdc_regs[0xC3] = 0x80;  // row 7, column 3
    machine.vdc_regs[0xD8] = 0x01;  // row 8, column 8
    machine.vdc_regs[0xE0] = 0x01;  // vertical: column 0, row 0
    machine.vdc_regs[0xE9] = 0x80;  // vertical: column 9, row 7
    paint();
    EXPECT_EQ(row(25, 18, 40), run_text(2, 36, '2', 2));
    EXPECT_EQ(row(192, 116, 36), run_text(0, 36, '2', 0));
    EXPECT_EQ(row(218, 276, 36), run_text(0, 36, '2', 0));
    EXPECT_EQ(row(219, 276, 36), run_text(36, 0, '2', 0));
    for (int line = 27; line < 48; ++line) EXPECT_EQ(row(line, 18, 8), "..2222..") << line;
    EXPECT_EQ(row(48, 18, 8), "........");
    EXPECT_EQ(row(215, 306, 8), "..2222..");
    EXPECT_EQ(collision_at(30, 20), kVerticalGridBit);
    EXPECT_EQ(collision_at(24, 40), kHorizontalGridBit);
}

TEST_F(DrawTest, WideVerticalSegmentsCoverHorizontalOnes) {
    machine.vdc_regs[0xA0] = 0x88;  // grid, wide vertical segments
    machine.vdc_regs[0xC0] = 0x01;
    machine.vdc_regs[0xE0] = 0x01;
    paint();
    EXPECT_EQ(row(30, 18, 36), run_text(2, 32, '2', 2));
    EXPECT_EQ(collision_at(24, 20), kVerticalGridBit | kHorizontalGridBit);
    EXPECT_EQ(collision_at(24, 52), kHorizontalGridBit);
    EXPECT_EQ(collision_at(30, 20), kVerticalGridBit);
    // Vertical segments come last, so only their latch saw both bits.
    EXPECT_EQ(machine.collision_latches[4], kVerticalGridBit | kHorizontalGridBit);
    EXPECT_EQ(machine.collision_latches[5], kHorizontalGridBit);
}

TEST_F(DrawTest, GridColourIsTakenPerLine) {
    machine.colour_lines[25] = 0x80 | 0x40 | (1 << 3) | 5;  // grid luminance on: colour 13
    machine.vdc_regs[0xA0] = 0x08;
    machine.vdc_regs[0xC0] = 0x01;
    paint();
    EXPECT_EQ(row(24, 20, 4), "2222");
    EXPECT_EQ(row(25, 20, 4), "DDDD");
    EXPECT_EQ(row(26, 20, 4), "2222");
}

TEST_F(DrawTest, ForegroundNeedsEnableQuirk) {
    machine.quirks.foreground_needs_enable = 1;
    set_character(0, 17, 10, 0x00, 0x02);
    machine.vdc_regs[0xA0] = 0x08;
    machine.vdc_regs[0xC0] = 0x01;
    paint();
    EXPECT_EQ(row(16, 24, 16), "................");
    EXPECT_EQ(row(24, 20, 4), "2222");

    machine.vdc_regs[0xA0] = 0x28;
    paint();
    EXPECT_EQ(row(16, 24, 16), "......CCCC......");
}

TEST(ColourRules, ObjectColourIndexes) {
    struct Case {
        uint8_t value;
        uint8_t background, grid, character, sprite;
    };
    const Case cases[] = {
        {0x00, 8, 8, 8, 8},   {0x80, 0, 0, 8, 8},   {0x3F, 15, 15, 15, 15},
        {0xBF, 7, 7, 15, 15}, {0xB7, 6, 7, 14, 11}, {0x0E, 9, 14, 15, 12},
        {0x38, 15, 8, 9, 15}, {0x10, 10, 8, 8, 10}, {0xC0, 0, 8, 8, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.value));
        EXPECT_EQ(background_colour(c.value), c.background);
        EXPECT_EQ(grid_colour(c.value), c.grid);
        EXPECT_EQ(character_colour(c.value), c.character);
        EXPECT_EQ(sprite_colour(c.value), c.sprite);
    }
}

}  // namespace
}  // namespace zelvik::test
