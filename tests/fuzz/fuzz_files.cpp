// SPDX-License-Identifier: Zlib
// Scratch folder and file writes for the harnesses.
#include "fuzz/fuzz_files.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace zelvik::fuzz {
namespace {

namespace fs = std::filesystem;

class ScratchFolder {
  public:
    ScratchFolder() {
        std::error_code error;
        fs::path base = "/dev/shm";
        if (!fs::is_directory(base, error)) base = fs::temp_directory_path();
        std::string pattern = (base / "zelvik-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) fail("cannot make the scratch folder");
        path = pattern;
    }
    ~ScratchFolder() {
        std::error_code error;
        fs::remove_all(path, error);
    }

    fs::path path;
};

}  // namespace

const fs::path& scratch_folder() {
    static const ScratchFolder folder;
    return folder.path;
}

void write_bytes(const fs::path& path, const void* data, size_t size) {
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) fail("cannot write a scratch file");
    const bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    if (std::fclose(f) != 0 || !ok) fail("cannot write a scratch file");
}

void write_bytes(const fs::path& path, const std::string& bytes) {
    write_bytes(path, bytes.data(), bytes.size());
}

void write_bytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    write_bytes(path, bytes.data(), bytes.size());
}

void fail(const char* what) {
    std::fprintf(stderr, "fuzz expectation failed: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

}  // namespace zelvik::fuzz
