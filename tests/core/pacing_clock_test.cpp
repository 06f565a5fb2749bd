// SPDX-License-Identifier: Zlib
// Frame pacing with a host clock finer than a millisecond: the 60 Hz period of 16.6 ms is held
// as it is, not stretched to 17 ms by a clock that only counts whole milliseconds.
#include <gtest/gtest.h>

#include <vector>

#include "core/host.h"
#include "core/machine.h"
#include "core/null_host.h"
#include "core/timing.h"

namespace zelvik {
namespace {

// A clock in tenths of a millisecond that moves by one tenth at every read, and by the sleep's
// length when the pacing sleeps.
class TenthsHost : public NullHost {
  public:
    int64_t ticks_tenths_ms() override { return tenths++; }
    void sleep_ns(uint64_t ns) override {
        slept.push_back(ns);
        tenths += static_cast<int64_t>(ns / 100000);
    }
    int64_t tenths = 0;
    std::vector<uint64_t> slept;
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
        clock.tenths = 50000 + 20;
        clock.slept.clear();
        pace(p);
        // A sleep to the watch margin before the deadline, then the watch ends on it.
        EXPECT_EQ(clock.slept,
                  std::vector<uint64_t>{static_cast<uint64_t>(c.period - 20 - kPacingWatchTenths) *
                                        100000});
        EXPECT_EQ(p.last_tick, 50000 + c.period);
        EXPECT_GE(clock.tenths, 50000 + c.period);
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
