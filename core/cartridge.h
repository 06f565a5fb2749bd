// SPDX-License-Identifier: Zlib
// Cartridge images: loading into the program banks with the layout their size gives, the CRC
// that identifies the game, and bank switching through port 1 and the bank latch.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zelvik {

// Reads the image at `path` (narrow file name) into bytes 0x400-0xFFF of the banks, sets
// rom_crc, bank_mode, megarom, three_k and openb, and prints the "ROM loaded: ..." report.
// False when the file cannot be read, its size is not a multiple of 1024, below 2 KiB, needs
// more than eight banks or is too big, a read comes up short, or memory runs out.
bool load_cartridge(const char* path);

// A cartridge image already in memory (from a zip archive, for instance), with the name the
// load report gives it.
struct CartridgeImage {
    std::string name;
    std::vector<uint8_t> bytes;
};

// As load_cartridge, for an image in memory.
bool load_cartridge_image(const CartridgeImage& image);

// Reads the file at `path` into `image` (its name the path) when its size can be a cartridge's;
// false, with `image` empty, otherwise.
bool read_cartridge_file(const char* path, CartridgeImage& image);

// CRC-32 of the whole file at `path` (narrow file name), the one load_cartridge sets as
// rom_crc; 0 when it cannot be opened.
uint32_t cartridge_file_crc(const char* path);

// Output to port 1 (OUTL, ORL, ANL P1): colour-line update, the latch, then the bank.
void write_port1(uint8_t value);

// Bank latch write (external bus, P1 bit 3 set, bits 4 and 6 clear, address >= 0x80).
void write_bank_latch(uint8_t value);

// BIOS size: the first kBiosSize bytes of a BIOS image fill 0x000-0x3FF of every bank.
inline constexpr int kBiosSize = 1024;
void install_bios(const uint8_t* bios);

// The first kBiosSize bytes of the file at `path` (a longer file is fine); false when it cannot
// be opened or is shorter.
bool read_bios(const char* path, uint8_t (&bios)[kBiosSize]);

// MegaROM data byte for an external read at `address`.
uint8_t read_megarom(uint8_t address);

}  // namespace zelvik
