// SPDX-License-Identifier: Zlib
#include <SDL3/SDL.h>

#include "platform/desktop.h"

namespace zelvik {

void open_with_desktop(const std::string& uri) {
    SDL_OpenURL(uri.c_str());
}

std::vector<std::string> system_font_files() {
    return {
        "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/freefont/FreeSans.ttf",
        "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
    };
}

}  // namespace zelvik
