// SPDX-License-Identifier: Zlib
// The About and Credits tabs: one project page at a time with its page buttons, scrolling
// and the page editor. Drawing, clicks and editing join here.
#include "frontend/frontend_app.h"

namespace zelvik {

void FrontendApp::draw_project_page(const SDL_FRect&) {}

bool FrontendApp::project_page_click(float, float) {
    return false;
}

void FrontendApp::edit_project_page() {}

}  // namespace zelvik
