// SPDX-License-Identifier: Zlib
// The standard output's descriptor is saved and pointed at standard error, then put back.
#include "platform/standard_output.h"

#include <cstdio>

#ifdef _WIN32
#include <io.h>
#define zelvik_dup _dup
#define zelvik_dup2 _dup2
#define zelvik_close _close
#else
#include <unistd.h>
#define zelvik_dup dup
#define zelvik_dup2 dup2
#define zelvik_close close
#endif

namespace zelvik {

LogToStandardError::LogToStandardError() {
    std::fflush(stdout);
    saved = zelvik_dup(1);
    if (saved >= 0) zelvik_dup2(2, 1);
}

LogToStandardError::~LogToStandardError() {
    std::fflush(stdout);
    if (saved >= 0) {
        zelvik_dup2(saved, 1);
        zelvik_close(saved);
    }
}

}  // namespace zelvik
