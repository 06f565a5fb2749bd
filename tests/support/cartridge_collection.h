// SPDX-License-Identifier: Zlib
// Cartridge files as players keep them, made up by the tests: contents of the right size whose
// last four bytes are chosen so that the CRC-32 is a catalogue's, zip archives of them, and a
// whole collection named as the catalogue names its sets.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace zelvik::test {

// Changes the last four of `bytes` (at least four) so that their CRC-32 is `crc`.
void force_crc(std::string& bytes, std::uint32_t crc);

// `size` made-up bytes (from `seed`) whose CRC-32 is `crc`: the last four bytes are solved for.
std::string bytes_with_crc(std::size_t size, std::uint32_t crc, std::uint32_t seed = 1);

// Writes a zip archive holding each (name, bytes) pair, compressed; false when it cannot.
bool write_zip(const std::filesystem::path& path,
               const std::vector<std::pair<std::string, std::string>>& members);

// One cartridge of the collection below.
struct CollectionFile {
    std::string relative;  // under ROMS
    std::uint32_t crc;     // 0: not in the catalogue
};

// Writes under `roms`: "Killer Bees (USA).bin"; "4 in 1 Row (Europe).zip" holding its image;
// "Sports/Alpine Skiing (USA, Europe).bin" (one folder down); "my copy.bin" (Atlantis renamed);
// "My Homebrew.bin" (not in the catalogue); "vp_05.bin" (the image of Armored Encounter);
// "Air Battle (Europe).bin" (a Videopac+ image). Returns what it wrote.
std::vector<CollectionFile> write_standard_collection(const std::filesystem::path& roms);

}  // namespace zelvik::test
