// SPDX-License-Identifier: Zlib
// A fresh folder under the system's temporary folder, removed with everything in it.
#pragma once

#include <filesystem>
#include <string>

namespace zelvik::test {

class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // path() / name
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

// Writes bytes to a file, creating parent folders; returns false on failure.
bool write_file(const std::filesystem::path& path, const std::string& bytes);
// The whole file, or an empty string when it cannot be read.
std::string read_file(const std::filesystem::path& path);

}  // namespace zelvik::test
