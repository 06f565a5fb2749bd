// SPDX-License-Identifier: Zlib
// Front-end input: keys, gamepad, mouse and wheel on the active screen.
#include "frontend/frontend_app.h"

namespace zelvik {

void FrontendApp::handle_key_down(const SDL_KeyboardEvent&) {}
void FrontendApp::handle_mouse_button_down(const SDL_MouseButtonEvent&) {}
void FrontendApp::handle_mouse_wheel(const SDL_MouseWheelEvent&) {}
void FrontendApp::handle_gamepad_axis(const SDL_GamepadAxisEvent&) {}
void FrontendApp::handle_gamepad_button_down(const SDL_GamepadButtonEvent&) {}

}  // namespace zelvik
