// SPDX-License-Identifier: Zlib
// The controller ports: the two console joysticks driven from two host key sets (by default
// arrows and keypad with right Ctrl / right Shift; W/A/S/D with Space; remappable) and up to
// two gamepads (D-pad, left stick, south button). The gamepads sit in two slots in the order
// they arrive, each arrival and departure said over the game picture; the north button of
// either swaps which slot drives which joystick, with a log line and a short message. During a
// game, the free buttons of a gamepad (west, the shoulders, the right stick's press) press the
// console keys the game's button map gives them. `controller_event` sees every SDL event, from
// the front-end's loop and from the game run's vertical-blank poll, and never consumes it.
#pragma once

#include <SDL3/SDL.h>

#include <array>
#include <memory>

#include "frontend/play/key_bindings.h"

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

// The gamepad buttons a game's button map may give console keys: those without a meaning of
// their own during a game (south is fire, east reset, back the library, north the port swap).
inline constexpr int kMappableButtonCount = 4;
inline constexpr std::array<SDL_GamepadButton, kMappableButtonCount> kMappableButtons = {
    SDL_GAMEPAD_BUTTON_WEST, SDL_GAMEPAD_BUTTON_LEFT_SHOULDER, SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER,
    SDL_GAMEPAD_BUTTON_RIGHT_STICK};
// Their short names, as the game data editor shows them.
inline constexpr std::array<const char*, kMappableButtonCount> kMappableButtonLabels = {"X", "LB",
                                                                                        "RB", "RS"};
// The place of `button` in kMappableButtons, or -1.
int mappable_button_index(SDL_GamepadButton button);

// One game's map: the console key code (1..46) of each mappable button, 0 for none.
using GamepadButtonMap = std::array<int, kMappableButtonCount>;

// The console-key press sources of the front-end: the on-screen keyboard, and one per mapped
// button of each slot.
inline constexpr int kOnScreenKeyboardSource = 0;
int mapped_button_source(int slot, int button_index);

class ControllerPorts {
  public:
    // Looks at one event: key sets, gamepad buttons and left stick, gamepads arriving and
    // leaving, the port swap; then rebuilds the joysticks. Other events change nothing.
    void controller_event(const SDL_Event& event);

    // Rebuilds both joysticks of the machine: joystick 0 from slot 1 (slot 2 when swapped) and
    // the arrow keys, joystick 1 from slot 2 (slot 1 when swapped) and W/A/S/D.
    void recompute();

    // New key bindings; the held keys are forgotten, since they may have changed meaning.
    void set_key_bindings(const KeyBindings& bindings);
    // The button map of the game that starts (all zero: none). Mapped buttons held at the
    // change are let go.
    void set_button_map(const GamepadButtonMap& map);

    // Slot 1 and slot 2 (indexes 0 and 1): the gamepad's joystick id (0 = empty) and handle.
    std::array<SDL_JoystickID, 2> slot_ids{};
    std::array<GamepadHandle, 2> slot_pads;
    std::array<Directions, 2> pad_dpad{};
    std::array<bool, 2> pad_fire{};
    std::array<Directions, 2> pad_stick{};
    // The key sets of joystick 1 and joystick 2 (by default the arrows and W/A/S/D).
    KeySet arrow_keys{};
    KeySet wasd_keys{};
    bool ports_swapped = false;
    KeyBindings key_bindings;
    GamepadButtonMap button_map{};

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
