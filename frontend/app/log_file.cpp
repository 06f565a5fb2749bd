// SPDX-License-Identifier: Zlib
#include "frontend/app/log_file.h"

#include <cstdio>

namespace zelvik {

void start_log_file(const std::filesystem::path& program_folder) {
#ifdef _WIN32
    const std::filesystem::path log = program_folder / kLogFileName;
    // Emptied first, then both streams append, so their lines interleave as written.
    if (!_wfreopen(log.c_str(), L"w", stdout)) return;
    if (!_wfreopen(log.c_str(), L"a", stdout)) return;
    _wfreopen(log.c_str(), L"a", stderr);
    // The C library buffers a line-buffered stream fully here; each line is written at once
    // instead, so a crash keeps what came before it.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
#else
    (void)program_folder;
    // Piped or sent to a file, standard output would keep its lines until the buffer fills or
    // the program ends; a log read while the program runs, or after a crash, needs every line.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
#endif
}

}  // namespace zelvik
