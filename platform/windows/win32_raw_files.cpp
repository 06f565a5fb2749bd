// SPDX-License-Identifier: Zlib
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include "platform/base/raw_files.h"

namespace zelvik::raw_file {

namespace fs = std::filesystem;

ProcessId current_process() {
    return GetCurrentProcessId();
}

bool process_is_running(ProcessId id) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
    if (!process) return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    CloseHandle(process);
    return running;
}

int open_new(const fs::path& path) {
    return _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}

int open_for_reading(const fs::path& path) {
    return _wopen(path.c_str(), _O_RDONLY | _O_BINARY);
}

long write_some(int fd, const char* data, std::size_t size) {
    return _write(fd, data, static_cast<unsigned>(size > 0x40000000 ? 0x40000000 : size));
}

long read_some(int fd, char* data, std::size_t size) {
    return _read(fd, data, static_cast<unsigned>(size));
}

int flush_to_disk(int fd) {
    return _commit(fd);
}

int close_file(int fd) {
    return _close(fd);
}

void flush_folder(const fs::path&) {}  // the rename is written through by the system

}  // namespace zelvik::raw_file
