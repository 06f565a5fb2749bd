// SPDX-License-Identifier: Zlib
// Crash-safe replacement of files the program reads back later (settings, imported media,
// saved states). The new content goes to a temporary file in the target's folder, is flushed
// to the disk, then renamed over the target in one step: a crash, a full disk or a refused
// write leaves either the old file or the new one, never a part of either. Temporary files
// carry a short name no user file has (".HASH.PID-N.zelvik-tmp", HASH standing for the
// target's file name, whatever its length; earlier versions wrote the name itself there), so
// that those a crash left behind can be found and removed at the next start without touching
// anything else.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace zelvik {

// The outcome of one write. On failure `error` says why in a few words for a log or status
// line ("the disk is full", "the file is read-only", ...), and the target is as it was.
struct FileWriteResult {
    bool ok = false;
    std::string error;
};

// Replaces (or creates) `target` with `bytes`. A target whose owner may not write it (a
// read-only file) is refused and kept. A link is followed: the file it names is replaced.
FileWriteResult write_file_atomically(const std::filesystem::path& target, std::string_view bytes);

// The same with the content of the regular file `source`, copied as it is.
FileWriteResult copy_file_atomically(const std::filesystem::path& source,
                                     const std::filesystem::path& target);

// The name has the form of the temporary files above.
bool is_temporary_write_name(const std::string& file_name);

// Removes the temporary files in `folder` (not below it) whose writer is no longer running,
// and returns how many went. Those of another running copy of the program are kept. Meant
// for the start of the program, before it writes anything.
std::size_t remove_stale_temporary_files(const std::filesystem::path& folder);

}  // namespace zelvik
