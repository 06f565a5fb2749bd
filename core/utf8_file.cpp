// SPDX-License-Identifier: Zlib
#include "core/utf8_file.h"

#ifdef _WIN32
#include <filesystem>
#endif

namespace zelvik {

#ifdef _WIN32
namespace {

std::wstring wide(const char* utf8) {
    const std::string_view text(utf8);
    return std::filesystem::path(std::u8string(text.begin(), text.end())).wstring();
}

}  // namespace

std::FILE* open_utf8_file(const char* utf8_path, const char* mode) {
    return _wfopen(wide(utf8_path).c_str(), wide(mode).c_str());
}

#else
std::FILE* open_utf8_file(const char* utf8_path, const char* mode) {
    return std::fopen(utf8_path, mode);
}

#endif

}  // namespace zelvik
