// SPDX-License-Identifier: Zlib
#include "core/utf8_file.h"

#ifdef _WIN32
#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>

#include <filesystem>
#endif

namespace zelvik {

#ifdef _WIN32
namespace {

std::wstring wide(const char* utf8) {
    const std::string_view text(utf8);
    return std::filesystem::path(std::u8string(text.begin(), text.end())).wstring();
}

}  // namespace

std::FILE* open_utf8_file(const char* utf8_path, const char* mode) {
    return _wfopen(wide(utf8_path).c_str(), wide(mode).c_str());
}

std::vector<std::string> utf8_arguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide_argv = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide_argv) return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) {
        const std::u8string text = std::filesystem::path(wide_argv[i]).u8string();
        arguments.emplace_back(text.begin(), text.end());
    }
    LocalFree(wide_argv);
    return arguments;
}
#else
std::FILE* open_utf8_file(const char* utf8_path, const char* mode) {
    return std::fopen(utf8_path, mode);
}

std::vector<std::string> utf8_arguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}
#endif

}  // namespace zelvik
