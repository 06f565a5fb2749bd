// SPDX-License-Identifier: Zlib
// The controller ports: the two console joysticks driven from two host key sets (arrows and
// keypad with right Ctrl / right Shift; W/A/S/D with Space) and up to two gamepads (D-pad, left
// stick, south button). The gamepads sit in two slots in the order they arrive; the north
// button of either swaps which slot drives which joystick, with a log line and a short message
// over the game picture. `controller_event` sees every SDL event, from the front-end's loop and
// from the game run's vertical-blank poll, and never consumes it.
#pragma once

#include <SDL3/SDL.h>

#include <array>
#include <memory>

namespace zelvik {

struct GamepadCloser {
    void operator()(SDL_Gamepad* pad) const { SDL_CloseGamepad(pad); }
};
using GamepadHandle = std::unique_ptr<SDL_Gamepad, GamepadCloser>;

// One direction group, in this order: up, down, left, right.
using Directions = std::array<bool, 4>;
// One key set, in this order: up, down, left, right, fire.
using KeySet = std::array<bool, 5>;

// Stick positions beyond +/-12000 count as pushed; exactly 12000 is still centred.
inline constexpr int kPortStickThreshold = 12000;

class ControllerPorts {
  public:
    // Looks at one event: key sets, gamepad buttons and left stick, gamepads arriving and
    // leaving, the port swap; then rebuilds the joysticks. Other events change nothing.
    void controller_event(const SDL_Event& event);

    // Rebuilds both joysticks of the machine: joystick 0 from slot 1 (slot 2 when swapped) and
    // the arrow keys, joystick 1 from slot 2 (slot 1 when swapped) and W/A/S/D.
    void recompute();

    // Slot 1 and slot 2 (indexes 0 and 1): the gamepad's joystick id (0 = empty) and handle.
    std::array<SDL_JoystickID, 2> slot_ids{};
    std::array<GamepadHandle, 2> slot_pads;
    std::array<Directions, 2> pad_dpad{};
    std::array<bool, 2> pad_fire{};
    std::array<Directions, 2> pad_stick{};
    KeySet arrow_keys{};
    KeySet wasd_keys{};
    bool ports_swapped = false;

  private:
    void key_event(SDL_Keycode key, bool down);
    void axis_event(const SDL_GamepadAxisEvent& axis);
    void button_event(const SDL_GamepadButtonEvent& button);
    void gamepad_added(SDL_JoystickID id);
    void gamepad_removed(SDL_JoystickID id);
    void swap_ports();
    // The slot index (0 or 1) of the gamepad `id`, or -1.
    int slot_of(SDL_JoystickID id) const;
};

}  // namespace zelvik
