// SPDX-License-Identifier: Zlib
// The executable's folder and module loading with LoadLibraryExW's restricted search flags.
#include "platform/windows/win32_modules.h"

#include <windows.h>

#include <string>

namespace zelvik {
namespace {

constexpr DWORD kPathBufferUnits = 32768;

}  // namespace

std::filesystem::path executable_folder() {
    std::wstring buffer(kPathBufferUnits, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), kPathBufferUnits);
    // A full buffer means the name was cut short.
    if (length == 0 || length >= kPathBufferUnits) return {};
    buffer.resize(length);
    return std::filesystem::path(buffer).parent_path();
}

void* load_beside_executable(const wchar_t* file_name) {
    const std::filesystem::path folder = executable_folder();
    if (folder.empty()) return nullptr;
    const std::filesystem::path file = folder / file_name;
    // The DLL's own dependencies are looked for beside it first, then in the system folder.
    return LoadLibraryExW(file.c_str(), nullptr,
                          LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
}

void* load_from_system_folder(const wchar_t* file_name) {
    return LoadLibraryExW(file_name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

void* load_from_program_or_system_folder(const wchar_t* file_name) {
    if (void* module = load_beside_executable(file_name)) return module;
    return load_from_system_folder(file_name);
}

void* module_symbol(void* module, const char* name) {
    if (!module) return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

void free_module(void* module) {
    if (module) FreeLibrary(static_cast<HMODULE>(module));
}

}  // namespace zelvik
