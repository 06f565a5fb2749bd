// SPDX-License-Identifier: Zlib
// The gamepad and mouse controls of a running game that belong to the front-end: the
// on-screen console keyboard (opened and closed with the left stick's press, or Back + A on
// pads without stick buttons; driven by the D-pad, A and B, and by mouse clicks) and the Back
// button, which returns to the library when it is let go without A. They see each event of
// the game's poll before the core's own keys and the controller ports, and take the events
// meant for them, so that B closing the keyboard does not also reset the game and the D-pad
// moving its cursor does not also move a joystick.
#pragma once

#include <SDL3/SDL.h>

#include "frontend/play/console_keyboard.h"

namespace zelvik {

class PlayControls {
  public:
    // A game starts or ends: the keyboard closed with its cursor on "1", Back not held.
    void reset();
    // One event of the game's poll; true when it was taken (neither the core nor the
    // controller ports see it then). Releases are never taken, so that nothing stays held.
    bool take_event(const SDL_Event& event);
    // Opens the keyboard, or closes it when it is open.
    void toggle_keyboard();

    ConsoleKeyboard keyboard;

  private:
    bool take_button_down(SDL_GamepadButton button);
    void button_up(SDL_GamepadButton button);

    bool back_held = false;
    // A was pressed while Back was held: Back's release then does not leave the game.
    bool back_chorded = false;
};

}  // namespace zelvik
