// SPDX-License-Identifier: Zlib
#include "platform/base/shared_library.h"
#include "platform/windows/win32_modules.h"
#include "platform/windows/win32_text.h"

namespace zelvik {

void* open_system_library(const std::string& name) {
    return load_from_system_folder(widen(name).c_str());
}

void* open_program_library(const std::string& name) {
    return load_beside_executable(widen(name).c_str());
}

void* library_symbol(void* library, const char* name) {
    return module_symbol(library, name);
}

void close_library(void* library) {
    free_module(library);
}

}  // namespace zelvik
