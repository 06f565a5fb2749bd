// SPDX-License-Identifier: Zlib
// file_uri through GLib's g_filename_to_uri, which takes the path's bytes as they are.
#include "platform/file_uri.h"

#include <glib.h>

namespace zelvik {

std::string file_uri(const std::filesystem::path& path) {
    if (path.empty()) return {};
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) return {};
    gchar* uri = g_filename_to_uri(absolute.c_str(), nullptr, nullptr);
    if (!uri) return {};
    std::string result(uri);
    g_free(uri);
    return result;
}

}  // namespace zelvik
