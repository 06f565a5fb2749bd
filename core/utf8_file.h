// SPDX-License-Identifier: Zlib
// Files named by UTF-8 text, and the command line as UTF-8 text, on Linux and on Windows (whose
// C library reads a narrow file name or argument in the ANSI code page).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace zelvik {

// fopen of the file named `utf8_path`.
std::FILE* open_utf8_file(const char* utf8_path, const char* mode);

// The program's arguments, argv[0] first, as UTF-8.
std::vector<std::string> utf8_arguments(int argc, char** argv);

}  // namespace zelvik
