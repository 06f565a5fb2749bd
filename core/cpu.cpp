// SPDX-License-Identifier: Zlib
// The 8048 interpreter (stand-in while the instruction set is being written).
#include "core/cpu.h"

#include "core/machine.h"

namespace zelvik {

void run_frame() {}
void external_interrupt() {}
void timer_interrupt() {}
uint64_t executed_cycles() { return 0; }

}  // namespace zelvik
