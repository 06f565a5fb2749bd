// SPDX-License-Identifier: Zlib
// Frame pacing with a host clock finer than a millisecond: the 60 Hz period of 16.6 ms is held
// as it is, not stretched to 17 ms by a clock that only counts whole milliseconds.
#include <gtest/gtest.h>

#include "core/host.h"
#include "core/machine.h"
#include "core/null_host.h"
#include "core/timing.h"

namespace zelvik {
namespace {

// A clock in tenths of a millisecond that moves by one tenth at every read.
class TenthsHost : public NullHost {
  public:
    int64_t ticks_tenths_ms() override { return tenths++; }
    int64_t tenths = 0;
};

TEST(PacingClock, PeriodsEndOnTheTenthOfAMillisecond) {
    TenthsHost clock;
    set_host(&clock);
    const int saved_rate = machine.frame_rate;
    const int saved_speed = machine.speed_percent;
    struct Case {
        int frame_rate;
        int64_t period;
    };
    for (const Case c : {Case{60, 166}, Case{50, 200}}) {
        SCOPED_TRACE(c.frame_rate);
        machine.frame_rate = c.frame_rate;
        machine.speed_percent = 100;
        Pacing p;
        p.last_tick = 50000;
        clock.tenths = 50000 + 20;  // 14.6 ms left: a 5 ms sleep, then the wait
        pace(p);
        // The wait ends on the first read at the period; the next read is the new tick.
        EXPECT_EQ(p.last_tick, 50000 + c.period + 1);
    }
    // Without a finer clock the tenths are the milliseconds times ten.
    NullHost coarse;
    coarse.now_ms = 41;
    coarse.tick_step = 0;
    EXPECT_EQ(static_cast<Host&>(coarse).ticks_tenths_ms(), 410);
    machine.frame_rate = saved_rate;
    machine.speed_percent = saved_speed;
    set_host(nullptr);
}

}  // namespace
}  // namespace zelvik
