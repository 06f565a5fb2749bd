// SPDX-License-Identifier: Zlib
// The Screenshot tab: the selected game's screenshots one at a time, with PREVIOUS, NEXT and
// DELETE. The viewer, its image cache and its buttons join here.
#include "frontend/frontend_app.h"

namespace zelvik {

void FrontendApp::draw_screenshot_screen(const SDL_FRect&) {}

bool FrontendApp::screenshot_click(float, float) {
    return false;
}

void FrontendApp::step_screenshot(int) {}

void FrontendApp::drop_screenshot_image() {}

void FrontendApp::release_screenshot_viewer() {}

}  // namespace zelvik
