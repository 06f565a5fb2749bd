// SPDX-License-Identifier: Zlib
// file_uri on Windows: the absolute path's UTF-8 text with "/" separators, escaped.
#include <system_error>

#include "platform/file_uri.h"
#include "platform/win32_forms.h"
#include "platform/windows/win32_text.h"

namespace zelvik {

std::string file_uri(const std::filesystem::path& path) {
    if (path.empty()) return {};
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) return {};
    return windows_file_uri(narrow(absolute.generic_wstring()));
}

}  // namespace zelvik
