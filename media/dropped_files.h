// SPDX-License-Identifier: Zlib
// What a file dropped on the window is taken for: a cartridge image, a 1,024-byte image that
// could be a cartridge or the console's BIOS, a cover picture or a manual. Only the name and
// the size count; anything else (a folder, a missing file, another kind) cannot be used.
#pragma once

#include <cstdint>
#include <filesystem>

#include "library/rom_scan.h"

namespace zelvik {

enum class DroppedFileKind { kRom, kRomOrBios, kCover, kManual, kUnusable };

// A ".bin" / ".rom" file of kBiosFileSize bytes asks which one it is.

DroppedFileKind dropped_file_kind(const std::filesystem::path& path);

}  // namespace zelvik
