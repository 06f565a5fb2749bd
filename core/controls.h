// SPDX-License-Identifier: Zlib
// The console's controls as the CPU reads them: the key matrix through port 2 and the two
// joysticks through the bus.
#pragma once

#include <cstdint>

namespace zelvik {

// IN A,P2: scans the selected key-matrix row, updates and returns p2.
uint8_t read_port2();

// INS A,BUS: the selected joystick, active-low.
uint8_t read_joystick();

}  // namespace zelvik
