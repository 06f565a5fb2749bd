// SPDX-License-Identifier: Zlib
// A scripted trash for tests: each move takes the next prepared result and a successful move
// really takes the file away, so tests can see what left the folder.
#pragma once

#include <deque>
#include <vector>

#include "platform/trash.h"

namespace zelvik {

class FakeTrash : public Trash {
  public:
    // When no result is left, the move succeeds.
    bool move_to_trash(const std::filesystem::path& path) override;

    std::deque<bool> results;
    bool remove_moved_files = true;
    std::vector<std::filesystem::path> requests;
};

}  // namespace zelvik
