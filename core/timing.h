// SPDX-License-Identifier: Zlib
// Frame timing: how machine cycles map to scan lines and frames, the vertical-blank start, the
// frame end with its re-seeding of the per-line tables, and the pacing to 50 or 60 frames per
// second in tenths of a millisecond.
#pragma once

#include <cstdint>

#include "core/vdc_constants.h"

namespace zelvik {

inline constexpr int kNtscFrameCycles = 5964;
inline constexpr int kPalFrameCycles = 7259;

// One pacing record: frames since the last 1 ms sleep, and the host time of the last paced
// frame end in tenths of a millisecond.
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

// Holds real time to the period since `p.last_tick`, sleeping coarsely then busy-waiting.
void pace(Pacing& p);

}  // namespace zelvik
