// SPDX-License-Identifier: Zlib
// The Controls page of the Settings tab: one row per key action (the five controls of each
// joystick and the game's hotkeys) with its keys. A row is chosen with Up/Down, the D-pad, the
// wheel or a click, and Enter, A or the click asks for a key: the next key pressed becomes the
// row's key, swapped with the action that had it, so a key is never doubled; Escape or B
// cancels. A key that is also a console key (Space, the letters, the digits) says so on its
// row: the program scanning the console keyboard sees it too. Escape or B on the page goes
// back to the settings rows. The rows come from controls_row_rect, used by the drawing, the
// clicks and the tests.
#pragma once

#include <SDL3/SDL.h>

#include <string>

#include "frontend/play/key_bindings.h"

namespace zelvik {

class TextRenderer;

// The page's white panel, like the settings rows' panel.
SDL_FRect controls_panel_rect(const SDL_FRect& content_inner);
// Row `row` (0..kKeyActionCount - 1): its selection bar and click area; empty for others.
SDL_FRect controls_row_rect(const SDL_FRect& content_inner, int row);
// "Joystick 2 fire: Space  (also a console key)"; the row waiting for a key shows
// "Joystick 2 fire: press a key (Esc: cancel)".
std::string controls_row_text(const KeyBindings& keys, int row, bool waiting);

class ControlsPage {
  public:
    // What an input did to the page, for the app to act on.
    enum class Outcome { kNothing, kRedraw, kKeysChanged, kLeft };

    bool is_open() const { return open; }
    void show();
    void close();

    // A key press while the page is shown.
    Outcome key_down(SDL_Keycode key, KeyBindings& keys);
    // A gamepad button press while the page is shown.
    Outcome pad_button(SDL_GamepadButton button);
    // A left click at (x, y): a row is chosen and waits for its key.
    Outcome pointer_down(float x, float y, const SDL_FRect& content_inner);
    // One wheel notch: the row steps.
    Outcome wheel(bool up);

    void draw(SDL_Renderer* renderer, TextRenderer& text, const SDL_FRect& content_inner,
              const KeyBindings& keys) const;

    int row = 0;
    bool waiting = false;

  private:
    void step(int delta);
    bool open = false;
};

}  // namespace zelvik
