// SPDX-License-Identifier: Zlib
// The front-end's input as the console reads it: two joypads (D-pad or left stick, and fire)
// into the two joysticks, the keyboard polled key by key, and the other gamepad buttons
// pressing the console keys the options give them. Read once before each frame, so a frame
// replayed with the same input (run-ahead, netplay) reads the same.
#pragma once

#include <libretro.h>

#include <array>

#include "libretro/core_options.h"
#include "libretro/retro_host.h"

namespace zelvik::libretro {

inline constexpr unsigned kPortCount = 2;

// Polls the front-end's input state and sets the machine's joysticks and the host's keys.
// Ports whose device is RETRO_DEVICE_NONE press nothing.
void read_input(retro_input_state_t input_state, const CoreSettings& settings,
                const std::array<unsigned, kPortCount>& port_devices, RetroHost& host);

// The input descriptors of both ports for the settings, terminated by an empty one. The texts
// live until the next call.
const retro_input_descriptor* input_descriptors(const CoreSettings& settings);

}  // namespace zelvik::libretro
