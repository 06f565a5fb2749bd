// SPDX-License-Identifier: Zlib
#include "support/cartridge_collection.h"

#include <zip.h>
#include <zlib.h>

#include "support/temp_folder.h"

namespace zelvik::test {

namespace fs = std::filesystem;

std::string bytes_with_crc(std::size_t size, std::uint32_t crc, std::uint32_t seed) {
    std::string bytes(size, '\0');
    std::uint32_t state = seed * 2654435761u + 1;
    for (std::size_t i = 0; i + 4 < size; ++i) {
        state = state * 1664525u + 1013904223u;
        bytes[i] = static_cast<char>(state >> 24);
    }
    if (size >= 4) force_crc(bytes, crc);
    return bytes;
}

void force_crc(std::string& bytes, std::uint32_t crc) {
    const std::size_t size = bytes.size();
    // CRC-32 (reflected, polynomial 0xEDB88320) of four more bytes d from register r is the
    // 32 steps without data applied to r ^ d; those steps can be run backwards from the
    // register the wanted CRC needs.
    const std::size_t head = size - 4;
    const std::uint32_t before =
        static_cast<std::uint32_t>(
            crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(head))) ^
        0xFFFFFFFFu;
    std::uint32_t r = crc ^ 0xFFFFFFFFu;
    for (int i = 0; i < 32; ++i) {
        r = (r & 0x80000000u) ? (((r ^ 0xEDB88320u) << 1) | 1u) : (r << 1);
    }
    const std::uint32_t tail = r ^ before;
    for (int i = 0; i < 4; ++i) bytes[head + i] = static_cast<char>(tail >> (8 * i));
}

bool write_zip(const fs::path& path,
               const std::vector<std::pair<std::string, std::string>>& members) {
    fs::create_directories(path.parent_path());
    int error = 0;
    zip_t* archive = zip_open(path.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) return false;
    for (const auto& [name, bytes] : members) {
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            if (source) zip_source_free(source);
            zip_discard(archive);
            return false;
        }
    }
    return zip_close(archive) == 0;
}

std::vector<CollectionFile> write_standard_collection(const fs::path& roms) {
    const std::vector<CollectionFile> files = {
        {"Killer Bees (USA).bin", 0xB096654E},
        {"4 in 1 Row (Europe).zip", 0x3BFEF56B},
        {"Sports/Alpine Skiing (USA, Europe).bin", 0x4663C4B6},
        {"my copy.bin", 0xA7344D1F},
        {"My Homebrew.bin", 0},
        {"vp_05.bin", 0x5AE57A8C},
        {"Air Battle (Europe).bin", 0xD94D4109},
    };
    const std::size_t sizes[] = {8192, 4096, 2048, 4096, 2048, 2048, 12288};
    std::uint32_t seed = 7;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const CollectionFile& file = files[i];
        const std::string bytes = file.crc ? bytes_with_crc(sizes[i], file.crc, ++seed)
                                           : bytes_with_crc(sizes[i], 0x12345678u, ++seed);
        const fs::path path = roms / fs::path(file.relative);
        if (path.extension() == ".zip") {
            write_zip(path, {{path.stem().string() + ".bin", bytes}});
        } else {
            write_file(path, bytes);
        }
    }
    return files;
}

}  // namespace zelvik::test
