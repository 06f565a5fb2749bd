// SPDX-License-Identifier: Zlib
// A tiny disk of its own for full-disk tests: a tmpfs of a few pages mounted on a folder,
// which the test can fill to the last byte. Mounting needs root (or the mount capability);
// where it is refused, `mounted()` is false and `reason()` says why, for the test's skip.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace zelvik::test {

class SmallDisk {
  public:
    // Mounts a tmpfs of `bytes` (rounded up to pages) on `folder`, creating the folder.
    SmallDisk(const std::filesystem::path& folder, std::size_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return is_mounted; }
    const std::string& reason() const { return why_not; }
    const std::filesystem::path& path() const { return root; }

    // Writes a filler file until the disk refuses another byte.
    void fill();
    // Removes the filler again.
    void make_room();

  private:
    std::filesystem::path root;
    bool is_mounted = false;
    std::string why_not;
};

}  // namespace zelvik::test
