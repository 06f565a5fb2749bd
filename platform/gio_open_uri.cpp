// SPDX-License-Identifier: Zlib
// open_with_desktop: g_app_info_launch_default_for_uri, which fails when no program is
// registered for the file's type (SDL_OpenURL only says whether xdg-open could be started).
#include "platform/gio_open_uri.h"

#include <gio/gio.h>

#include <cstdio>

namespace zelvik {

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

}  // namespace zelvik
