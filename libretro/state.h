// SPDX-License-Identifier: Zlib
// The machine state that RetroArch saves, rewinds, runs ahead and sends over netplay: the
// CRC-32s of the cartridge and the BIOS it belongs to, then the core's snapshot of the machine
// (core/snapshot.h), then zeros up to a size that the largest snapshot fits, since a front-end
// takes the size once and a state may never outgrow it.
#pragma once

#include <cstddef>

namespace zelvik::libretro {

// Bytes of one state; the same for every game and moment.
std::size_t state_size();

// Writes the machine's state into `out` (`size` bytes, at least state_size()); false when it
// does not fit.
bool write_state(void* out, std::size_t size);

// Restores the machine from `size` bytes at `in`; false (machine unchanged) when they are not
// a state of this cartridge and BIOS.
bool read_state(const void* in, std::size_t size);

}  // namespace zelvik::libretro
