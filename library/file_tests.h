// SPDX-License-Identifier: Zlib
// Non-throwing file-system questions used by the library, the database and the media
// locator. A path whose status cannot be read is neither a file nor a folder; a listing
// that fails part-way gives what it had collected so far.
#pragma once

#include <filesystem>
#include <vector>

namespace zelvik {

// The path exists (links followed) and is a regular file.
bool is_regular_file_at(const std::filesystem::path& path);

// The path exists (links followed) and is a folder.
bool is_folder_at(const std::filesystem::path& path);

// The direct children of `folder` in the order the file system returns them.
std::vector<std::filesystem::path> list_folder(const std::filesystem::path& folder);

}  // namespace zelvik
