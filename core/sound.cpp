// SPDX-License-Identifier: Zlib
// Sound generation from the VDC's shift register (stand-in body: silence).
#include "core/sound.h"

#include <cstring>

namespace zelvik {

void generate_sound(uint8_t* buffer) { std::memset(buffer, 0, kSamplesPerFrame); }

}  // namespace zelvik
