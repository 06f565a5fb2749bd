// SPDX-License-Identifier: Zlib
// Screen: what every screen of the tab bar answers. FrontendApp draws the active screen into
// the content panel and hands it the events first; a screen keeps its own state from frame to
// frame and reaches what the screens share (library, view, settings, database, services,
// renderer) through the app it is given. An entry point that changes anything on the screen
// sets `app.redraw`; one that changes nothing leaves it alone.
#pragma once

#include <SDL3/SDL.h>

#include "frontend/ui/tab.h"

namespace zelvik {

class FrontendApp;

class Screen {
  public:
    virtual ~Screen() = default;

    // Draws the screen into the content panel's inner rectangle. Drawing only clamps the
    // screen's scroll position to what its text allows; it changes nothing else.
    virtual void draw(FrontendApp& app, const SDL_FRect& content_inner) = 0;

    // Keys and gamepad buttons. A key press (repeats never arrive here) or a button press
    // (the left stick arrives as the D-pad): true when the screen used it; false leaves it
    // to the app, which switches tabs (Tab, Left, Right, D-pad left and right), goes back
    // (Escape, B), activates (Enter, A) or moves the game list (Up, Down, D-pad up and down).
    virtual bool key_down(FrontendApp&, const SDL_KeyboardEvent&) { return false; }
    virtual bool pad_button(FrontendApp&, SDL_GamepadButton) { return false; }
    // Enter, gamepad A or a double click on a game-list row.
    virtual void activate(FrontendApp&) {}

    // Pointer: a left click at (x, y), `double_click` on the second click of a double click.
    // True when the screen took it; false lets the game list try it.
    virtual bool pointer_down(FrontendApp&, float /*x*/, float /*y*/, bool /*double_click*/,
                              const SDL_FRect& /*content_inner*/) {
        return false;
    }

    // Wheel: one notch up (`up`) or down with the pointer at (x, y). True when the screen
    // scrolled something; false moves the game list's selection.
    virtual bool wheel(FrontendApp&, bool /*up*/, float /*x*/, float /*y*/,
                       const SDL_FRect& /*content_inner*/) {
        return false;
    }

    // The tab bar (or a tab key) chose the screen's tab.
    virtual void shown(FrontendApp&, Tab) {}
};

}  // namespace zelvik
