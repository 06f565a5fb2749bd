// SPDX-License-Identifier: Zlib
#include "libretro/retro_host.h"

#include <algorithm>
#include <cstring>

namespace zelvik::libretro {

void RetroHost::append_audio(const uint8_t* samples_in, std::size_t count) {
    // One vertical blank per frame: a second batch, if ever, replaces nothing already kept.
    const std::size_t room = samples.size() - sample_count;
    const std::size_t n = std::min(count, room);
    std::memcpy(samples.data() + sample_count, samples_in, n);
    sample_count += n;
}

}  // namespace zelvik::libretro
