// SPDX-License-Identifier: Zlib
// The 8048's external bus (MOVX): routed by port 1 at the moment of the access to the VDC, the
// external RAM, the bank latch or the MegaROM data.
#pragma once

#include <cstdint>

namespace zelvik {

uint8_t external_read(uint8_t address);
void external_write(uint8_t address, uint8_t value);

}  // namespace zelvik
