// SPDX-License-Identifier: Zlib
// The core options: their definitions for the front-end's menu, and the settings read back
// from it.
#pragma once

#include <libretro.h>

#include <array>
#include <string>

#include "core/region.h"

namespace zelvik::libretro {

// A gamepad button that presses a console key, besides the D-pad and fire.
struct MappedButton {
    unsigned id;              // RETRO_DEVICE_ID_JOYPAD_*
    const char* option;       // option key
    const char* name;         // the button's name in the menu
    const char* default_key;  // console key name (core/controls.h), or "none"
};

inline constexpr std::array<MappedButton, 9> kMappedButtons = {{
    {RETRO_DEVICE_ID_JOYPAD_A, "zelvik_button_a", "A", "1"},
    {RETRO_DEVICE_ID_JOYPAD_Y, "zelvik_button_y", "Y", "2"},
    {RETRO_DEVICE_ID_JOYPAD_X, "zelvik_button_x", "X", "3"},
    {RETRO_DEVICE_ID_JOYPAD_L, "zelvik_button_l", "L", "4"},
    {RETRO_DEVICE_ID_JOYPAD_START, "zelvik_button_start", "Start", "return"},
    {RETRO_DEVICE_ID_JOYPAD_R, "zelvik_button_r", "R", "none"},
    {RETRO_DEVICE_ID_JOYPAD_SELECT, "zelvik_button_select", "Select", "none"},
    {RETRO_DEVICE_ID_JOYPAD_L2, "zelvik_button_l2", "L2", "none"},
    {RETRO_DEVICE_ID_JOYPAD_R2, "zelvik_button_r2", "R2", "none"},
}};

// The fire button of both joysticks.
inline constexpr unsigned kFireButton = RETRO_DEVICE_ID_JOYPAD_B;

// BIOS files the BIOS option offers; the first is the default.
inline constexpr std::array<const char*, 2> kBiosFiles = {"g7000.bin", "o2rom.bin"};

struct CoreSettings {
    Region region = Region::kAuto;
    std::string bios_file = kBiosFiles[0];
    bool scanlines = false;
    bool swap_ports = false;
    // Console key code pressed by each button of kMappedButtons; 0 for none.
    std::array<int, kMappedButtons.size()> button_keys{};
};

// Hands the option definitions to the front-end: the categorised form where it takes it, else
// the plain list of variables.
void declare_core_options(retro_environment_t environment);

// The settings as the front-end holds them now; options it does not answer keep their
// defaults.
CoreSettings read_core_settings(retro_environment_t environment);

}  // namespace zelvik::libretro
