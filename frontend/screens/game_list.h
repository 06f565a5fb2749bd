// SPDX-License-Identifier: Zlib
// GameList: the list panel beside every screen. It shows the current view of the library (the
// whole catalogue on the Import Center) around the selection, and finds the row under a
// click. Its rows come from list_row_band, which the drawing and the clicks both use.
#pragma once

#include <SDL3/SDL.h>

#include <string>

#include "frontend/screens/library_screen.h"

namespace zelvik {

class FrontendApp;

class GameList {
  public:
    // Draws the heading and the rows into the list panel's inner rectangle.
    void draw(FrontendApp& app, const SDL_FRect& list_inner);
    // The view position of the row under (x, y); -1 when the click is on no listed game.
    long long position_at(const FrontendApp& app, float x, float y,
                          const SDL_FRect& list_inner) const;

  private:
    std::string line;       // the text of one row, kept between frames
    TextLines empty_lines;  // the way in, shown by an empty library
};

}  // namespace zelvik
