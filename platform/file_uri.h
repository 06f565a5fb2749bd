// SPDX-License-Identifier: Zlib
// The file:// URI of a local path, as handed to libraries and to the desktop's open command.
#pragma once

#include <filesystem>
#include <string>

namespace zelvik {

// The URI of the path made absolute, every byte that needs it percent-escaped; empty when the
// path is empty or cannot be made absolute.
std::string file_uri(const std::filesystem::path& path);

}  // namespace zelvik
