// SPDX-License-Identifier: Zlib
// The machine state that RetroArch saves, rewinds, runs ahead and sends over netplay: the
// core's own saved-state record, whose size depends only on the program, never on the game.
#pragma once

#include <cstddef>

namespace zelvik::libretro {

// Bytes of one state.
std::size_t state_size();

// Writes the machine's state into `out` (`size` bytes, at least state_size()); false when it
// does not fit.
bool write_state(void* out, std::size_t size);

// Restores the machine from `size` bytes at `in`; false (machine unchanged) when they are not
// a state of this BIOS and cartridge.
bool read_state(const void* in, std::size_t size);

}  // namespace zelvik::libretro
