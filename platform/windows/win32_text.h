// SPDX-License-Identifier: Zlib
// Text at the Windows API: UTF-16 there, UTF-8 everywhere else in the program.
#pragma once

#include <string>
#include <string_view>

namespace zelvik {

// UTF-8 to UTF-16 and back with MultiByteToWideChar / WideCharToMultiByte (CP_UTF8, no flags):
// invalid sequences become U+FFFD. Embedded NULs are converted like any other character. An
// empty input, or one that converts to nothing, gives the empty string.
std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

}  // namespace zelvik
