// SPDX-License-Identifier: Zlib
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/base/raw_files.h"

namespace zelvik::raw_file {

namespace fs = std::filesystem;

ProcessId current_process() {
    return static_cast<ProcessId>(getpid());
}

bool process_is_running(ProcessId id) {
    if (id <= 0) return false;  // no writer has these ids; kill() would mean a group
    return kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM;
}

int open_new(const fs::path& path) {
    return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

int open_for_reading(const fs::path& path) {
    return open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

long write_some(int fd, const char* data, std::size_t size) {
    return write(fd, data, size);
}

long read_some(int fd, char* data, std::size_t size) {
    return read(fd, data, size);
}

int flush_to_disk(int fd) {
    return fsync(fd);
}

int close_file(int fd) {
    return close(fd);
}

// Without it a power cut may bring back the old name.
void flush_folder(const fs::path& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace zelvik::raw_file
