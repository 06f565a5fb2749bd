// SPDX-License-Identifier: Zlib
// The on-screen console keyboard: every console key that a host key stands for, drawn
// half-transparent over the bottom of the running game's picture, for a player without the
// PC keyboard at hand. The D-pad moves the cursor, A presses the key under it for as long as A
// is held (and at least the minimum frames of a console key press, so the program's keyboard
// scan sees it), B closes the keyboard; the mouse presses keys too. The presses reach the
// core through the console key presses that the game run's host adds to the keyboard state.
// The rectangles come from the geometry functions below, used alike by the drawing, the mouse
// and the tests.
#pragma once

#include <SDL3/SDL.h>

#include <array>

namespace zelvik {

// One key of the on-screen keyboard: its label, its console key code, and its width in key
// units (1 for a letter).
struct OnScreenKey {
    const char* label;
    int code;
    int units;
};

// Rows in screen order: the digits, the letter rows of a typewriter, then Space, ".", "/" and
// Return.
inline constexpr int kKeyboardRowCount = 5;
// Keys of row `row` (0 for a row outside the keyboard).
int keyboard_row_length(int row);
// The key at `row`, `column`; null outside the keyboard.
const OnScreenKey* keyboard_key(int row, int column);

// The label of console key `code` on the keyboard ("1", "Q", "SPACE", "."); null for a code
// it does not have.
const char* console_key_label(int code);

// The keyboard's panel: the full width of the game picture `picture` less a margin, over its
// bottom part, above the line of the overlay message.
SDL_FRect keyboard_panel_rect(const SDL_FRect& picture);
// The key at `row`, `column` over `picture`; empty outside the keyboard.
SDL_FRect keyboard_key_rect(const SDL_FRect& picture, int row, int column);

class ConsoleKeyboard {
  public:
    bool is_open() const { return open; }
    // Shows the keyboard; the cursor stays where it was last.
    void show();
    // Hides it; a key it holds goes up (after its minimum frames).
    void close();
    // Back to the start of a game: closed, cursor on "1", nothing held.
    void reset();

    // D-pad: moves the cursor by whole rows or keys, wrapping; a held key goes up first.
    void move(int rows, int columns);
    // A: presses the key under the cursor. A second press while held changes nothing.
    void press();
    // A released, or the mouse button up: the held key goes up.
    void release();
    // A left click at window position x, y over the picture `picture`: the key under it
    // becomes the cursor and is pressed until release. False when no key is there.
    bool click(float x, float y, const SDL_FRect& picture);

    int cursor_row() const { return row; }
    int cursor_column() const { return column; }
    // Console key code held by the keyboard now, 0 for none.
    int held_code() const { return held; }

    // Draws the panel, the keys, the cursor and the held key over `picture`.
    void draw(SDL_Renderer* renderer, const SDL_FRect& picture) const;

  private:
    bool open = false;
    int row = 0;
    int column = 0;
    int held = 0;
};

}  // namespace zelvik
