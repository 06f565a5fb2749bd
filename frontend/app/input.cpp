// SPDX-License-Identifier: Zlib
// Front-end input: keys, gamepad buttons and stick, mouse clicks and the wheel. Each goes to
// the active screen first; what the screen leaves, the app turns into tab switches, going
// back, activation or game-list moves. A handler that changes something sets `redraw`; one
// that changes nothing leaves it alone.
#include <SDL3/SDL.h>

#include "frontend/app/frontend_app.h"
#include "frontend/ui/screen_frame.h"
#include "frontend/ui/screen_layout.h"
#include "frontend/ui/ui_scale.h"

namespace zelvik {
namespace {

constexpr Sint16 kStickThreshold = 16000;

}  // namespace

void FrontendApp::handle_key_down(const SDL_KeyboardEvent& key) {
    if (key.repeat) return;
    if (footer_shows_status) {
        footer_shows_status = false;
        redraw = true;
    }
    if (game_data_screen.editor_key_down(*this, key)) return;
    if (active_screen().key_down(*this, key)) return;
    switch (key.key) {
        case SDLK_TAB:
        case SDLK_RIGHT:
            next_tab();
            break;
        case SDLK_LEFT:
            previous_tab();
            break;
        case SDLK_RETURN:
            activate();
            break;
        case SDLK_ESCAPE:
            go_back();
            break;
        case SDLK_DOWN:
            move_selection(+1);
            break;
        case SDLK_UP:
            move_selection(-1);
            break;
        default:
            break;
    }
}

void FrontendApp::handle_text_input(const SDL_TextInputEvent& text_event) {
    // Only the game data editor takes text, and it keeps it on every tab.
    game_data_screen.text_input(*this, text_event.text);
}

void FrontendApp::handle_gamepad_button_down(const SDL_GamepadButtonEvent& button) {
    press_pad_button(static_cast<SDL_GamepadButton>(button.button));
}

void FrontendApp::press_pad_button(SDL_GamepadButton button) {
    if (game_data_screen.editor_pad_button(*this, button)) return;
    if (active_screen().pad_button(*this, button)) return;
    switch (button) {
        case SDL_GAMEPAD_BUTTON_SOUTH:
            activate();
            break;
        case SDL_GAMEPAD_BUTTON_EAST:
            go_back();
            break;
        case SDL_GAMEPAD_BUTTON_DPAD_UP:
            move_selection(-1);
            break;
        case SDL_GAMEPAD_BUTTON_DPAD_DOWN:
            move_selection(+1);
            break;
        case SDL_GAMEPAD_BUTTON_DPAD_LEFT:
            previous_tab();
            break;
        case SDL_GAMEPAD_BUTTON_DPAD_RIGHT:
            next_tab();
            break;
        default:
            break;
    }
}

void FrontendApp::handle_gamepad_axis(const SDL_GamepadAxisEvent& axis) {
    // Pushing the stick past the threshold presses the D-pad once; it must come back (or
    // cross to the other side) before it presses again.
    const Sint16 value = axis.value;
    if (axis.axis == SDL_GAMEPAD_AXIS_LEFTY) {
        if (value < -kStickThreshold) {
            if (!stick.up) press_pad_button(SDL_GAMEPAD_BUTTON_DPAD_UP);
            stick.up = true;
            stick.down = false;
        } else if (value > kStickThreshold) {
            if (!stick.down) press_pad_button(SDL_GAMEPAD_BUTTON_DPAD_DOWN);
            stick.down = true;
            stick.up = false;
        } else {
            stick.up = false;
            stick.down = false;
        }
    } else if (axis.axis == SDL_GAMEPAD_AXIS_LEFTX) {
        if (value < -kStickThreshold) {
            if (!stick.left) press_pad_button(SDL_GAMEPAD_BUTTON_DPAD_LEFT);
            stick.left = true;
            stick.right = false;
        } else if (value > kStickThreshold) {
            if (!stick.right) press_pad_button(SDL_GAMEPAD_BUTTON_DPAD_RIGHT);
            stick.right = true;
            stick.left = false;
        } else {
            stick.left = false;
            stick.right = false;
        }
    }
}

void FrontendApp::handle_mouse_button_down(const SDL_MouseButtonEvent& button) {
    if (button.button != SDL_BUTTON_LEFT || !window) return;
    if (footer_shows_status) {
        footer_shows_status = false;
        redraw = true;
    }
    const UiFrame frame = ui_frame(window);
    const SDL_FPoint p = frame.to_layout(button.x, button.y);
    const float x = p.x, y = p.y, w = frame.w, h = frame.h;
    const ScreenLayout layout = compute_layout(w, h);
    const bool double_click = button.clicks >= 2;

    if (hit_exit(x, y, w, h)) {
        running = false;
        return;
    }
    const int tab = hit_tab(x, y, w);
    if (tab >= 0) {
        set_tab(static_cast<Tab>(tab));
        return;
    }
    if (active_screen().pointer_down(*this, x, y, double_click, layout.content_inner)) return;

    const long long position = game_list.position_at(*this, x, y, layout.list_inner);
    if (position >= 0) {
        view.selected = static_cast<std::size_t>(position);
        redraw = true;
        if (double_click) activate();
    }
}

void FrontendApp::handle_mouse_wheel(const SDL_MouseWheelEvent& wheel) {
    if (wheel.y == 0.0f) return;
    const bool up = wheel.y > 0.0f;
    const UiFrame frame = ui_frame(window);
    // The pointer's position when the wheel turned.
    const SDL_FPoint p = frame.to_layout(wheel.mouse_x, wheel.mouse_y);
    if (active_screen().wheel(*this, up, p.x, p.y,
                              compute_layout(frame.w, frame.h).content_inner)) {
        return;
    }
    move_selection(up ? -1 : +1);
}

}  // namespace zelvik
