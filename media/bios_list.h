// SPDX-License-Identifier: Zlib
// The list of installed BIOS images (the ".bin" and ".rom" files of the BIOS folder) and
// the rule that keeps the chosen BIOS setting pointing at one of them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "library/program_folders.h"

namespace zelvik {

// The file names (name and extension) of the regular ".bin" / ".rom" files (any letter
// case) in the BIOS folder, sorted case-insensitively and stably; empty when the folder
// is missing.
std::vector<std::string> list_installed_bios(const ProgramFolders& folders);

// Rebuilds `installed_bios` from the BIOS folder. When `keep_current` is false, or
// `bios_file` is not one of the names (exact comparison), `bios_file` becomes the first
// name or the empty text. Nothing is written to the settings file here.
void refresh_bios_list(const ProgramFolders& folders, std::vector<std::string>& installed_bios,
                       std::string& bios_file, bool keep_current);

}  // namespace zelvik
