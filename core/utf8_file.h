// SPDX-License-Identifier: Zlib
// Files named by UTF-8 text on Linux and on Windows (whose C library reads a narrow file name
// in the ANSI code page, so the wide form of fopen is the only one that opens every name).
#pragma once

#include <cstdio>

namespace zelvik {

// fopen of the file named `utf8_path`.
std::FILE* open_utf8_file(const char* utf8_path, const char* mode);

}  // namespace zelvik
