// SPDX-License-Identifier: Zlib
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>

#include <cstdio>

#include "platform/base/program_io.h"

namespace zelvik {

void start_log_file(const std::filesystem::path& program_folder) {
    const std::filesystem::path log = program_folder / kLogFileName;
    // Emptied first, then both streams append, so their lines interleave as written.
    if (!_wfreopen(log.c_str(), L"w", stdout)) return;
    if (!_wfreopen(log.c_str(), L"a", stdout)) return;
    _wfreopen(log.c_str(), L"a", stderr);
    // The C library buffers a line-buffered stream fully here; each line is written at once
    // instead, so a crash keeps what came before it.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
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

void make_standard_streams_binary() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

LogToStandardError::LogToStandardError() {
    std::fflush(stdout);
    saved = _dup(1);
    if (saved >= 0) _dup2(2, 1);
}

LogToStandardError::~LogToStandardError() {
    std::fflush(stdout);
    if (saved >= 0) {
        _dup2(saved, 1);
        _close(saved);
    }
}

}  // namespace zelvik
