// SPDX-License-Identifier: Zlib
// The trash on Linux: GIO's g_file_trash (the freedesktop.org Trash).
#pragma once

#include "platform/trash.h"

namespace zelvik {

class GioTrash : public Trash {
  public:
    bool move_to_trash(const std::filesystem::path& path) override;
};

}  // namespace zelvik
