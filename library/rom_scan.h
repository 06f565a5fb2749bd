// SPDX-License-Identifier: Zlib
// The ROM folder scan: the cartridge images in a folder and in its subfolders (one level down):
// ".bin" and ".rom" files and ".zip" archives that hold one, each with its stem, path, name
// classification, size and CRC-32, sorted by stem in byte order.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "library/rom_classification.h"

namespace zelvik {

// The size of the console's BIOS image: a file of this size in the ROM folder is not a game.
inline constexpr std::uintmax_t kBiosFileSize = 1024;

// One file found by the scan. `stem` and `path` are the path's bytes (UTF-8 here), so a
// non-ASCII name leads back to the same file. For an archive they are the archive's, and
// `member` names the image inside it.
struct RomFile {
    std::string stem;
    std::string path;
    RomClassification classification;
    std::string member;      // the image inside a ".zip"; empty for a plain file
    std::uint64_t size = 0;  // of the image
    std::uint32_t crc = 0;   // CRC-32 of the image, when `crc_known`
    bool crc_known = false;
};

// Regular files (links followed) inside `folder` and inside each of its subfolders (not
// deeper; subfolders whose name starts with "." are left out) whose extension is ".bin",
// ".rom" or ".zip" in any letter case, sorted ascending by stem, byte by byte (upper case
// before lower case), then by path. An archive counts when it holds a cartridge image; one
// with several stands for the first by name, one that cannot be read is left out; both are
// reported on stdout. A missing folder gives an empty list; a folder that cannot be listed is
// reported on stdout and gives what was listed before the failure.
std::vector<RomFile> scan_rom_folder(const std::filesystem::path& folder);

// The RomFile of one plain image file (its CRC read from it when it is no larger than a
// cartridge can be) or archive; false for an archive that holds no image or cannot be read,
// with `problem` telling why.
bool make_rom_file(const std::filesystem::path& path, RomFile& file, std::string& problem);

}  // namespace zelvik
