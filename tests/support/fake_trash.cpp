// SPDX-License-Identifier: Zlib
// FakeTrash: records the path; on a scripted success deletes the file (when asked to).
#include "support/fake_trash.h"

namespace zelvik {

bool FakeTrash::move_to_trash(const std::filesystem::path& path) {
    requests.push_back(path);
    bool result = true;
    if (!results.empty()) {
        result = results.front();
        results.pop_front();
    }
    if (result && remove_moved_files) {
        std::error_code error;
        std::filesystem::remove(path, error);
    }
    return result;
}

}  // namespace zelvik
