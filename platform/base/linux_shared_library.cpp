// SPDX-License-Identifier: Zlib
#include <dlfcn.h>

#include "platform/base/shared_library.h"

namespace zelvik {

void* open_system_library(const std::string& name) {
    return dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* open_program_library(const std::string& name) {
    return dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* library_symbol(void* library, const char* name) {
    return dlsym(library, name);
}

void close_library(void* library) {
    dlclose(library);
}

}  // namespace zelvik
