// SPDX-License-Identifier: Zlib
// Controller ports: key sets, gamepad slots, the port swap, and the joysticks built from them.
#include "frontend/play/controller_ports.h"

#include <string>

#include "core/console_key_presses.h"
#include "core/machine.h"
#include "core/sdl/video_output.h"

namespace zelvik {
namespace {

// Turns SDL events into the state of the two joysticks in `machine.joysticks`. `controller_event`
// hands an event to one handler, which updates stored flags for the key sets, D-pads, sticks, fire
// buttons or the port swap. `recompute` then merges those flags into both joysticks, so the
// handlers do not write the joysticks themselves. Mapped gamepad buttons take another path: they
// press and release console keys through `console_key_presses()`, under a source number of their
// own.
enum Control { kUp = 0, kDown = 1, kLeft = 2, kRight = 3, kFire = 4 };

// The result indexes a `Directions` array, so it is one of the first four controls and never
// `kFire`. Callers must test for -1 before using it.
int dpad_control(Uint8 button) {
    switch (button) {
        case SDL_GAMEPAD_BUTTON_DPAD_UP:
            return kUp;
        case SDL_GAMEPAD_BUTTON_DPAD_DOWN:
            return kDown;
        case SDL_GAMEPAD_BUTTON_DPAD_LEFT:
            return kLeft;
        case SDL_GAMEPAD_BUTTON_DPAD_RIGHT:
            return kRight;
        default:
            return -1;
    }
}

// Says a gamepad's arrival or departure over the game picture ("GAMEPAD 2 CONNECTED").
void show_slot_message(int slot, const char* what) {
    const std::string text = "GAMEPAD " + std::to_string(slot + 1) + " " + what;
    show_overlay_message(text.c_str());
}

}  // namespace

// The index found here also selects the button's entry in `button_map`.
int mappable_button_index(SDL_GamepadButton button) {
    for (int i = 0; i < kMappableButtonCount; ++i) {
        if (kMappableButtons[i] == button) return i;
    }
    return -1;
}

// Source 0 belongs to the on-screen keyboard, so slot 0 gets 1 to 4 and slot 1 gets 5 to 8. Slot 1
// with button index 2 gives 1 + 1 * 4 + 2 = 7.
int mapped_button_source(int slot, int button_index) {
    return 1 + slot * kMappableButtonCount + button_index;
}

void ControllerPorts::set_key_bindings(const KeyBindings& bindings) {
    key_bindings = bindings;
    // After a rebinding, the key-up of a key held now may match no action, which would leave its
    // control pressed for good.
    arrow_keys = {};
    wasd_keys = {};
    recompute();
}

void ControllerPorts::set_button_map(const GamepadButtonMap& map) {
    for (int slot = 0; slot < 2; ++slot) {
        for (int b = 0; b < kMappableButtonCount; ++b) {
            // The releases need the codes of the old map, so they come before the new map is
            // stored.
            console_key_presses().release(button_map[b], mapped_button_source(slot, b));
        }
    }
    button_map = map;
}

int ControllerPorts::slot_of(SDL_JoystickID id) const {
    // An empty slot stores id 0, so without this test id 0 would match an empty slot.
    if (id == 0) return -1;
    if (slot_ids[0] == id) return 0;
    if (slot_ids[1] == id) return 1;
    return -1;
}

void ControllerPorts::controller_event(const SDL_Event& event) {
    switch (event.type) {
        case SDL_EVENT_KEY_DOWN:
        case SDL_EVENT_KEY_UP:
            key_event(event.key.key, event.type == SDL_EVENT_KEY_DOWN);
            break;
        case SDL_EVENT_GAMEPAD_AXIS_MOTION:
            axis_event(event.gaxis);
            break;
        case SDL_EVENT_GAMEPAD_BUTTON_DOWN:
        case SDL_EVENT_GAMEPAD_BUTTON_UP:
            button_event(event.gbutton);
            break;
        case SDL_EVENT_GAMEPAD_ADDED:
            gamepad_added(event.gdevice.which);
            break;
        case SDL_EVENT_GAMEPAD_REMOVED:
            gamepad_removed(event.gdevice.which);
            break;
        default:
            // Leaves before `recompute`, as no flag has changed.
            return;
    }
    recompute();
}

void ControllerPorts::key_event(SDL_Keycode key, bool down) {
    KeySet* sets[2] = {&arrow_keys, &wasd_keys};
    for (int joystick = 0; joystick < 2; ++joystick) {
        for (int control = kUp; control <= kFire; ++control) {
            // `control` is both the offset of the action and the index into the key set, so
            // `Control` must keep the order of the joystick actions in `KeyAction`.
            if (key_bindings.matches(joystick_action(joystick, control), key)) {
                (*sets[joystick])[control] = down;
            }
        }
    }
}

void ControllerPorts::axis_event(const SDL_GamepadAxisEvent& axis) {
    const int slot = slot_of(axis.which);
    if (slot < 0) return;
    Directions& stick = pad_stick[slot];
    if (axis.axis == SDL_GAMEPAD_AXIS_LEFTX) {
        // Both flags are set from every value: -12001 pushes left, 12000 clears both, and a jump
        // from left to right leaves no stale left.
        stick[kLeft] = axis.value < -kPortStickThreshold;
        stick[kRight] = axis.value > kPortStickThreshold;
    } else if (axis.axis == SDL_GAMEPAD_AXIS_LEFTY) {
        stick[kUp] = axis.value < -kPortStickThreshold;
        stick[kDown] = axis.value > kPortStickThreshold;
    }
}

void ControllerPorts::button_event(const SDL_GamepadButtonEvent& button) {
    const int slot = slot_of(button.which);
    if (slot < 0) return;
    const bool down = button.down;
    if (button.button == SDL_GAMEPAD_BUTTON_SOUTH) {
        pad_fire[slot] = down;
    } else if (button.button == SDL_GAMEPAD_BUTTON_NORTH) {
        // Swaps on the press only; acting on the release too would undo it.
        if (down) swap_ports();
    } else if (const int mapped =
                   mappable_button_index(static_cast<SDL_GamepadButton>(button.button));
               mapped >= 0) {
        const int code = button_map[mapped];
        const int source = mapped_button_source(slot, mapped);
        if (down) {
            console_key_presses().press(code, source);
        } else {
            console_key_presses().release(code, source);
        }
    } else {
        const int direction = dpad_control(button.button);
        if (direction >= 0) pad_dpad[slot][direction] = down;
    }
}

void ControllerPorts::gamepad_added(SDL_JoystickID id) {
    // A gamepad that already has a slot is not opened a second time.
    if (slot_of(id) >= 0) return;
    int slot = -1;
    // The lowest free slot is taken, so a gamepad arriving after slot 0 was emptied goes there
    // even while slot 1 is in use.
    if (!slot_pads[0]) {
        slot = 0;
    } else if (!slot_pads[1]) {
        slot = 1;
    } else {
        return;  // both slots taken: this gamepad stays unused
    }
    GamepadHandle pad(SDL_OpenGamepad(id));
    if (!pad) {
        SDL_Log("Failed to open gamepad: %s", SDL_GetError());
        return;
    }
    const char* name = SDL_GetGamepadName(pad.get());
    SDL_Log("Gamepad %d connected: %s", slot + 1, name ? name : "");
    // The slot owns the handle from here on, and resetting it closes the gamepad.
    slot_pads[slot] = std::move(pad);
    slot_ids[slot] = id;
    show_slot_message(slot, "CONNECTED");
}

void ControllerPorts::gamepad_removed(SDL_JoystickID id) {
    const int slot = slot_of(id);
    if (slot < 0) return;
    SDL_Log("Gamepad %d disconnected", slot + 1);
    slot_pads[slot].reset();
    slot_ids[slot] = 0;
    // The flags belong to the slot, so any left set would keep the joystick pushed and pass to the
    // next gamepad in this slot.
    pad_dpad[slot] = {};
    pad_fire[slot] = false;
    pad_stick[slot] = {};
    for (int b = 0; b < kMappableButtonCount; ++b) {
        console_key_presses().release_source(mapped_button_source(slot, b));
    }
    show_slot_message(slot, "DISCONNECTED");
}

void ControllerPorts::swap_ports() {
    // Only the flag flips here; the `recompute` at the end of `controller_event` moves the held
    // controls to the other joystick.
    ports_swapped = !ports_swapped;
    const char* text = ports_swapped ? "CONTROLLER PORTS SWAPPED" : "CONTROLLER PORTS NORMAL";
    SDL_Log("%s", text);
    show_overlay_message(text);
}

void ControllerPorts::recompute() {
    // Gamepad slot feeding each joystick.
    const int pad_for[2] = {ports_swapped ? 1 : 0, ports_swapped ? 0 : 1};
    // The swap exchanges gamepads only: when swapped, joystick 0 reads slot 1 but still the arrow
    // keys.
    const KeySet* keys_for[2] = {&arrow_keys, &wasd_keys};
    for (int j = 0; j < 2; ++j) {
        const int s = pad_for[j];
        const KeySet& keys = *keys_for[j];
        auto held = [&](int d) {
            // A direction stays on while the D-pad, the stick or the key set still holds it.
            return static_cast<uint8_t>(pad_dpad[s][d] || pad_stick[s][d] || keys[d]);
        };
        JoystickState& stick = machine.joysticks[j];
        stick.up = held(kUp);
        stick.down = held(kDown);
        stick.left = held(kLeft);
        stick.right = held(kRight);
        stick.fire = static_cast<uint8_t>(pad_fire[s] || keys[kFire]);
    }
}

}  // namespace zelvik
