// SPDX-License-Identifier: Zlib
// The console keyboard as the libretro front-end's keyboard: the host key that the core's key
// table gives each console key is an SDL key code, and one small table turns those codes into
// the front-end's RETROK codes, so the keys Zelvik's window reads are the keys read here.
#pragma once

#include <cstdint>

namespace zelvik::libretro {

// The RETROK code of an SDL key code; 0 when the front-end has no such key.
unsigned retro_key_of_sdl_key(uint32_t sdl_key);

}  // namespace zelvik::libretro
