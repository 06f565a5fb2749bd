// SPDX-License-Identifier: Zlib
// Controller ports: key sets, gamepad slots, the port swap, and the joysticks built from them.
#include "frontend/controller_ports.h"

#include "core/machine.h"
#include "core/sdl/video_output.h"

namespace zelvik {
namespace {

enum Control { kUp = 0, kDown = 1, kLeft = 2, kRight = 3, kFire = 4 };

// The key-set flag that `key` drives, or -1.
int arrow_control(SDL_Keycode key) {
    switch (key) {
        case SDLK_UP:
        case SDLK_KP_8:
            return kUp;
        case SDLK_DOWN:
        case SDLK_KP_5:
            return kDown;
        case SDLK_LEFT:
        case SDLK_KP_4:
            return kLeft;
        case SDLK_RIGHT:
        case SDLK_KP_6:
            return kRight;
        case SDLK_RCTRL:
        case SDLK_RSHIFT:
            return kFire;
        default:
            return -1;
    }
}

int wasd_control(SDL_Keycode key) {
    switch (key) {
        case SDLK_W:
            return kUp;
        case SDLK_S:
            return kDown;
        case SDLK_A:
            return kLeft;
        case SDLK_D:
            return kRight;
        case SDLK_SPACE:
            return kFire;
        default:
            return -1;
    }
}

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

}  // namespace

int ControllerPorts::slot_of(SDL_JoystickID id) const {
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
            return;
    }
    recompute();
}

void ControllerPorts::key_event(SDL_Keycode key, bool down) {
    // A key in both sets would drive both; none is, but nothing here relies on it.
    const int arrow = arrow_control(key);
    if (arrow >= 0) arrow_keys[arrow] = down;
    const int wasd = wasd_control(key);
    if (wasd >= 0) wasd_keys[wasd] = down;
}

void ControllerPorts::axis_event(const SDL_GamepadAxisEvent& axis) {
    const int slot = slot_of(axis.which);
    if (slot < 0) return;
    Directions& stick = pad_stick[slot];
    if (axis.axis == SDL_GAMEPAD_AXIS_LEFTX) {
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
        if (down) swap_ports();
    } else {
        const int direction = dpad_control(button.button);
        if (direction >= 0) pad_dpad[slot][direction] = down;
    }
}

void ControllerPorts::gamepad_added(SDL_JoystickID id) {
    if (slot_of(id) >= 0) return;
    int slot = -1;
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
    slot_pads[slot] = std::move(pad);
    slot_ids[slot] = id;
}

void ControllerPorts::gamepad_removed(SDL_JoystickID id) {
    const int slot = slot_of(id);
    if (slot < 0) return;
    SDL_Log("Gamepad %d disconnected", slot + 1);
    slot_pads[slot].reset();
    slot_ids[slot] = 0;
    pad_dpad[slot] = {};
    pad_fire[slot] = false;
    pad_stick[slot] = {};
}

void ControllerPorts::swap_ports() {
    ports_swapped = !ports_swapped;
    const char* text = ports_swapped ? "CONTROLLER PORTS SWAPPED" : "CONTROLLER PORTS NORMAL";
    SDL_Log("%s", text);
    show_overlay_message(text);
}

void ControllerPorts::recompute() {
    // Gamepad slot feeding each joystick.
    const int pad_for[2] = {ports_swapped ? 1 : 0, ports_swapped ? 0 : 1};
    const KeySet* keys_for[2] = {&arrow_keys, &wasd_keys};
    for (int j = 0; j < 2; ++j) {
        const int s = pad_for[j];
        const KeySet& keys = *keys_for[j];
        auto held = [&](int d) {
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
