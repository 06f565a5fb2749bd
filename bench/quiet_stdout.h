// SPDX-License-Identifier: Zlib
// Standard output sent to /dev/null while a QuietStdout lives, so that the log lines of the
// parts under measurement do not mix with the figures.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace zelvik::bench {

class QuietStdout {
  public:
    QuietStdout() {
        std::fflush(stdout);
        saved = dup(1);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 1);
            close(null);
        }
    }
    ~QuietStdout() {
        std::fflush(stdout);
        if (saved >= 0) {
            dup2(saved, 1);
            close(saved);
        }
    }
    QuietStdout(const QuietStdout&) = delete;
    QuietStdout& operator=(const QuietStdout&) = delete;

  private:
    int saved = -1;
};

}  // namespace zelvik::bench
