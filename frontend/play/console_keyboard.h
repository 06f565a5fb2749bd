// SPDX-License-Identifier: Zlib
// The on-screen console keyboard: all 48 keys of the console in its own groups and legends
// (the digits; + - x / = YES NO CLEAR ENTER; the three letter rows, the last one ending in "."
// and "?"; the space bar), drawn half-transparent over the bottom of the running game's
// picture, for a player without the PC keyboard at hand. The D-pad moves the cursor, A presses
// the key under it for as long as A is held (and at least the minimum frames of a console key
// press, so the program's keyboard scan sees it), B or Escape closes the keyboard; the mouse
// presses keys too. The presses reach the core through the console key presses that the game
// run's host adds to the keyboard state. The rectangles come from the geometry functions
// below, used alike by the drawing, the mouse and the tests.
#pragma once

#include <SDL3/SDL.h>

namespace zelvik {

class TextRenderer;

// One key of the on-screen keyboard: its legend (UTF-8), its console key code, and its width
// in half keys (2 for a letter). YES and NO close the same contacts as Y and N: `second` marks
// them, so that a code's own legend is the letter's.
struct OnScreenKey {
    const char* label;
    int code;
    int halves;
    bool second = false;
};

// Rows in screen order: the digits 0-9; + - x / = YES NO CLEAR ENTER; Q-P; A-L; Z-M . ?; the
// space bar.
inline constexpr int kKeyboardRowCount = 6;
// Keys on the keyboard: the console's 48.
inline constexpr int kKeyboardKeyCount = 48;
// Keys of row `row` (0 for a row outside the keyboard).
int keyboard_row_length(int row);
// The key at `row`, `column`; null outside the keyboard.
const OnScreenKey* keyboard_key(int row, int column);

// The legend of console key `code` on the keyboard ("1", "Q", "SPACE", "?", "CLEAR"; Y, not
// YES); null for a code it does not have.
const char* console_key_label(int code);

// The keyboard's panel: the full width of the game picture `picture` less a margin, over its
// bottom part, above the line of the overlay message.
SDL_FRect keyboard_panel_rect(const SDL_FRect& picture);
// The key at `row`, `column` over `picture`; empty outside the keyboard.
SDL_FRect keyboard_key_rect(const SDL_FRect& picture, int row, int column);
// The point size of the legends over `picture`: about half a key's height.
float keyboard_label_size(const SDL_FRect& picture);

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

    // Draws the panel, the keys, the cursor and the held key over `picture`; the legends in
    // `text` (SDL's debug font without it).
    void draw(SDL_Renderer* renderer, const SDL_FRect& picture, TextRenderer* text = nullptr) const;

  private:
    bool open = false;
    int row = 0;
    int column = 0;
    int held = 0;
};

}  // namespace zelvik
