// SPDX-License-Identifier: Zlib
// Counts the heap allocations of zelvik-bench's own process: every operator new (replaced in
// this program) and every allocation made through SDL's allocator, which SDL, SDL_ttf and
// SDL_image use. Memory that other C libraries take with malloc directly is not seen.
#pragma once

#include <cstdint>

namespace zelvik::bench {

// Routes SDL's allocator through the counter; call before SDL_Init.
void count_sdl_allocations();

// Allocations so far.
uint64_t allocation_count();

}  // namespace zelvik::bench
