// SPDX-License-Identifier: Zlib
// The Intel 8048 interpreter: runs the console program one frame at a time, advancing the
// clocks after every instruction and raising the line, timer, interrupt and frame events.
#pragma once

#include <cstdint>

namespace zelvik {

// Runs instructions until the current frame ends (after end_frame), then returns.
void run_frame();

// Runs at most `count` instructions with all their events, stopping early (after end_frame)
// when the frame ends; returns the number executed. For tests and tracing.
int run_instructions(int count);

// /INT request: asserts the line for 5 cycles and enters the external interrupt (address 3)
// when enabled and no interrupt is in service.
void external_interrupt();

// Timer/counter overflow request: enters the timer interrupt (address 7) when enabled and no
// interrupt is in service.
void timer_interrupt();

// Total machine cycles run_frame has executed since the program started.
uint64_t executed_cycles();

}  // namespace zelvik
