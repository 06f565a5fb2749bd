// SPDX-License-Identifier: Zlib
// PlaySession: the front-end's part of a game run (see GameSession). It sees each event of the
// game's poll first and hands it to the controls that belong to the front-end during a game
// (the on-screen console keyboard and the Back button), and draws the keyboard over the
// picture while the game runs. One session lives as long as the app and serves every game.
#pragma once

#include <SDL3/SDL.h>

#include "core/sdl/game_session.h"
#include "frontend/play_controls.h"

namespace zelvik {

class PlaySession : public GameSession {
  public:
    // Closes the keyboard and puts its drawing over the picture.
    void game_started() override;
    // The play controls take the events meant for them.
    bool take_event(const SDL_Event& event) override;
    void between_frames() override {}
    // Closes the keyboard and takes its drawing off the picture.
    void game_ended() override;

    PlayControls controls;
};

}  // namespace zelvik
