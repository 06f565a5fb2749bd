// SPDX-License-Identifier: Zlib
// file_uri on Windows: file:///C:/folder/name or file://server/share/name, the UTF-8 bytes of
// the path percent-escaped except the unreserved characters and the separators.
#include <cstdio>

#include "platform/file_uri.h"

namespace zelvik {

std::string file_uri(const std::filesystem::path& path) {
    if (path.empty()) return {};
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) return {};
    const std::u8string utf8 = absolute.generic_u8string();
    std::string uri = "file:";
    if (!utf8.starts_with(u8"//")) uri += "///";
    for (const char8_t unit : utf8) {
        const unsigned char c = static_cast<unsigned char>(unit);
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~' ||
                          c == '/' || c == ':';
        if (keep) {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri;
}

}  // namespace zelvik
