// SPDX-License-Identifier: Zlib
// The resets and the per-game table: what each reset sets and leaves, the timing chosen for
// every region with its log lines, and table rows not carrying over to the next game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include "core/game_quirks.h"
#include "core/machine.h"
#include "support/machine_setup.h"

namespace zelvik {
namespace {

TEST(Reset, CpuResetSetsItsFieldsAndLeavesTheRest) {
    test::clear_machine();
    Machine& m = machine;
    m.pc = 0x123;
    m.sp = 20;
    m.bank_select = 0x10;
    m.register_base = 24;
    m.p1 = m.p2 = 0;
    m.f0 = 0x20;
    m.carry = 1;
    m.aux_carry = 0x40;
    m.memory_bank = m.saved_memory_bank = 0x800;
    m.timer_running = m.counter_running = 1;
    m.ext_irq_enabled = m.timer_irq_enabled = 1;
    m.in_interrupt = 2;
    m.ext_irq_pending = m.timer_irq_pending = 1;
    m.acc = 0x5A;
    m.f1 = 1;
    m.timer_flag = 1;
    m.prescaler = 17;
    m.int_line_cycles = 3;
    reset_cpu();
    EXPECT_EQ(m.pc, 0);
    EXPECT_EQ(m.sp, 8);
    EXPECT_EQ(m.bank_select, 0);
    EXPECT_EQ(m.register_base, 0);
    EXPECT_EQ(m.p1, 0xFF);
    EXPECT_EQ(m.p2, 0xFF);
    EXPECT_EQ(m.f0 | m.carry | m.aux_carry, 0);
    EXPECT_EQ(m.memory_bank | m.saved_memory_bank, 0);
    EXPECT_EQ(m.timer_running | m.counter_running, 0);
    EXPECT_EQ(m.ext_irq_enabled | m.timer_irq_enabled | m.in_interrupt, 0);
    EXPECT_EQ(m.ext_irq_pending | m.timer_irq_pending, 0);
    EXPECT_EQ(compose_psw(m), 0x08);
    // Left as they were.
    EXPECT_EQ(m.acc, 0x5A);
    EXPECT_EQ(m.f1, 1);
    EXPECT_EQ(m.timer_flag, 1);
    EXPECT_EQ(m.prescaler, 17);
    EXPECT_EQ(m.int_line_cycles, 3);
}

TEST(Reset, MachineResetClearsStateButNotBanksPictureOrLatches) {
    test::clear_machine();
    Machine& m = machine;
    m.region = Region::kAuto;
    m.limit_speed = 0;
    m.last_line = 77;
    m.rom_bank = 3;
    m.in_vblank = 1;
    m.frame_clock = 4000;
    m.line_clock = 9;
    m.timer = 0x44;
    m.speed_percent = 50;
    m.bank_latch = 5;
    std::memset(m.vdc_regs, 1, sizeof m.vdc_regs);
    std::memset(m.ext_ram, 1, sizeof m.ext_ram);
    std::memset(m.internal_ram, 1, sizeof m.internal_ram);
    std::memset(m.colour_lines, 1, sizeof m.colour_lines);
    std::memset(m.sound_lines, 1, sizeof m.sound_lines);
    m.snap_table.set(599, 255, 1);
    std::memset(m.collision_buffer, 1, sizeof m.collision_buffer);
    std::memset(m.collision_latches, 1, sizeof m.collision_latches);
    m.quirks.snap_radius = 9;
    m.rom_banks[6][0x800] = 0x66;
    m.frame_buffer[1234] = 7;
    m.latched_x = 11;
    m.latched_y = 22;
    m.sound_irq_flag = 1;

    testing::internal::CaptureStdout();
    reset_machine();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Zelvik: Active video mode: NTSC (60 FPS)\n");
    EXPECT_EQ(m.limit_speed, 1);
    EXPECT_EQ(m.last_line, 0);
    EXPECT_EQ(m.rom_bank, 0);
    EXPECT_EQ(m.in_vblank, 0);
    EXPECT_EQ(m.frame_clock, 0);
    EXPECT_EQ(m.line_clock, 0);
    EXPECT_EQ(m.timer, 0);
    EXPECT_EQ(m.speed_percent, 100);
    EXPECT_EQ(m.bank_latch, 0);
    EXPECT_EQ(m.frame_end_clock, 5964);
    EXPECT_EQ(m.frame_rate, 60);
    EXPECT_EQ(m.quirks.snap_radius, 2);
    const auto all_zero = [](const uint8_t* p, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            if (p[i]) return false;
        }
        return true;
    };
    EXPECT_TRUE(all_zero(m.vdc_regs, sizeof m.vdc_regs));
    EXPECT_TRUE(all_zero(m.ext_ram, sizeof m.ext_ram));
    EXPECT_TRUE(all_zero(m.internal_ram, sizeof m.internal_ram));
    EXPECT_TRUE(all_zero(m.colour_lines, sizeof m.colour_lines));
    EXPECT_TRUE(all_zero(m.sound_lines, sizeof m.sound_lines));
    EXPECT_EQ(m.snap_table.count(), 0);
    EXPECT_TRUE(all_zero(m.collision_buffer, sizeof m.collision_buffer));
    EXPECT_TRUE(all_zero(m.collision_latches, sizeof m.collision_latches));
    // Untouched.
    EXPECT_EQ(m.rom_banks[6][0x800], 0x66);
    EXPECT_EQ(m.frame_buffer[1234], 7);
    EXPECT_EQ(m.latched_x, 11);
    EXPECT_EQ(m.latched_y, 22);
    EXPECT_EQ(m.sound_irq_flag, 1);
}

// Region and CRC to timing, quirks and the exact log lines of the reset.
TEST(GameQuirks, TimingAndLogLinesPerRegion) {
    const std::string ntsc = "Zelvik: Active video mode: NTSC (60 FPS)\n";
    const std::string pal = "Zelvik: Active video mode: PAL (50 FPS)\n";
    const struct {
        uint32_t crc;
        Region region;
        std::string log;
        int frame_end_clock;
        int frame_rate;
    } cases[] = {
        {0x12345678, Region::kAuto, ntsc, 5964, 60},
        {0x12345678, Region::kPal, ntsc + pal, 7259, 50},
        {0x12345678, Region::kNtsc, ntsc + ntsc, 5964, 60},
        {0x881CEAE4, Region::kAuto, ntsc + pal, 6100, 50},
        {0x881CEAE4, Region::kNtsc, ntsc + pal + ntsc, 5964, 60},
        {0x881CEAE4, Region::kPal, ntsc + pal + pal, 7259, 50},
        {0x81C20196, Region::kAuto, ntsc, 12000, 60},
        {0x81C20196, Region::kPal, ntsc + pal, 7259, 50},
        {0x020FCA15, Region::kAuto, ntsc + pal, 7259, 50},
        {0x4A578DFE, Region::kAuto, ntsc + ntsc, 5964, 60},
        {0x2DCB77F0, Region::kAuto, ntsc + pal, 8000, 50},
        {0xD0BC4EE6, Region::kAuto, ntsc + pal, 7642, 50},
        {0x0C2E4811, Region::kAuto, ntsc, 5964, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << std::hex << c.crc << " region " << std::dec << static_cast<int>(c.region));
        test::clear_machine();
        machine.rom_crc = c.crc;
        machine.region = c.region;
        testing::internal::CaptureStdout();
        reset_cpu();
        reset_machine();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.log);
        EXPECT_EQ(machine.frame_end_clock, c.frame_end_clock);
        EXPECT_EQ(machine.frame_rate, c.frame_rate);
    }
}

