// SPDX-License-Identifier: Zlib
// Console keyboard and joysticks (stand-in bodies: no key and no joystick control held).
#include "core/controls.h"

#include "core/machine.h"

namespace zelvik {

uint8_t read_port2() {
    machine.p2 |= 0xF0;
    return machine.p2;
}

uint8_t read_joystick() {
    return (machine.p1 & 0x18) == 0x18 ? 0xFF : 0x00;
}

}  // namespace zelvik
