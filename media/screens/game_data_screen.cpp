// SPDX-License-Identifier: Zlib
// The Game Data tab: the game data editor over a working copy of the selected game, and the
// description editor reached from the Library screen. Drawing, clicks, beginning, typing and
// saving join here; moving between fields and leaving without saving already work.
#include <SDL3/SDL.h>

#include "frontend/frontend_app.h"

namespace zelvik {

void FrontendApp::draw_game_data(const SDL_FRect&) {}

bool FrontendApp::game_data_click(float, float) {
    return false;
}

void FrontendApp::begin_edit() {}

void FrontendApp::select_edit_field(int delta) {
    edit_field += delta;
    if (edit_field < 0) edit_field = 13;
    if (edit_field > 13) edit_field = 0;
    redraw = true;
}

void FrontendApp::edit_selected_field() {}

void FrontendApp::save_edit() {}

void FrontendApp::cancel_edit() {
    if (text_input_active) SDL_StopTextInput(window);
    editing = false;
    text_input_active = false;
    redraw = true;
}

void FrontendApp::edit_game_description() {}

}  // namespace zelvik
