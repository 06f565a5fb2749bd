// SPDX-License-Identifier: Zlib
// Loading DLLs at run time from named places only: the executable's folder or the system
// folder, never the current directory or PATH, so no file dropped there is loaded instead.
#pragma once

#include <filesystem>

namespace zelvik {

// The folder of the running executable (GetModuleFileNameW); empty when it cannot be read.
std::filesystem::path executable_folder();

// The module `file_name` from the executable's folder, or null.
void* load_beside_executable(const wchar_t* file_name);
// The module `file_name` from the system folder (System32), or null.
void* load_from_system_folder(const wchar_t* file_name);
// The module `file_name` from the executable's folder, then the system folder; or null.
void* load_from_program_or_system_folder(const wchar_t* file_name);

// An exported function's address, or null.
void* module_symbol(void* module, const char* name);
void free_module(void* module);

}  // namespace zelvik
