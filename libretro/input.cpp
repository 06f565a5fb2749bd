// SPDX-License-Identifier: Zlib
#include "libretro/input.h"

#include <string>
#include <vector>

#include "core/controls.h"
#include "core/machine.h"
#include "libretro/keyboard_map.h"

namespace zelvik::libretro {
namespace {

// Half way on the left stick counts as a direction, as in Zelvik's window.
constexpr int kStickThreshold = 16384;

bool button(retro_input_state_t input_state, unsigned port, unsigned id) {
    return input_state(port, RETRO_DEVICE_JOYPAD, 0, id) != 0;
}

// The axis is signed, -32768 to 32767 with 0 at the centre; negative is left or up.
int stick(retro_input_state_t input_state, unsigned port, unsigned axis) {
    return input_state(port, RETRO_DEVICE_ANALOG, RETRO_DEVICE_INDEX_ANALOG_LEFT, axis);
}

}  // namespace

// The caller must have polled the front-end first. The key array is rebuilt from nothing on each
// call: keyboard keys and mapped buttons both only set entries, so a console key held by either
// source, or by both, reads as pressed.
void read_input(retro_input_state_t input_state, const CoreSettings& settings,
                const std::array<unsigned, kPortCount>& port_devices, RetroHost& host) {
    host.keys.fill(false);
    // Every host key of the table: a console key may have several (+ is "+" and keypad plus).
    for (const ConsoleHostKey& row : console_host_key_table()) {
        const unsigned key = retro_key_of_sdl_key(row.key);
        if (key != 0 && input_state(0, RETRO_DEVICE_KEYBOARD, 0, key)) {
            host.keys[static_cast<std::size_t>(row.code)] = true;
        }
    }
    for (unsigned port = 0; port < kPortCount; ++port) {
        // With the ports swapped, port 0 fills joystick 1 and port 1 fills joystick 0, so both are
        // still written.
        JoystickState& j = machine.joysticks[settings.swap_ports ? 1 - port : port];
        // Cleared before the device check, so an unplugged port releases its joystick instead of
        // keeping the last frame's directions.
        j = JoystickState{};
        if (port_devices[port] == RETRO_DEVICE_NONE) continue;
        const int x = stick(input_state, port, RETRO_DEVICE_ID_ANALOG_X);
        const int y = stick(input_state, port, RETRO_DEVICE_ID_ANALOG_Y);
        // The stick adds to the D-pad: a y of -20000 is up, while -8000 is neither up nor down.
        j.up = button(input_state, port, RETRO_DEVICE_ID_JOYPAD_UP) || y <= -kStickThreshold;
        j.down = button(input_state, port, RETRO_DEVICE_ID_JOYPAD_DOWN) || y >= kStickThreshold;
        j.left = button(input_state, port, RETRO_DEVICE_ID_JOYPAD_LEFT) || x <= -kStickThreshold;
        j.right = button(input_state, port, RETRO_DEVICE_ID_JOYPAD_RIGHT) || x >= kStickThreshold;
        j.fire = button(input_state, port, kFireButton);
        for (std::size_t b = 0; b < kMappedButtons.size(); ++b) {
            // Swapped ports make no difference here: a button on either port presses the same
            // console key.
            const int code = settings.button_keys[b];
            if (code > 0 && button(input_state, port, kMappedButtons[b].id)) {
                host.keys[static_cast<std::size_t>(code)] = true;
            }
        }
    }
}

// The vectors are static because the returned array, and the text pointers in it, must stay valid
// after the return.
const retro_input_descriptor* input_descriptors(const CoreSettings& settings) {
    static std::vector<std::string> texts;
    static std::vector<retro_input_descriptor> descriptors;
    texts.clear();
    descriptors.clear();
    texts.reserve(kMappedButtons.size());
    for (std::size_t b = 0; b < kMappedButtons.size(); ++b) {
        const std::string_view name = console_key_name(settings.button_keys[b]);
        // A button without a key still gets an entry, an empty one, so that texts[b] stays in step
        // with kMappedButtons[b].
        texts.push_back(name.empty() ? std::string() : "Console key " + std::string(name));
    }
    // The texts are complete before the first c_str() is taken: a string that moved afterwards
    // could leave its descriptor with a stale pointer.
    for (unsigned port = 0; port < kPortCount; ++port) {
        descriptors.push_back({port, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_UP, "Up"});
        descriptors.push_back({port, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_DOWN, "Down"});
        descriptors.push_back({port, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_LEFT, "Left"});
        descriptors.push_back(
            {port, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_RIGHT, "Right"});
        descriptors.push_back({port, RETRO_DEVICE_JOYPAD, 0, kFireButton, "Fire"});
        descriptors.push_back({port, RETRO_DEVICE_ANALOG, RETRO_DEVICE_INDEX_ANALOG_LEFT,
                               RETRO_DEVICE_ID_ANALOG_X, "Left / Right"});
        descriptors.push_back({port, RETRO_DEVICE_ANALOG, RETRO_DEVICE_INDEX_ANALOG_LEFT,
                               RETRO_DEVICE_ID_ANALOG_Y, "Up / Down"});
        for (std::size_t b = 0; b < kMappedButtons.size(); ++b) {
            if (texts[b].empty()) continue;
            descriptors.push_back(
                {port, RETRO_DEVICE_JOYPAD, 0, kMappedButtons[b].id, texts[b].c_str()});
        }
    }
    // A null description ends the list.
    descriptors.push_back({0, 0, 0, 0, nullptr});
    return descriptors.data();
}

}  // namespace zelvik::libretro
