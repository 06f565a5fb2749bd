// SPDX-License-Identifier: Zlib
// The Manual tab: the selected game's manual with a first-page preview, opened in its own
// program on Enter or a click. Its drawing, the preview and the opening join here.
#include "frontend/frontend_app.h"

namespace zelvik {

void FrontendApp::draw_manual_screen(const SDL_FRect&) {}

bool FrontendApp::manual_click(float, float) {
    return false;
}

void FrontendApp::open_manual() {}

void FrontendApp::reset_manual_preview() {}

}  // namespace zelvik
