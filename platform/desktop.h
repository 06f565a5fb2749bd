// SPDX-License-Identifier: Zlib
// What the desktop offers every program: opening a document or a web address with the program
// the user chose for it, and the TrueType fonts the system has.
#pragma once

#include <string>
#include <vector>

namespace zelvik {

// A file:// URI opens the file it names, any other address is handed over as it is. Failures
// are silent.
void open_with_desktop(const std::string& uri);

// The TrueType files the text renderer tries, in order (UTF-8 paths).
std::vector<std::string> system_font_files();

}  // namespace zelvik
