// SPDX-License-Identifier: Zlib
#include <gio/gio.h>

#include <cstdio>

#include "platform/desktop.h"

namespace zelvik {

// Through GIO, which fails when no program is registered for the file's type (SDL_OpenURL only
// says whether xdg-open could be started).
bool open_with_desktop(const std::string& uri) {
    if (uri.empty()) return false;
    GError* error = nullptr;
    const gboolean launched = g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error);
    if (!launched) {
        std::printf("Zelvik: the desktop could not open %s: %s\n", uri.c_str(),
                    error && error->message ? error->message : "no program for it");
    }
    if (error) g_error_free(error);
    return launched != FALSE;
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
