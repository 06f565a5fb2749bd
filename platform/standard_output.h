// SPDX-License-Identifier: Zlib
// Standard output sent to standard error while a LogToStandardError lives: a listing written
// to standard output stays clean of the log lines the work behind it prints.
#pragma once

namespace zelvik {

class LogToStandardError {
  public:
    LogToStandardError();
    ~LogToStandardError();
    LogToStandardError(const LogToStandardError&) = delete;
    LogToStandardError& operator=(const LogToStandardError&) = delete;

  private:
    int saved = -1;
};

}  // namespace zelvik
