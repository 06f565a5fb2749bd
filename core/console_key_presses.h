// SPDX-License-Identifier: Zlib
// Console keys held by something other than the host keyboard: the on-screen console keyboard
// and gamepad buttons mapped to console keys. Each press has a source (a small number the
// caller chooses, so that two sources holding one key release it independently) and lasts as
// long as a source holds it and at least `kMinimumPressFrames` vertical blanks: a console
// program scans its keyboard about once a frame, and a tap shorter than a frame would be lost.
// The game run's host answers the core's key queries from the keyboard state and these presses
// together, so a program cannot tell them apart.
#pragma once

#include <array>
#include <cstdint>

#include "core/controls.h"

namespace zelvik {

// Vertical blanks a press stays held at the least, counted from the one that took it.
inline constexpr int kMinimumPressFrames = 3;
// Sources are 0..kPressSourceCount - 1.
inline constexpr int kPressSourceCount = 16;

class ConsoleKeyPresses {
  public:
    // `source` starts holding console key `code` (1..kConsoleKeyCount); anything else is
    // ignored. Pressing again while held restarts nothing.
    void press(int code, int source);
    // `source` lets go of `code`; the key stays held until its minimum frames have passed.
    void release(int code, int source);
    // Every key that `source` holds is let go (a gamepad that left, a keyboard that closed).
    void release_source(int source);
    // Called once per vertical blank, before its events are handled: counts down the minimum
    // frames and drops the keys no source holds any more.
    void end_frame();
    // Whether `code` reads as held.
    bool held(int code) const;
    // Nothing held, nothing pending (the start and the end of a game run).
    void clear();

  private:
    struct Press {
        uint16_t sources = 0;     // bit n: source n holds the key
        uint8_t frames_left = 0;  // vertical blanks before a released key goes up
    };
    std::array<Press, kConsoleKeyCount + 1> presses{};
};

// The presses that the game run's host adds to the keyboard state.
ConsoleKeyPresses& console_key_presses();

}  // namespace zelvik
