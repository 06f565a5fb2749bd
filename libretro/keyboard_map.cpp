// SPDX-License-Identifier: Zlib
// SDL key codes to RETROK codes.
#include "libretro/keyboard_map.h"

#include <libretro.h>

#include "core/controls.h"

namespace zelvik::libretro {
namespace {

// SDL gives the keys that type a character their ASCII value, as RETROK does; the other keys
// are a scan code with this bit set.
constexpr uint32_t kSdlScancodeKey = 1u << 30;

struct ScancodeKey {
    uint32_t scancode;
    unsigned retro_key;
};

// The SDL scan codes of keys without a character that a console key may be read from.
constexpr ScancodeKey kScancodeKeys[] = {
    {84, RETROK_KP_DIVIDE}, {85, RETROK_KP_MULTIPLY}, {86, RETROK_KP_MINUS},
    {87, RETROK_KP_PLUS},   {88, RETROK_KP_ENTER},    {89, RETROK_KP1},
    {90, RETROK_KP2},       {91, RETROK_KP3},         {92, RETROK_KP4},
    {93, RETROK_KP5},       {94, RETROK_KP6},         {95, RETROK_KP7},
    {96, RETROK_KP8},       {97, RETROK_KP9},         {98, RETROK_KP0},
    {99, RETROK_KP_PERIOD}, {103, RETROK_KP_EQUALS},  {156, RETROK_CLEAR},
};

}  // namespace

unsigned retro_key_of_sdl_key(uint32_t sdl_key) {
    if (sdl_key == 0) return 0;
    if ((sdl_key & kSdlScancodeKey) == 0) return sdl_key < 128 ? sdl_key : 0;
    const uint32_t scancode = sdl_key & ~kSdlScancodeKey;
    for (const ScancodeKey& k : kScancodeKeys) {
        if (k.scancode == scancode) return k.retro_key;
    }
    return 0;
}

}  // namespace zelvik::libretro
