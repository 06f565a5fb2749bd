// SPDX-License-Identifier: Zlib
// The front-end's controls during a game: the on-screen keyboard and the Back button.
#include "frontend/play/play_controls.h"

#include "core/sdl/sdl_host.h"
#include "core/sdl/video_output.h"

namespace zelvik {

// Routes gamepad and mouse events to the on-screen keyboard and decides when the Back button
// leaves the game. A press passes through take_event to take_button_down, which may consume it,
// while releases go to button_up and are reported as not taken. Two flags carry Back's state from
// its press to its release. Clearing them here means a Back button held across a reset does not
// leave the game when it is let go.
void PlayControls::reset() {
    keyboard.reset();
    back_held = false;
    back_chorded = false;
}

void PlayControls::toggle_keyboard() {
    if (keyboard.is_open()) {
        keyboard.close();
    } else {
        keyboard.show();
    }
}

bool PlayControls::take_event(const SDL_Event& event) {
    switch (event.type) {
        case SDL_EVENT_GAMEPAD_BUTTON_DOWN:
            return take_button_down(static_cast<SDL_GamepadButton>(event.gbutton.button));
        case SDL_EVENT_GAMEPAD_BUTTON_UP:
            button_up(static_cast<SDL_GamepadButton>(event.gbutton.button));
            return false;
        case SDL_EVENT_MOUSE_BUTTON_DOWN: {
            if (!keyboard.is_open() || event.button.button != SDL_BUTTON_LEFT) return false;
            int w = 0;
            int h = 0;
            // Without a window size the keyboard's place in the picture is unknown, so the click
            // is left to others.
            if (!core_video().window || !SDL_GetWindowSize(core_video().window, &w, &h)) {
                return false;
            }
            return keyboard.click(event.button.x, event.button.y, picture_rect(w, h));
        }
        case SDL_EVENT_MOUSE_BUTTON_UP:
            if (event.button.button == SDL_BUTTON_LEFT) keyboard.release();
            return false;
        default:
            return false;
    }
}

// The order matters: Back + A and the stick are tested before the open keyboard's own buttons, so
// they work whether it is open or closed.
bool PlayControls::take_button_down(SDL_GamepadButton button) {
    if (button == SDL_GAMEPAD_BUTTON_BACK) {
        back_held = true;
        back_chorded = false;
        return true;
    }
    // With Back held, A toggles the keyboard instead of pressing the key under the cursor, and
    // marks Back so that its release does not leave the game.
    if (button == SDL_GAMEPAD_BUTTON_SOUTH && back_held) {
        back_chorded = true;
        toggle_keyboard();
        return true;
    }
    if (button == SDL_GAMEPAD_BUTTON_LEFT_STICK) {
        toggle_keyboard();
        return true;
    }
    // With the keyboard closed, the remaining buttons are left to the game.
    if (!keyboard.is_open()) return false;
    switch (button) {
        case SDL_GAMEPAD_BUTTON_DPAD_UP:
            keyboard.move(-1, 0);
            return true;
        case SDL_GAMEPAD_BUTTON_DPAD_DOWN:
            keyboard.move(1, 0);
            return true;
        case SDL_GAMEPAD_BUTTON_DPAD_LEFT:
            keyboard.move(0, -1);
            return true;
        case SDL_GAMEPAD_BUTTON_DPAD_RIGHT:
            keyboard.move(0, 1);
            return true;
        case SDL_GAMEPAD_BUTTON_SOUTH:
            keyboard.press();
            return true;
        case SDL_GAMEPAD_BUTTON_EAST:
            keyboard.close();
            return true;
        default:
            return false;
    }
}

void PlayControls::button_up(SDL_GamepadButton button) {
    if (button == SDL_GAMEPAD_BUTTON_BACK) {
        // Back alone leaves the game when it is let go; with A it opened the keyboard.
        if (back_held && !back_chorded) request_return_to_library();
        back_held = false;
        back_chorded = false;
    } else if (button == SDL_GAMEPAD_BUTTON_SOUTH) {
        // Runs for every release of A, whether or not its press reached a key.
        keyboard.release();
    }
}

}  // namespace zelvik
