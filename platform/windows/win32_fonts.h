// SPDX-License-Identifier: Zlib
// The TrueType files the text renderer tries on Windows, from the Windows font folder.
#pragma once

#include <string>
#include <vector>

namespace zelvik {

// tahoma, segoeui, micross and arial in the font folder (UTF-8 paths).
std::vector<std::string> windows_system_font_files();

// The Windows font folder: the known folder Fonts, else the Windows folder's "Fonts"; empty
// when neither can be read.
std::string windows_font_folder();

}  // namespace zelvik
