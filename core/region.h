// SPDX-License-Identifier: Zlib
#pragma once

#include <cstdint>

// The television standard the machine is timed for. kAuto leaves it to the cartridge's own
// rule, then to the BIOS. The values are the ones a save state stores.
enum class Region : int8_t { kAuto = -1, kNtsc = 0, kPal = 1 };
