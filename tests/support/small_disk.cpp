// SPDX-License-Identifier: Zlib
// Mounting, filling and unmounting a tiny tmpfs for full-disk tests.
#include "support/small_disk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace zelvik::test {
namespace {

constexpr const char* kFillerName = "disk-filler";

}  // namespace

SmallDisk::SmallDisk(const std::filesystem::path& folder, std::size_t bytes) : root(folder) {
    std::error_code error;
    std::filesystem::create_directories(root, error);
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    if (mount("zelvik-small-disk", root.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) !=
        0) {
        why_not = std::string("cannot mount a small tmpfs here (") + std::strerror(errno) +
                  "); full-disk behaviour needs root or the mount capability";
        return;
    }
    is_mounted = true;
}

SmallDisk::~SmallDisk() {
    if (is_mounted) umount2(root.c_str(), MNT_DETACH);
}

void SmallDisk::fill() {
    const int fd = open((root / kFillerName).c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0) return;
    char block[4096] = {};
    std::size_t size = sizeof block;
    // Whole blocks first, then ever smaller pieces, so that not one byte is left over.
    while (size > 0) {
        if (write(fd, block, size) < 0) size /= 2;
    }
    close(fd);
}

void SmallDisk::make_room() {
    std::error_code error;
    std::filesystem::remove(root / kFillerName, error);
}

}  // namespace zelvik::test
