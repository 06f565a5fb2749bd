// SPDX-License-Identifier: Zlib
// Paths and the program's texts: every text inside the program is UTF-8, and a path is made from
// one and turned back into one only here. On Linux a path's bytes are the text itself; on
// Windows the path is UTF-16 and a plain std::string would be read in the ANSI code page.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zelvik {

inline std::filesystem::path path_from_utf8(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string path_to_utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace zelvik
