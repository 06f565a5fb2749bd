// SPDX-License-Identifier: Zlib
// Names of the saved states, their thumbnails and the pictures taken during play.
#include "media/play_files.h"

#include <cstdio>
#include <system_error>

#include <zlib.h>

#include "library/program_folders.h"
#include "library/utf8_path.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxScreenshotSuffix = 999;

// A ROM file name as the scan gives it: one path element, not "." or "..".
bool plain_file_name(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos;
}

bool name_taken(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    return fs::exists(status) || (error && error != std::errc::no_such_file_or_directory);
}

// File names have at most 255 bytes. A name that leaves no room for what follows it keeps its
// first bytes (cut between UTF-8 characters) and gets the CRC-32 of the whole name, so two long
// names that begin alike still get files of their own.
constexpr std::size_t kMaxFileName = 255;
constexpr std::size_t kLongestSlotSuffix = 13;        // ".resume.state"
constexpr std::size_t kLongestScreenshotSuffix = 24;  // "_YYYYMMDD-HHMMSS_999.png"
constexpr std::size_t kKeptOfALongName = 200;

std::string name_with_room(const std::string& name, std::size_t room) {
    if (name.size() + room <= kMaxFileName) return name;
    std::size_t cut = kKeptOfALongName;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    const auto crc = static_cast<unsigned>(
        crc32(0L, reinterpret_cast<const Bytef*>(name.data()), static_cast<uInt>(name.size())));
    char tag[16];
    std::snprintf(tag, sizeof tag, "~%08X", crc);
    return name.substr(0, cut) + tag;
}

fs::path slot_path(const StatePlace& place, int slot, const char* extension) {
    if (!plain_file_name(place.name) || slot < 0 || slot > kStateSlotCount) return {};
    return place.folder / path_from_utf8(name_with_room(place.name, kLongestSlotSuffix) + "." +
                                         state_slot_text(slot) + extension);
}

}  // namespace

std::string state_slot_text(int slot) {
    return slot == kResumeSlot ? "resume" : std::to_string(slot);
}

StatePlace library_state_place(const fs::path& base, const std::string& rom_filename) {
    return {base / ProgramFolders::kStatesName, rom_filename};
}

StatePlace outside_library_state_place(const fs::path& base, std::uint32_t crc) {
    char name[16];
    std::snprintf(name, sizeof name, "%08X.bin", static_cast<unsigned>(crc));
    return {base / ProgramFolders::kStatesName / "outside-library", name};
}

fs::path state_file_path(const StatePlace& place, int slot) {
    return slot_path(place, slot, ".state");
}

fs::path state_thumbnail_path(const StatePlace& place, int slot) {
    return slot_path(place, slot, ".png");
}

fs::path state_file_path(const fs::path& base, const std::string& rom_filename, int slot) {
    return state_file_path(library_state_place(base, rom_filename), slot);
}

fs::path state_thumbnail_path(const fs::path& base, const std::string& rom_filename, int slot) {
    return state_thumbnail_path(library_state_place(base, rom_filename), slot);
}

std::string capture_time_text(const std::tm& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

std::tm local_time_of(std::time_t time) {
    std::tm result{};
#ifdef _WIN32
    localtime_s(&result, &time);
#else
    localtime_r(&time, &result);
#endif
    return result;
}

fs::path free_screenshot_path(const fs::path& base, const std::string& rom_filename,
                              const std::tm& local_time) {
    if (!plain_file_name(rom_filename)) return {};
    const std::string stem = path_from_utf8(rom_filename).stem().string();
    // The stem names a folder: "..bin" and "...bin" have the stems "." and "..".
    if (!plain_file_name(stem)) return {};
    const fs::path folder = base / ProgramFolders::kScreenshotsName / path_from_utf8(stem);
    const std::string name =
        name_with_room(stem, kLongestScreenshotSuffix) + "_" + capture_time_text(local_time);
    for (int i = 1; i <= kMaxScreenshotSuffix; ++i) {
        std::string file_name = name;
        if (i > 1) file_name.append("_").append(std::to_string(i));
        fs::path candidate = folder / path_from_utf8(file_name + ".png");
        if (!name_taken(candidate)) return candidate;
    }
    return {};
}

}  // namespace zelvik
