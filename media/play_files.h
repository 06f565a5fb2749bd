// SPDX-License-Identifier: Zlib
// Where a game's play session keeps its files: the saved states with their thumbnails in
// STATES/ (<rom file name>.<slot>.state and .png, slots 1 to 4 and "resume") and the pictures
// taken during play in SCREENSHOTS/<rom stem>/<rom stem>_YYYYMMDD-HHMMSS.png, where the
// Screenshot tab and the Import Center find them. Names only; nothing here reads or writes.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>

namespace zelvik {

// Slots 1 .. kStateSlotCount are the player's; kResumeSlot is written on leaving a game.
inline constexpr int kStateSlotCount = 4;
inline constexpr int kResumeSlot = 0;

// "1" .. "4", or "resume" for kResumeSlot.
std::string state_slot_text(int slot);

// The folder a game's saved states are kept in and the name they are kept under.
struct StatePlace {
    std::filesystem::path folder;
    std::string name;
};

// A library game's: base/STATES and its ROM file name.
StatePlace library_state_place(const std::filesystem::path& base, const std::string& rom_filename);

// A cartridge played from outside the library: a folder of their own, base/STATES/outside-library,
// and the cartridge's CRC-32 ("0A1B2C3D.bin"), so that two cartridges never share a state, whatever
// their file names, and none takes a library game's.
StatePlace outside_library_state_place(const std::filesystem::path& base, std::uint32_t crc);

// place.folder/<place.name>.<slot>.state and .png; empty for a slot that does not exist or a
// name that is not a plain file name.
std::filesystem::path state_file_path(const StatePlace& place, int slot);
std::filesystem::path state_thumbnail_path(const StatePlace& place, int slot);

// base/STATES/<rom file name>.<slot>.state and .png; empty for a slot that does not exist
// or a ROM file name that is not a plain file name.
std::filesystem::path state_file_path(const std::filesystem::path& base,
                                      const std::string& rom_filename, int slot);
std::filesystem::path state_thumbnail_path(const std::filesystem::path& base,
                                           const std::string& rom_filename, int slot);

// "YYYYMMDD-HHMMSS" of a local time.
std::string capture_time_text(const std::tm& local_time);

// The local time of `time`.
std::tm local_time_of(std::time_t time);

// base/SCREENSHOTS/<stem>/<stem>_YYYYMMDD-HHMMSS.png for the stem of `rom_filename`, or with
// "_2", "_3", ... before ".png" when that name is taken; empty when the ROM file name or its
// stem is not a plain file name ("..bin" has the stem ".") or no free name is found.
std::filesystem::path free_screenshot_path(const std::filesystem::path& base,
                                           const std::string& rom_filename,
                                           const std::tm& local_time);

}  // namespace zelvik
