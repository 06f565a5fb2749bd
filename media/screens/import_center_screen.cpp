// SPDX-License-Identifier: Zlib
// The Import Center tab: the five media rows (ROM, BIOS, manual, cover, screenshot) of the
// selected catalogue entry with their IMPORT/ADD and DELETE buttons. Its drawing, clicks and
// row actions join here.
#include "frontend/frontend_app.h"

namespace zelvik {

void FrontendApp::draw_import_center(const SDL_FRect&) {}

bool FrontendApp::import_center_click(float, float) {
    return false;
}

void FrontendApp::import_row(int) {}

}  // namespace zelvik
