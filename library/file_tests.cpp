// SPDX-License-Identifier: Zlib
// Non-throwing file-system questions.
#include "library/file_tests.h"

#include <system_error>

namespace zelvik {

namespace fs = std::filesystem;

bool is_regular_file_at(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(fs::status(path, error));
}

bool is_folder_at(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(fs::status(path, error));
}

std::vector<fs::path> list_folder(const fs::path& folder) {
    std::vector<fs::path> result;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    const fs::directory_iterator end;
    for (; !error && it != end; it.increment(error)) result.push_back(it->path());
    return result;
}

}  // namespace zelvik
