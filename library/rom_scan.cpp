// SPDX-License-Identifier: Zlib
// The ROM folder scan.
#include "library/rom_scan.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

namespace zelvik {

std::vector<RomFile> scan_rom_folder(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::vector<RomFile> result;
    std::error_code error;
    if (!fs::exists(fs::status(folder, error))) return result;

    fs::directory_iterator it(folder, error);
    const fs::directory_iterator end;
    for (; !error && it != end; it.increment(error)) {
        std::error_code status_error;
        if (!fs::is_regular_file(it->status(status_error))) continue;
        const fs::path& path = it->path();
        const std::string extension = path.extension().string();
        if (extension != ".bin" && extension != ".BIN") continue;
        RomFile file;
        file.stem = path.stem().string();
        file.path = path.string();
        file.classification = classify_rom_name(path);
        result.push_back(std::move(file));
    }
    if (error) {
        std::printf("Zelvik: could not list the ROM folder %s: %s\n", folder.string().c_str(),
                    error.message().c_str());
    }

    // std::string compares bytes as unsigned characters, a prefix first.
    std::stable_sort(result.begin(), result.end(),
                     [](const RomFile& a, const RomFile& b) { return a.stem < b.stem; });
    return result;
}

}  // namespace zelvik
