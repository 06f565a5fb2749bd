// SPDX-License-Identifier: Zlib
// Cartridge images as the ROM folder holds them: a plain ".bin" / ".rom" file, or a ".zip"
// archive that holds one, read in place with libzip. An archive with several images stands
// for the first of them by name; the others are ignored.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zelvik {

// The largest file taken for a cartridge image (a MegaROM of 1 MiB) and for an archive.
inline constexpr std::uintmax_t kLargestCartridgeImage = 1024 * 1024;
inline constexpr std::uintmax_t kLargestRomArchive = 16 * 1024 * 1024;

// A cartridge image's name ends in ".bin" or ".rom", any letter case.
bool is_cartridge_image_name(const std::filesystem::path& name);
// ".zip", any letter case.
bool is_rom_archive_name(const std::filesystem::path& name);

// What an archive holds: its cartridge images (name, size, CRC-32 as the archive records
// them), by name. `error` says why the archive could not be read; then `images` is empty.
struct ArchiveImage {
    std::string name;
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
};
struct ArchiveContents {
    std::vector<ArchiveImage> images;
    std::string error;
};
ArchiveContents list_rom_archive(const std::filesystem::path& archive);

// The bytes of one cartridge image: the file itself, or the image an archive stands for.
// `member` is the archive's image ("" for a plain file). False with `error` set when the file
// or the archive cannot be read or holds no image.
struct CartridgeBytes {
    std::vector<std::uint8_t> bytes;
    std::string member;
    std::string error;
};
bool read_cartridge_bytes(const std::filesystem::path& path, CartridgeBytes& out);

}  // namespace zelvik
