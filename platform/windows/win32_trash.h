// SPDX-License-Identifier: Zlib
// The trash on Windows: SHFileOperationW moving the file to the Recycle Bin.
#pragma once

#include "platform/trash.h"

namespace zelvik {

class Win32Trash : public Trash {
  public:
    bool move_to_trash(const std::filesystem::path& path) override;
};

}  // namespace zelvik
