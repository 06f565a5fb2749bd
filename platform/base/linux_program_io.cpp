// SPDX-License-Identifier: Zlib
#include <unistd.h>
#include <cstdio>

#include "platform/base/program_io.h"

namespace zelvik {

void start_log_file(const std::filesystem::path&) {
    // Piped or sent to a file, standard output would keep its lines until the buffer fills or
    // the program ends; a log read while the program runs, or after a crash, needs every line.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
}

std::vector<std::string> utf8_arguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

void make_standard_streams_binary() {}

LogToStandardError::LogToStandardError() {
    std::fflush(stdout);
    saved = dup(1);
    if (saved >= 0) dup2(2, 1);
}

LogToStandardError::~LogToStandardError() {
    std::fflush(stdout);
    if (saved >= 0) {
        dup2(saved, 1);
        close(saved);
    }
}

}  // namespace zelvik
