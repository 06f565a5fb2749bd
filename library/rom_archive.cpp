// SPDX-License-Identifier: Zlib
// Zip archives of cartridge images. An archive is small, so it is read whole and libzip works
// on the bytes in memory: the same code opens any file name on every system.
#include "library/rom_archive.h"

#include <zip.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <system_error>

#include "library/ascii_text.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

bool read_file(const fs::path& path, std::uintmax_t limit, std::vector<std::uint8_t>& bytes,
               std::string& error) {
    std::error_code code;
    const std::uintmax_t size = fs::file_size(path, code);
    if (code) {
        error = code.message();
        return false;
    }
    if (size > limit) {
        error = "the file is too large";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "the file cannot be opened";
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        error = "the file cannot be read";
        return false;
    }
    return true;
}

// Opens an archive held in `bytes` (which must outlive it).
Archive open_archive(const std::vector<std::uint8_t>& bytes, std::string& error) {
    zip_error_t zip_error;
    zip_error_init(&zip_error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zip_error);
    zip_t* archive = nullptr;
    if (source) {
        archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zip_error);
        if (!archive) zip_source_free(source);
    }
    if (!archive) error = zip_error_strerror(&zip_error);
    zip_error_fini(&zip_error);
    return Archive(archive);
}

std::vector<ArchiveImage> images_of(zip_t* archive) {
    std::vector<ArchiveImage> images;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0) continue;
        const zip_uint64_t wanted = ZIP_STAT_NAME | ZIP_STAT_SIZE | ZIP_STAT_CRC;
        if ((stat.valid & wanted) != wanted || !stat.name) continue;
        const std::string name = stat.name;
        if (name.empty() || name.back() == '/') continue;
        if (!is_cartridge_image_name(fs::path(name).filename())) continue;
        images.push_back({name, stat.size, stat.crc});
    }
    std::sort(images.begin(), images.end(),
              [](const ArchiveImage& a, const ArchiveImage& b) { return a.name < b.name; });
    return images;
}

bool has_extension(const fs::path& name, const char* a, const char* b) {
    const std::string extension = ascii_lower(name.extension().string());
    return extension == a || (b && extension == b);
}

}  // namespace

bool is_cartridge_image_name(const fs::path& name) {
    return has_extension(name, ".bin", ".rom");
}

bool is_rom_archive_name(const fs::path& name) {
    return has_extension(name, ".zip", nullptr);
}

ArchiveContents list_rom_archive(const fs::path& path) {
    ArchiveContents contents;
    std::vector<std::uint8_t> bytes;
    if (!read_file(path, kLargestRomArchive, bytes, contents.error)) return contents;
    const Archive archive = open_archive(bytes, contents.error);
    if (archive) contents.images = images_of(archive.get());
    return contents;
}

bool read_cartridge_bytes(const fs::path& path, CartridgeBytes& out) {
    out = CartridgeBytes{};
    if (!is_rom_archive_name(path.filename())) {
        return read_file(path, kLargestCartridgeImage, out.bytes, out.error);
    }
    std::vector<std::uint8_t> archive_bytes;
    if (!read_file(path, kLargestRomArchive, archive_bytes, out.error)) return false;
    const Archive archive = open_archive(archive_bytes, out.error);
    if (!archive) return false;
    const std::vector<ArchiveImage> images = images_of(archive.get());
    if (images.empty()) {
        out.error = "the archive holds no cartridge image (.bin or .rom)";
        return false;
    }
    const ArchiveImage& image = images.front();
    if (image.size > kLargestCartridgeImage) {
        out.error = "the cartridge image in the archive is too large";
        return false;
    }
    const Entry entry(zip_fopen(archive.get(), image.name.c_str(), 0));
    if (!entry) {
        out.error = zip_strerror(archive.get());
        return false;
    }
    out.bytes.resize(static_cast<std::size_t>(image.size));
    const zip_int64_t read = zip_fread(entry.get(), out.bytes.data(), out.bytes.size());
    if (read < 0 || static_cast<zip_uint64_t>(read) != image.size) {
        out.error = "the cartridge image in the archive is damaged";
        out.bytes.clear();
        return false;
    }
    out.member = image.name;
    return true;
}

}  // namespace zelvik
