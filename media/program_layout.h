// SPDX-License-Identifier: Zlib
// The program folder's layout on first start: the folders a user fills (ROMS, BIOS, BOXART,
// MANUALS, SCREENSHOTS, METADATA) are made where they are missing, and a README.txt says
// what goes where. Nothing that exists is touched: a file that has a folder's name stays,
// and an existing README.txt is never rewritten.
#pragma once

#include <string>

#include "library/program_folders.h"

namespace zelvik {

// The README.txt of the program folder, naming every folder a user fills.
std::string program_readme_text();

// Creates the missing folders and, when none exists, README.txt. Quiet: a folder or file that
// cannot be made is left out and the program goes on without it.
void ensure_program_layout(const ProgramFolders& folders);

}  // namespace zelvik