// AUTO runs a cartridge as its region calls for, unless the table has a timing row for it.
TEST(GameQuirks, AutoTakesTheCartridgesRegionBelowTheTablesTiming) {
    const struct {
        uint32_t crc;
        Region region;
        Region auto_region;
        int frame_rate;
    } cases[] = {
        {0x12345678, Region::kAuto, Region::kPal, 50},
        {0x12345678, Region::kAuto, Region::kNtsc, 60},
        {0x12345678, Region::kAuto, Region::kAuto, 60},
        {0x12345678, Region::kNtsc, Region::kPal, 60},   // the player's setting wins
        {0x4A578DFE, Region::kAuto, Region::kPal, 60},   // a row that sets NTSC
        {0x020FCA15, Region::kAuto, Region::kNtsc, 50},  // a row that sets PAL
        {0x81C20196, Region::kAuto, Region::kPal, 50},   // a row that sets only the cycles
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.crc << std::dec << " auto "
                                        << static_cast<int>(c.auto_region));
        test::clear_machine();
        machine.rom_crc = c.crc;
        machine.region = c.region;
        machine.auto_region = c.auto_region;
        testing::internal::CaptureStdout();
        reset_cpu();
        reset_machine();
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(machine.frame_rate, c.frame_rate);
    }
}

TEST(GameQuirks, RowValuesApplyInEveryRegion) {
    for (Region region : {Region::kAuto, Region::kNtsc, Region::kPal}) {
        test::clear_machine();
        machine.rom_crc = 0x881CEAE4;
        machine.region = region;
        reset_machine();
        EXPECT_EQ(machine.quirks.hold_interrupts, 1);
        EXPECT_EQ(machine.quirks.snap_radius, 3);
        EXPECT_EQ(machine.quirks.line_offset, kNoLineOffset);

        machine.rom_crc = 0xA57E1724;
        reset_machine();
        EXPECT_EQ(machine.quirks.line_offset, 5);
        EXPECT_EQ(machine.quirks.snap_radius, 12);
        EXPECT_EQ(machine.quirks.sprite_x_shift, 1);
        EXPECT_EQ(machine.quirks.hold_interrupts, 0) << "not carried over";

        machine.rom_crc = 0x1C750349;
        reset_machine();
        EXPECT_EQ(machine.quirks.snap_radius, 0);
        EXPECT_EQ(machine.quirks.foreground_needs_enable, 1);

        machine.rom_crc = 0xA57D84F3;
        reset_machine();
        EXPECT_EQ(machine.quirks.line_offset, 8);
        EXPECT_EQ(machine.quirks.sound_line_clock, 1);
    }
}

