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

#include "platform/base/raw_files.h"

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

using raw_file::close_file;
using raw_file::current_process;
using raw_file::flush_folder;
using raw_file::flush_to_disk;
using raw_file::open_for_reading;
using raw_file::open_new;
using raw_file::process_is_running;
using raw_file::ProcessId;
using raw_file::read_some;
using raw_file::write_some;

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
