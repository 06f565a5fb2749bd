// SPDX-License-Identifier: Zlib
// The front-end's part of a game run.
#include "frontend/play_session.h"

#include "core/sdl/video_output.h"

namespace zelvik {

void PlaySession::game_started() {
    controls.reset();
    set_picture_overlay([this](SDL_Renderer* renderer, const SDL_FRect& picture) {
        controls.keyboard.draw(renderer, picture);
    });
}

bool PlaySession::take_event(const SDL_Event& event) {
    return controls.take_event(event);
}

void PlaySession::game_ended() {
    set_picture_overlay(nullptr);
    controls.reset();
}

}  // namespace zelvik
