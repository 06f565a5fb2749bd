// SPDX-License-Identifier: Zlib
// The few system calls that crash-safe writing needs, as plain file descriptors on both
// systems: open, read, write, flush to the disk, close, and whether a process still runs.
#pragma once

#include <cstddef>
#include <filesystem>

namespace zelvik::raw_file {

#ifdef _WIN32
using ProcessId = unsigned long;
#else
using ProcessId = long;
#endif

ProcessId current_process();
// True while process `id` runs (or exists and belongs to another user).
bool process_is_running(ProcessId id);

// A new file, never an existing one (O_EXCL); -1 with errno set when it cannot be made.
int open_new(const std::filesystem::path& path);
int open_for_reading(const std::filesystem::path& path);
// As write(2) and read(2): the bytes moved, or -1 with errno set.
long write_some(int fd, const char* data, std::size_t size);
long read_some(int fd, char* data, std::size_t size);
int flush_to_disk(int fd);
int close_file(int fd);
// Makes a rename in `folder` durable, where the system needs that asked.
void flush_folder(const std::filesystem::path& folder);

}  // namespace zelvik::raw_file
