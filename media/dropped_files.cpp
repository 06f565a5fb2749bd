// SPDX-License-Identifier: Zlib
// Telling dropped files apart by extension and size.
#include "media/dropped_files.h"

#include <system_error>

#include "library/rom_archive.h"
#include "media/import_operations.h"

namespace zelvik {

DroppedFileKind dropped_file_kind(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return DroppedFileKind::kUnusable;
    if (is_rom_archive_name(path)) return DroppedFileKind::kRom;
    if (has_allowed_extension(kMediaRom, path)) {
        const std::uintmax_t size = std::filesystem::file_size(path, error);
        return !error && size == kBiosFileSize ? DroppedFileKind::kRomOrBios
                                               : DroppedFileKind::kRom;
    }
    if (has_allowed_extension(kMediaCover, path)) return DroppedFileKind::kCover;
    if (has_allowed_extension(kMediaManual, path)) return DroppedFileKind::kManual;
    return DroppedFileKind::kUnusable;
}

}  // namespace zelvik
