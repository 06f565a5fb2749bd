// SPDX-License-Identifier: Zlib
// The Settings tab: the four settings as rows, changed and saved at once. Its drawing and the
// row changes join here; the Library quick settings already call apply_settings_row.
#include "frontend/frontend_app.h"

namespace zelvik {

void FrontendApp::draw_settings(const SDL_FRect&) {}

void FrontendApp::apply_settings_row() {}

}  // namespace zelvik
