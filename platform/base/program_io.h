// SPDX-License-Identifier: Zlib
// The program's arguments and standard streams, which differ between the systems: Windows
// hands a narrow argument over in the ANSI code page, adds a CR before each LF written in
// text mode, and gives a GUI program no console.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zelvik {

// The log of the windowed program on Windows: zelvik.exe is a GUI program without a console,
// so its log lines (standard output and standard error) go to zelvik.log beside it, a new file
// at each start. Elsewhere the log stays on standard output, written line by line.
inline constexpr const char* kLogFileName = "zelvik.log";
void start_log_file(const std::filesystem::path& program_folder);

// The program's arguments, argv[0] first, as UTF-8.
std::vector<std::string> utf8_arguments(int argc, char** argv);

// Standard output and standard error write their bytes as they are (no CR before each LF).
void make_standard_streams_binary();

// Standard output goes to standard error while one lives: a listing written to standard output
// stays clean of the log lines the work behind it prints.
class LogToStandardError {
  public:
    LogToStandardError();
    ~LogToStandardError();
    LogToStandardError(const LogToStandardError&) = delete;
    LogToStandardError& operator=(const LogToStandardError&) = delete;

  private:
    int saved = -1;  // the standard output's own descriptor
};

}  // namespace zelvik
