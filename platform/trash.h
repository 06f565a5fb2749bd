// SPDX-License-Identifier: Zlib
// Moving a file to the desktop's trash, where the user can still restore it. GIO implements
// it; tests use a scripted fake.
#pragma once

#include <filesystem>

namespace zelvik {

// The desktop's own word for the trash, as messages name it: "Recycle Bin" on Windows, "Trash"
// on the Linux desktops.
const char* trash_word();

class Trash {
  public:
    virtual ~Trash() = default;
    // True when the file was moved; false when it failed or was refused.
    virtual bool move_to_trash(const std::filesystem::path& path) = 0;
};

}  // namespace zelvik
