// SPDX-License-Identifier: Zlib
// What the front-end adds to a game run: the pause menu, saved states, pictures and the time
// played. The game run shows it every event of its vertical-blank poll first and hands it the
// machine between two frames, where a state can be saved or loaded and the game can stand
// still; the core itself knows nothing of menus or files.
#pragma once

#include <SDL3/SDL.h>

namespace zelvik {

class GameSession {
  public:
    virtual ~GameSession() = default;

    // Called once after the machine's first reset, before the first frame.
    virtual void game_started() {}
    // Sees an event of the vertical-blank poll before the game does; true when the session
    // took it, and then the game does not see it. Runs inside a frame: it may only note what
    // to do, not change the machine.
    virtual bool take_event(const SDL_Event& event) = 0;
    // Called after every frame, also the last one (so what the frame's events asked for is
    // done); may save or load the machine, pause (returning when the player resumes) or ask
    // the game run to end through `machine.quit_requested`.
    virtual void between_frames() = 0;
    // Called once after the last frame, while the renderer and the audio stream still exist.
    virtual void game_ended() {}
};

}  // namespace zelvik
