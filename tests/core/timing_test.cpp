// SPDX-License-Identifier: Zlib
// Frame timing: vertical-blank start, frame end with its overshoot, short frames, the audio
// feed threshold, re-seeding of the per-line tables, yields and pacing.
#include <gtest/gtest.h>

#include <vector>

#include "core/cpu.h"
#include "core/game_quirks.h"
#include "core/machine.h"
#include "core/timing.h"
#include "support/machine_setup.h"

namespace zelvik {
namespace {

// A loop of 2-cycle jumps: every instruction ends on an even cycle.
const char* const kJumpLoop = "loop: jmp loop\n";
// A loop of NOPs and a jump (1, 1, 2 cycles): frames end on varying overshoots.
const char* const kMixedLoop = "loop: nop\n nop\n jmp loop\n";

class TimingTest : public testing::Test {
  protected:
    void SetUp() override {
        frame_pacing = Pacing{};
        late_frame_pacing = Pacing{};
    }
    test::ScopedHost scoped;
    NullHost& host = scoped.host;
};

TEST_F(TimingTest, VerticalBlankStartsAbove5493AndFrameEndsAbove5964) {
    test::boot_program(kMixedLoop);
    // Up to the vertical blank: no host event poll yet.
    while (machine.frame_clock <= 5493) {
        EXPECT_EQ(host.polls, 0);
        run_instructions(1);
    }
    EXPECT_EQ(host.polls, 1);
    EXPECT_EQ(machine.in_vblank, 1);
    EXPECT_EQ(machine.int_line_cycles, 5) << "VBL interrupt requested";
    while (host.frames_presented == 0) {
        ASSERT_LE(machine.frame_clock, 5964);
        run_instructions(1);
    }
    EXPECT_EQ(machine.in_vblank, 0);
    EXPECT_EQ(machine.last_line, 0);
    EXPECT_GE(machine.frame_clock, 1);
    EXPECT_LE(machine.frame_clock, 2);
}

TEST_F(TimingTest, OvershootCarriesIntoTheNextFrame) {
    test::boot_program(kMixedLoop);
    const uint64_t start = executed_cycles();
    for (int frame = 1; frame <= 100; ++frame) {
        run_frame();
        ASSERT_GE(machine.frame_clock, 1);
        ASSERT_LE(machine.frame_clock, 2);
        // Frames average exactly 5964 cycles: nothing is lost or added at the frame ends.
        ASSERT_EQ(executed_cycles() - start, 5964u * frame + machine.frame_clock);
    }
    EXPECT_EQ(host.polls, 100);
    EXPECT_EQ(host.frames_presented, 100);

    test::boot_program(kJumpLoop);
    machine.region = Region::kPal;
    set_pal_timing();
    run_frame();
    EXPECT_EQ(machine.frame_clock, 7260 - 7259);
}

TEST_F(TimingTest, FrameShorterThanTheVerticalBlankEndsAtItsStart) {
    test::boot_program(kJumpLoop);
    machine.frame_end_clock = 3000;
    run_frame();
    EXPECT_EQ(host.polls, 1);
    EXPECT_EQ(host.frames_presented, 1);
    EXPECT_EQ(machine.int_line_cycles, 5) << "ended right after the VBL request";
    EXPECT_EQ(machine.frame_clock, 5494 - 3000);
    EXPECT_EQ(machine.in_vblank, 0);
    // The next frame again runs to the vertical-blank start: 3000 cycles later.
    run_frame();
    EXPECT_EQ(machine.frame_clock, 5494 - 3000);
    EXPECT_EQ(host.polls, 2);
}

TEST_F(TimingTest, VblankInterruptIsTakenWhenEnabled) {
    test::boot_program(R"(
        jmp start
        .org 3
        inc r7
        retr
        start: en i
        loop: jmp loop
    )");
    for (int i = 0; i < 3; ++i) run_frame();
    EXPECT_EQ(machine.internal_ram[7], 3);
}

TEST_F(TimingTest, SoundIsFedOnlyWhenTheQueueIsShort) {
    const struct {
        bool stream;
        int sound_enabled;
        int queued;
        int appends;
    } cases[] = {
        {true, 1, 0, 1},  {true, 1, 4224, 1}, {true, 1, 4225, 0},
        {true, 1, -1, 0}, {true, 0, 0, 0},    {false, 1, 0, 0},
    };
    for (const auto& c : cases) {
        test::boot_program(kJumpLoop);
        machine.sound_enabled = c.sound_enabled;
        host.audio_stream = c.stream;
        host.queued_bytes = c.queued;
        host.audio_appends = 0;
        host.audio.clear();
        run_frame();
        EXPECT_EQ(host.audio_appends, c.appends) << "queued " << c.queued;
        EXPECT_EQ(host.audio.size(), c.appends * 1056u);
    }
}

TEST_F(TimingTest, FrameEndReseedsTheLineTables) {
    test::boot_program(kJumpLoop);
    machine.vdc_regs[0xA3] = 0xC5;
    machine.vdc_regs[0xAA] = 0x9F;
    machine.p1 = 0x7F;
    run_frame();
    for (int l = 0; l < 500; ++l) {
        ASSERT_EQ(machine.colour_lines[l], 0x45) << l;
        ASSERT_EQ(machine.sound_lines[l], 0x9F) << l;
    }
}

TEST_F(TimingTest, LateFrameEndCartridgeSplitsTheReseed) {
    test::boot_program(kJumpLoop);
    machine.quirks.split_frame_end = true;
    machine.vdc_regs[0xA3] = 0x11;
    machine.vdc_regs[0xAA] = 0x22;
    machine.p1 = 0x80;
    run_frame();
    for (int l = 0; l < 500; ++l) {
        const bool untouched = l >= 140 && l < 150;
        ASSERT_EQ(machine.colour_lines[l], untouched ? 0 : 0x91) << l;
        ASSERT_EQ(machine.sound_lines[l], untouched ? 0 : 0x22) << l;
    }
    EXPECT_EQ(machine.in_vblank, 0);
    // Both routines yield: two zero delays per frame.
    EXPECT_EQ(host.delay_calls, 2);
}

TEST_F(TimingTest, OneShortSleepEveryFifteenFrames) {
    test::boot_program(kJumpLoop);
    for (int i = 0; i < 30; ++i) run_frame();
    EXPECT_EQ(host.delay_calls, 30 + 2);  // a yield per frame, a 1 ms sleep every 15th
    EXPECT_EQ(host.sleeps, 2);
    EXPECT_EQ(host.delayed_ms, 2u);

    // At 20 % speed the period is max(3, 5) = 5 frames.
    frame_pacing = Pacing{};
    host.sleeps = 0;
    machine.speed_percent = 20;
    for (int i = 0; i < 10; ++i) run_frame();
    EXPECT_EQ(host.sleeps, 2);

    // Paced frames sleep to their deadline instead: no extra millisecond before the picture.
    frame_pacing = Pacing{};
    host.sleeps = 0;
    machine.speed_percent = 100;
    machine.limit_speed = 1;
    restart_pacing();
    for (int i = 0; i < 30; ++i) run_frame();
    EXPECT_EQ(host.sleeps, 0);
    EXPECT_EQ(host.frames_presented, 30 + 10 + 30);
}

TEST_F(TimingTest, PacingPeriods) {
    EXPECT_EQ(pacing_period(60, 100), 166);
    EXPECT_EQ(pacing_period(50, 100), 200);
    EXPECT_EQ(pacing_period(60, 200), 83);
}

TEST_F(TimingTest, PacingSleepsToJustBeforeTheDeadlineAndCarriesTheOvershoot) {
    // NullHost: its clock moves 1 ms at every read and by whole milliseconds when it sleeps.
    machine.frame_rate = 60;
    machine.speed_percent = 100;

    // 15.6 ms remain at the first read: one sleep of 15.2 ms, then the clock is watched to the
    // deadline, which becomes the new tick whatever the last read said.
    Pacing p;
    p.last_tick = 10000;
    host.now_ms = 1000;
    pace(p);
    EXPECT_EQ(host.precise_sleeps, 1);
    EXPECT_EQ(host.slept_ns, (156u - kPacingWatchTenths) * 100000);
    EXPECT_EQ(host.sleeps, 0) << "no millisecond sleep besides it";
    EXPECT_EQ(p.last_tick, 10166);

    // Late by less than a period: no sleep, and the deadline still moves by one period, so the
    // next frame is shorter by the lateness.
    host.precise_sleeps = 0;
    p.last_tick = 10000;
    host.now_ms = 1020;
    pace(p);
    EXPECT_EQ(host.precise_sleeps, 0);
    EXPECT_EQ(p.last_tick, 10166);

    // A whole period late or more (the first frame after minutes of running, a stall): no sleep
    // and no burst of frames to catch up: the next period counts from now. The ticks are 64-bit,
    // where a 32-bit product of their difference would wrap.
    p.last_tick = 0;
    host.now_ms = 300000;
    pace(p);
    EXPECT_EQ(host.precise_sleeps, 0);
    EXPECT_EQ(p.last_tick, 3000010);

    // Frames paced by run_frame follow the 50 Hz period exactly.
    test::boot_program(kJumpLoop);
    machine.frame_rate = 50;
    machine.limit_speed = 1;
    restart_pacing();
    const int64_t first = frame_pacing.last_tick;
    run_frame();
    run_frame();
    EXPECT_EQ(frame_pacing.last_tick - first, 400);
}

TEST_F(TimingTest, FastForwardShortensThePeriodAndItsEndRestartsThePacing) {
    machine.speed_percent = 100;
    struct Case {
        int frame_rate;
        int64_t period;  // at most kFastForwardFactor times real time
    };
    for (const Case c : {Case{60, 21}, Case{50, 25}}) {
        SCOPED_TRACE(c.frame_rate);
        machine.frame_rate = c.frame_rate;
        set_fast_forward(true);
        EXPECT_TRUE(fast_forward());
        EXPECT_EQ(current_pacing_period(), c.period);
        // Released after a long run ahead of real time: both records count from now.
        frame_pacing.last_tick = 1;
        late_frame_pacing.last_tick = 1;
        host.now_ms = 5000;
        set_fast_forward(false);
        EXPECT_FALSE(fast_forward());
        EXPECT_EQ(current_pacing_period(), pacing_period(c.frame_rate, 100));
        EXPECT_EQ(frame_pacing.last_tick, 50010);
        EXPECT_EQ(late_frame_pacing.last_tick, 50010);
    }
}

}  // namespace
}  // namespace zelvik
