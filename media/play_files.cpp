// SPDX-License-Identifier: Zlib
// Names of the saved states, their thumbnails and the pictures taken during play.
#include "media/play_files.h"

#include <cstdio>
#include <system_error>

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

fs::path slot_path(const fs::path& base, const std::string& rom_filename, int slot,
                   const char* extension) {
    if (!plain_file_name(rom_filename) || slot < 0 || slot > kStateSlotCount) return {};
    return base / ProgramFolders::kStatesName /
           (rom_filename + "." + state_slot_text(slot) + extension);
}

}  // namespace

std::string state_slot_text(int slot) {
    return slot == kResumeSlot ? "resume" : std::to_string(slot);
}

fs::path state_file_path(const fs::path& base, const std::string& rom_filename, int slot) {
    return slot_path(base, rom_filename, slot, ".state");
}

fs::path state_thumbnail_path(const fs::path& base, const std::string& rom_filename, int slot) {
    return slot_path(base, rom_filename, slot, ".png");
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
    const std::string name = stem + "_" + capture_time_text(local_time);
    for (int i = 1; i <= kMaxScreenshotSuffix; ++i) {
        std::string file_name = name;
        if (i > 1) file_name.append("_").append(std::to_string(i));
        fs::path candidate = folder / path_from_utf8(file_name + ".png");
        if (!name_taken(candidate)) return candidate;
    }
    return {};
}

}  // namespace zelvik
