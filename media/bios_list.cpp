// SPDX-License-Identifier: Zlib
// The installed BIOS list.
#include "media/bios_list.h"

#include <algorithm>

#include "library/ascii_text.h"
#include "library/file_tests.h"

namespace zelvik {

namespace fs = std::filesystem;

std::vector<std::string> list_installed_bios(const ProgramFolders& folders) {
    std::vector<std::string> names;
    const fs::path& folder = folders.bios;
    if (!is_folder_at(folder)) return names;
    for (const fs::path& path : list_folder(folder)) {
        if (!is_regular_file_at(path)) continue;
        const std::string extension = ascii_lower(path.extension().string());
        if (extension == ".bin" || extension == ".rom") names.push_back(path.filename().string());
    }
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return ascii_lower(a) < ascii_lower(b);
    });
    return names;
}

void refresh_bios_list(const ProgramFolders& folders, std::vector<std::string>& installed_bios,
                       std::string& bios_file, bool keep_current) {
    installed_bios = list_installed_bios(folders);
    const bool present =
        std::find(installed_bios.begin(), installed_bios.end(), bios_file) != installed_bios.end();
    if (!keep_current || !present) {
        bios_file = installed_bios.empty() ? std::string() : installed_bios.front();
    }
}

}  // namespace zelvik
