// SPDX-License-Identifier: Zlib
// The ROM folder scan: the ".bin" / ".BIN" files directly inside a folder, each with its
// stem, path and name classification, sorted by stem in byte order.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "library/rom_classification.h"

namespace zelvik {

// One file found by the scan. `stem` and `path` are the path's bytes (UTF-8 here), so a
// non-ASCII name leads back to the same file.
struct RomFile {
    std::string stem;
    std::string path;
    RomClassification classification;
};

// Regular files (links followed) directly inside `folder` whose extension is exactly ".bin"
// or ".BIN", sorted ascending by stem, byte by byte (upper case before lower case). A
// missing folder gives an empty list; a folder that cannot be listed is reported on stdout
// and gives what was listed before the failure.
std::vector<RomFile> scan_rom_folder(const std::filesystem::path& folder);

}  // namespace zelvik
