// SPDX-License-Identifier: Zlib
// widen and narrow through the Windows conversions; lengths are passed, never NUL-terminated.
#include "platform/windows/win32_text.h"

#include <windows.h>

#include <climits>

namespace zelvik {

// Converts text in two passes: the first call, without a buffer, measures the result and the
// second fills a string of that size. For example, the two UTF-8 bytes of "é" become one UTF-16
// unit. Input longer than INT_MAX gives the empty string, because the Windows calls take int
// lengths.
std::wstring widen(std::string_view utf8) {
    if (utf8.empty() || utf8.size() > INT_MAX) return {};
    const int size = static_cast<int>(utf8.size());
    const int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    if (units <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    if (MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), units) != units) return {};
    return wide;
}

std::string narrow(std::wstring_view utf16) {
    if (utf16.empty() || utf16.size() > INT_MAX) return {};
    const int size = static_cast<int>(utf16.size());
    // The last two arguments must be null for CP_UTF8.
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return {};
    std::string utf8(static_cast<std::size_t>(bytes), '\0');
    if (WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, utf8.data(), bytes, nullptr, nullptr) !=
        bytes) {
        return {};
    }
    return utf8;
}

}  // namespace zelvik
