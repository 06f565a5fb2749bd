// SPDX-License-Identifier: Zlib
// The game run's frames in time: rewind, which runs the game backwards while its control is
// held, and run-ahead, which shows the picture of a frame or two after the real one, so that
// the answer to a press shows that much sooner. Both rest on the machine's snapshot. Rewind
// keeps a snapshot after every frame in a rewind buffer of bounded memory; each frame while
// it is held goes one state back, runs that frame again without sound and shows it, with the
// overlay "Rewind". Run-ahead runs the real frame unseen (its sound is the one heard), takes
// its snapshot, runs the frames ahead unheard, shows the last of them, and goes back to the
// snapshot. Neither acts while fast-forward is on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/rewind_buffer.h"

namespace zelvik {

class SdlHost;

struct TimeControls {
    bool rewind = true;
    int rewind_seconds = 30;  // kRewindSecondsMin .. kRewindSecondsMax
    int run_ahead = 0;        // frames, 0 .. kRunAheadMax
};

inline constexpr int kRewindSecondsMin = 10;
inline constexpr int kRewindSecondsMax = 120;
inline constexpr int kRunAheadMax = 2;
// Memory the rewind buffer holds for each frame of its seconds at 60 frames per second: a
// game's snapshots differ by a few hundred bytes from frame to frame. When they differ by
// more, the oldest states go sooner.
inline constexpr std::size_t kRewindBytesPerFrame = 2048;

// The overlay text while the game runs backwards.
inline constexpr const char* kRewindText = "Rewind";

// The settings of the next game runs; the front-end sets them from its own (values out of
// range are brought into it).
void set_time_controls(const TimeControls& controls);
const TimeControls& time_controls();

// The game jumped (a reset, a state loaded): the states kept before are not its past any more,
// so the next frame forgets them and rewind goes back no further than the jump.
void break_timeline();

// Memory of the rewind buffer for `seconds` of rewind.
std::size_t rewind_memory(int seconds);

class PlayTimeline {
  public:
    // For a game run that starts now, under the settings in force.
    explicit PlayTimeline(SdlHost& host);

    // One frame as the player sees it: rewound, run ahead, or plain.
    void run_frame();

    bool rewinding() const { return is_rewinding; }
    const RewindBuffer& history() const { return buffer; }

  private:
    void rewind_frame();
    void ahead_frames(int frames);
    void keep_state();

    SdlHost& host;
    TimeControls controls;
    RewindBuffer buffer;
    std::vector<uint8_t> snapshot;
    bool is_rewinding = false;
};

}  // namespace zelvik
