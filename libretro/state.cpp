// SPDX-License-Identifier: Zlib
#include "libretro/state.h"

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "core/save_state.h"

namespace zelvik::libretro {

std::size_t state_size() {
    static const std::size_t size = save_state().size();
    return size;
}

bool write_state(void* out, std::size_t size) {
    const std::vector<uint8_t> state = save_state();
    if (state.size() > size) return false;
    std::memcpy(out, state.data(), state.size());
    std::memset(static_cast<uint8_t*>(out) + state.size(), 0, size - state.size());
    return true;
}

bool read_state(const void* in, std::size_t size) {
    // A front-end may hand a longer buffer than the state (a file padded, or a size it kept).
    const std::size_t n = size < state_size() ? size : state_size();
    return load_state(std::span<const uint8_t>(static_cast<const uint8_t*>(in), n)) ==
           LoadStateResult::kLoaded;
}

}  // namespace zelvik::libretro
