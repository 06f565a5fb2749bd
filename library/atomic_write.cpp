// SPDX-License-Identifier: Zlib
// Crash-safe file replacement through a flushed temporary file and a rename, and the removal
// of temporary files that a crash left behind.
#include "library/atomic_write.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <system_error>

#include "library/file_tests.h"
#include "library/utf8_path.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#endif

namespace zelvik {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTemporarySuffix = ".zelvik-tmp";
constexpr int kNameAttempts = 100;
constexpr std::size_t kCopyChunk = 64 * 1024;

// Names the failure in words a user understands; the system's text for the rarer ones.
std::string describe(const std::error_code& error) {
    if (error == std::errc::no_space_on_device) return "the disk is full";
#ifdef EDQUOT
    if (error.default_error_condition() == std::error_condition(EDQUOT, std::generic_category()))
        return "the disk is full";  // the user's quota
#endif
    if (error == std::errc::read_only_file_system) return "the disk is read-only";
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted)
        return "permission denied";
    if (error == std::errc::no_such_file_or_directory) return "the folder is missing";
    return error.message();
}

std::error_code last_error() {
    return {errno, std::generic_category()};
}

// The few system calls the writer needs, as plain file descriptors on both systems.
#ifdef _WIN32
using ProcessId = unsigned long;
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
#else
using ProcessId = long;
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
// Makes the rename itself durable: without it a power cut may bring back the old name.
void flush_folder(const fs::path& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}
#endif

// The target's file name in the temporary name: 16 hex digits (FNV-1a), so the temporary name
// stays short whatever the length of the name it stands for.
std::string name_hash(const std::string& name) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, hash >>= 4)
        text[static_cast<std::size_t>(i)] = kDigits[hash & 15];
    return text;
}

// 0 when every byte went out, else the errno of the failed write.
int write_all(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const long written = write_some(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (written == 0) return ENOSPC;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

// The writer's process id from a temporary file's name, when the name has that form.
std::optional<ProcessId> writer_of(const std::string& name) {
    if (name.size() <= kTemporarySuffix.size() + 1 || name.front() != '.') return std::nullopt;
    if (name.compare(name.size() - kTemporarySuffix.size(), kTemporarySuffix.size(),
                     kTemporarySuffix) != 0) {
        return std::nullopt;
    }
    const std::string stem = name.substr(0, name.size() - kTemporarySuffix.size());
    const std::size_t dot = stem.rfind('.');
    if (dot == std::string::npos || dot == 0) return std::nullopt;
    const std::string tag = stem.substr(dot + 1);  // "PID-N"
    const std::size_t dash = tag.find('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 == tag.size() || dash > 18)
        return std::nullopt;
    ProcessId id = 0;
    for (std::size_t i = 0; i < tag.size(); ++i) {
        if (i == dash) continue;
        if (tag[i] < '0' || tag[i] > '9') return std::nullopt;
        if (i < dash) id = id * 10 + (tag[i] - '0');
    }
    return id;
}

// Writes a new file through `fill(fd)` (which returns 0 or an errno) and renames it over
// `requested`. Every failure removes the temporary file and leaves the target as it was.
template <typename Fill>
FileWriteResult replace_file(const fs::path& requested, Fill fill) {
    std::error_code error;
    fs::path target = requested;
    if (fs::is_symlink(target, error)) {
        const fs::path resolved = fs::canonical(target, error);
        if (!error) target = resolved;
    }
    const fs::file_status existing = fs::status(target, error);
    if (fs::exists(existing)) {
        if (!fs::is_regular_file(existing))
            return {false, "something other than a file has its name"};
        // Honoured for every user: root may write anything, but a read-only mark is the
        // user's wish that the file stay as it is.
        if ((existing.permissions() & fs::perms::owner_write) == fs::perms::none)
            return {false, "the file is read-only"};
    }

    static std::atomic<unsigned> sequence{0};
    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    // Built by appending: GCC 12 warns falsely about "." + std::string (-Wrestrict).
    std::string prefix(1, '.');
    prefix += name_hash(target.filename().string());
    prefix += '.';
    prefix += std::to_string(current_process());
    prefix += '-';
    fs::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
        temporary = folder / path_from_utf8(prefix + std::to_string(sequence++) +
                                            std::string(kTemporarySuffix));
        fd = open_new(temporary);
        if (fd < 0 && errno != EEXIST) return {false, describe(last_error())};
    }
    if (fd < 0) return {false, "no free temporary name in the folder"};

    int failure = fill(fd);
    if (failure == 0 && flush_to_disk(fd) != 0) failure = errno;
    if (close_file(fd) != 0 && failure == 0) failure = errno;
    if (failure == 0) {
        if (fs::exists(existing)) fs::permissions(temporary, existing.permissions(), error);
        fs::rename(temporary, target, error);
        if (!error) {
            flush_folder(folder);
            return {true, {}};
        }
    } else {
        error = {failure, std::generic_category()};
    }
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return {false, describe(error)};
}

}  // namespace

FileWriteResult write_file_atomically(const fs::path& target, std::string_view bytes) {
    return replace_file(target,
                        [bytes](int fd) { return write_all(fd, bytes.data(), bytes.size()); });
}

FileWriteResult copy_file_atomically(const fs::path& source, const fs::path& target) {
    if (!is_regular_file_at(source)) return {false, "the source file is missing"};
    const int in = open_for_reading(source);
    if (in < 0) return {false, "the source file cannot be read (" + describe(last_error()) + ")"};
    int read_failure = 0;
    const FileWriteResult result = replace_file(target, [in, &read_failure](int fd) {
        char buffer[kCopyChunk];
        for (;;) {
            const long got = read_some(in, buffer, sizeof buffer);
            if (got < 0) {
                if (errno == EINTR) continue;
                read_failure = errno;
                return read_failure;
            }
            if (got == 0) return 0;
            if (const int failure = write_all(fd, buffer, static_cast<std::size_t>(got)))
                return failure;
        }
    });
    close_file(in);
    if (read_failure != 0) {
        return {false, "the source file cannot be read (" +
                           describe({read_failure, std::generic_category()}) + ")"};
    }
    return result;
}

bool is_temporary_write_name(const std::string& file_name) {
    return writer_of(file_name).has_value();
}

std::size_t remove_stale_temporary_files(const fs::path& folder) {
    const ProcessId self = current_process();
    std::size_t removed = 0;
    for (const fs::path& path : list_folder(folder)) {
        const std::optional<ProcessId> writer = writer_of(path.filename().string());
        if (!writer) continue;
        // Our own id on a leftover file means an earlier process had it.
        if (*writer != self && process_is_running(*writer)) continue;
        std::error_code error;
        if (!fs::is_regular_file(fs::symlink_status(path, error))) continue;
        if (fs::remove(path, error)) ++removed;
    }
    return removed;
}

}  // namespace zelvik