TEST(GameQuirks, NothingCarriesOverToTheNextGame) {
    test::clear_machine();
    machine.region = Region::kAuto;
    machine.rom_crc = 0xFB83171E;
    reset_machine();
    EXPECT_EQ(machine.quirks.line_interrupts, 0);
    EXPECT_EQ(machine.quirks.hold_interrupts, 1);
    EXPECT_EQ(machine.quirks.line_offset, 1);
    EXPECT_EQ(machine.quirks.snap_radius, 3);

    machine.rom_crc = 0x00000001;  // not in the table
    reset_machine();
    const GameQuirks defaults;
    EXPECT_EQ(machine.quirks.line_interrupts, 1);
    EXPECT_EQ(machine.quirks.hold_interrupts, 0);
    EXPECT_EQ(machine.quirks.line_offset, 0xFFFF);
    EXPECT_EQ(machine.quirks.snap_radius, 2);
    EXPECT_EQ(machine.quirks.sound_line_clock, defaults.sound_line_clock);
    EXPECT_EQ(machine.quirks.foreground_needs_enable, 0);
    EXPECT_EQ(machine.quirks.sprite_x_shift, 0);
    EXPECT_EQ(machine.frame_end_clock, 5964);
}

TEST(GameQuirks, Lookup) {
    EXPECT_FALSE(find_game_quirks(0));
    EXPECT_FALSE(find_game_quirks(0xFFFFFFFF));
    ASSERT_TRUE(find_game_quirks(0x020FCA15));  // first row
    ASSERT_TRUE(find_game_quirks(0xFD179F6D));  // last row
    EXPECT_EQ(find_game_quirks(0xD38153F6)->quirks.line_interrupts, 0);
}

// The rules of the band line, the split frame end and the bank order belong to exactly these
// games, and a reset gives them to the game whatever the region.
TEST(GameQuirks, CrcRulesAreRowsOfTheTable) {
    struct Rule {
        uint32_t crc;
        BandLineRule band_line;
        bool split_frame_end;
        bool reversed_banks;
    };
    const Rule rules[] = {
        {0xA7344D1F, {22, true, 6, 6}, true, false},
        {0xD0BC4EE6, {24, true, -6, 7}, false, false},
        {0x26517E77, {22, true, 0, -5}, false, false},
        {0xA57E1724, {20, false, -5, -3}, false, false},
        {0x3BFEF56B, {}, false, true},
    };
    const auto same_band_line = [](const BandLineRule& a, const BandLineRule& b) {
        return a.divisor == b.divisor && a.use_line_offset == b.use_line_offset &&
               a.line_adjust == b.line_adjust && a.snapped_adjust == b.snapped_adjust;
    };
    for (const Rule& rule : rules) {
        SCOPED_TRACE(testing::Message() << std::hex << rule.crc);
        test::clear_machine();
        machine.rom_crc = rule.crc;
        machine.region = Region::kNtsc;
        reset_machine();
        EXPECT_TRUE(same_band_line(machine.quirks.band_line, rule.band_line));
        EXPECT_EQ(machine.quirks.split_frame_end, rule.split_frame_end);
        EXPECT_EQ(machine.quirks.reversed_banks, rule.reversed_banks);
    }

    // No other row has any of them.
    for (const GameQuirkRow& row : game_quirk_rows()) {
        const bool listed = std::any_of(std::begin(rules), std::end(rules),
                                        [&](const Rule& rule) { return rule.crc == row.crc; });
        if (listed) continue;
        SCOPED_TRACE(testing::Message() << std::hex << row.crc);
        EXPECT_EQ(row.quirks.band_line.divisor, 0);
        EXPECT_FALSE(row.quirks.split_frame_end);
        EXPECT_FALSE(row.quirks.reversed_banks);
    }
    EXPECT_EQ(game_quirk_rows().size(), 68u);

    // A game played after one of them runs without its rules.
    test::clear_machine();
    machine.rom_crc = 0xA7344D1F;
    reset_machine();
    machine.rom_crc = 0x020FCA15;
    reset_machine();
    EXPECT_EQ(machine.quirks.band_line.divisor, 0);
    EXPECT_FALSE(machine.quirks.split_frame_end);
}

}  // namespace
}  // namespace zelvik
