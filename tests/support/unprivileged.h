// SPDX-License-Identifier: Zlib
// Permission tests under any user. Root reads and writes every file whatever its mode, so a
// test that needs a file or folder the program may not use runs those steps as the
// unprivileged user "nobody" when the suite runs as root; as any other user nothing changes.
#pragma once

#include <filesystem>

namespace zelvik::test {

// While it lives, the process's effective user and group are nobody's (only when it started
// as root). `ok()` is false when the switch was refused; the test should then skip.
class ScopedUnprivileged {
  public:
    ScopedUnprivileged();
    ~ScopedUnprivileged();
    ScopedUnprivileged(const ScopedUnprivileged&) = delete;
    ScopedUnprivileged& operator=(const ScopedUnprivileged&) = delete;

    bool ok() const { return switched || !was_root; }

  private:
    bool was_root = false;
    bool switched = false;
};

// For a forked child before it runs the program: becomes nobody for good when root. False
// when that was refused.
bool become_unprivileged();

// Lets every user into `folder` (read and search), so that nobody can reach what a test made
// inside a temporary folder.
void open_to_everyone(const std::filesystem::path& folder);

}  // namespace zelvik::test
