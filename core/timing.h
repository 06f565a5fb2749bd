// SPDX-License-Identifier: Zlib
// Frame timing: how machine cycles map to scan lines and frames, the vertical-blank start, the
// frame end with its re-seeding of the per-line tables, and the pacing to 50 or 60 frames per
// second in tenths of a millisecond, which sleeps until shortly before each frame's deadline.
#pragma once

#include <cstdint>

#include "core/vdc_constants.h"

namespace zelvik {

inline constexpr int kNtscFrameCycles = 5964;
inline constexpr int kPalFrameCycles = 7259;

// How far before a frame's deadline the pacing stops sleeping and watches the clock, in
// tenths of a millisecond: a sleep can end a little late, the watch ends on the tenth.
inline constexpr int64_t kPacingWatchTenths = 4;
// Fast-forward runs at most this many times real time.
inline constexpr int kFastForwardFactor = 8;

// One pacing record: frames since the last 1 ms sleep, and the deadline of the last paced
// frame end in tenths of a millisecond of host time.
struct Pacing {
    int yield_count = 0;
    int64_t last_tick = 0;
};

// The records of end_frame and end_frame_late; they live for the program run.
extern Pacing frame_pacing;
extern Pacing late_frame_pacing;

// Pacing period in tenths of a millisecond: 166 at 60 Hz, 200 at 50 Hz.
int pacing_period(int frame_rate, int speed_percent);

// Start of the vertical blank: host events, a frame of sound, the band up to the beam, the VBL
// interrupt; sets in_vblank.
void start_vblank();

// End-of-frame work for every frame.
void end_frame();
// Extra end-of-frame work, right after end_frame, for a game whose quirks split the frame end.
void end_frame_late();

// The period `pace` holds now: pacing_period of the machine, or while fast-forward is on the
// same divided by kFastForwardFactor (rounded up, so never faster than that factor).
int64_t current_pacing_period();

// Holds real time to the deadline `p.last_tick` + period: sleeps on the host's clock until
// kPacingWatchTenths before it, then watches the clock to the deadline, which becomes the new
// `last_tick`. A frame that ends a little late thus leaves the next one a little shorter and the
// average stays on the period; one that ends a whole period or more late starts again from
// now, without a burst of frames to catch up.
void pace(Pacing& p);

// Both pacing records start again from now: the next frame ends one period later. For the
// return to real time after a pause, a state load or fast-forward.
void restart_pacing();

// Fast-forward on or off. Turning it off restarts the pacing, so real time returns at once.
void set_fast_forward(bool on);
bool fast_forward();

}  // namespace zelvik
