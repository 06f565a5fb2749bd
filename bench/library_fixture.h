// SPDX-License-Identifier: Zlib
// The game library that the start-up and render benchmarks run on, written into a folder laid
// out as beside the executable: the 60 official cartridges vp_01 to vp_60 in ROMS, a BIOS,
// a 300-line GAMEDATA/Gamelist.txt, a metadata file, a cover (PNG) and a manual (PDF) for
// every game, and a settings file for a window (not fullscreen).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zelvik::bench {

inline constexpr int kFixtureGames = 60;
inline constexpr int kFixtureGamelistLines = 300;

// Writes the library into `root` (created when missing). `cartridge` and `bios` are the
// images used for every ROM and for the BIOS. False with `error` set when a file cannot be
// written.
bool write_library_fixture(const std::filesystem::path& root, const std::vector<uint8_t>& cartridge,
                           const std::vector<uint8_t>& bios, std::string& error);

// The collection of the second start-up case: 300 cartridge files named as players name them,
// 250 images (50 of them one folder down) and 50 zip archives of one image each, with a BIOS
// and a windowed settings file. False with `error` set when a file cannot be written.
inline constexpr int kCollectionFiles = 300;
inline constexpr int kCollectionZips = 50;
bool write_collection_fixture(const std::filesystem::path& root, std::string& error);

// The images the front-end benchmarks give every ROM and the BIOS (their bytes do not matter
// to the front-end).
std::vector<uint8_t> fixture_cartridge();
std::vector<uint8_t> fixture_bios();

// Writes bytes to a file; false on failure.
bool write_bytes(const std::filesystem::path& path, const void* data, size_t size);

}  // namespace zelvik::bench
