// SPDX-License-Identifier: Zlib
// The log of the windowed program on Windows: zelvik.exe is a GUI program without a console,
// so its log lines (standard output and standard error) go to zelvik.log beside it, a new file
// at each start. Elsewhere the log stays on standard output, written line by line.
#pragma once

#include <filesystem>

namespace zelvik {

inline constexpr const char* kLogFileName = "zelvik.log";

void start_log_file(const std::filesystem::path& program_folder);

}  // namespace zelvik
