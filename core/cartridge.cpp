// SPDX-License-Identifier: Zlib
// Cartridge loading (layout by size, CRC-32, the load report) and bank switching.
#include "core/cartridge.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "core/machine.h"
#include "core/utf8_file.h"
#include "core/vdc.h"

namespace zelvik {
namespace {

constexpr long kCodeBytes = 3072;  // 0x400-0xFFF of a bank
constexpr long kSplit2K = 2048;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool is_megarom_size(long size) {
    return size == 32768 || size == 65536 || size == 131072 || size == 262144 || size == 524288 ||
           size == 1048576;
}

// Length of an open file, or -1.
long file_size(std::FILE* f) {
    if (std::fseek(f, 0, SEEK_END) != 0) return -1;
    long size = std::ftell(f);
    if (std::fseek(f, 0, SEEK_SET) != 0) return -1;
    return size;
}

}  // namespace

uint32_t cartridge_file_crc(const char* path) {
    File f(open_utf8_file(path, "rb"));
    if (!f) return 0;
    uLong crc = crc32(0L, Z_NULL, 0);
    unsigned char chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f.get())) > 0) {
        crc = crc32(crc, chunk, static_cast<uInt>(n));
    }
    return static_cast<uint32_t>(crc);
}

namespace {

bool read_exact(std::FILE* f, uint8_t* out, size_t count) {
    return std::fread(out, 1, count, f) == count;
}

}  // namespace

void install_bios(const uint8_t* bios) {
    for (auto& bank : machine.rom_banks) std::memcpy(bank, bios, kBiosSize);
}

bool read_bios(const char* path, uint8_t (&bios)[kBiosSize]) {
    File f(open_utf8_file(path, "rb"));
    return f && read_exact(f.get(), bios, kBiosSize);
}

namespace {

// The bank layout an image of `size` bytes needs; false when it cannot be a cartridge: not a
// multiple of 1024, or not fitting the eight banks.
struct Layout {
    bool mega = false;
    bool three_k = false;
    long split = kSplit2K;
    long banks = 0;
};

bool layout_for(long size, Layout& layout) {
    if (size < 0 || size % 1024 != 0) return false;
    layout.mega = is_megarom_size(size);
    layout.three_k = !layout.mega && size % kCodeBytes == 0;
    layout.split = layout.three_k ? kCodeBytes : kSplit2K;
    layout.banks = layout.mega ? 1 : size / layout.split;
    return layout.banks >= 1 && layout.banks <= kRomBankCount;
}

}  // namespace

bool read_cartridge_file(const char* path, CartridgeImage& image) {
    image = CartridgeImage{};
    File f(open_utf8_file(path, "rb"));
    if (!f) return false;
    const long size = file_size(f.get());
    // The layout is worked out before anything is read, so that a file that does not fit
    // the eight banks (or a huge file) is turned away without being read.
    Layout layout;
    if (!layout_for(size, layout)) return false;
    std::vector<uint8_t> bytes;
    try {
        bytes.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!read_exact(f.get(), bytes.data(), bytes.size())) return false;
    image.name = path;
    image.bytes = std::move(bytes);
    return true;
}

bool load_cartridge(const char* path) {
    CartridgeImage image;
    return read_cartridge_file(path, image) && load_cartridge_image(image);
}

bool load_cartridge_image(const CartridgeImage& cartridge) {
    const long size = static_cast<long>(cartridge.bytes.size());
    Layout layout;
    if (!layout_for(size, layout)) return false;
    const bool mega = layout.mega;
    const bool three_k = layout.three_k;
    const long split = layout.split;
    const long nb = layout.banks;
    const uint8_t* data = cartridge.bytes.data();

    const uint32_t crc = static_cast<uint32_t>(
        crc32(crc32(0L, Z_NULL, 0), data, static_cast<uInt>(cartridge.bytes.size())));

    // Everything is prepared first: a failed load leaves the banks and the MegaROM image as
    // they were.
    std::unique_ptr<uint8_t[]> mega_image;
    if (mega) {
        mega_image.reset(new (std::nothrow) uint8_t[kMegaRomSize]);
        if (!mega_image) return false;
        std::memcpy(mega_image.get(), data, static_cast<size_t>(size));
        for (long length = size; length < kMegaRomSize; length *= 2) {
            std::memcpy(mega_image.get() + length, mega_image.get(), static_cast<size_t>(length));
        }
    }

    machine.rom_crc = crc;
    if (mega) {
        machine.megarom = 1;
        machine.mega_rom = std::move(mega_image);
        std::memcpy(&machine.rom_banks[0][0x400], machine.mega_rom.get() + 0xFF400, kCodeBytes);
    } else {
        machine.three_k = three_k ? 1 : 0;
        // The start of the file lands in the highest bank.
        const uint8_t* next = data;
        for (long n = nb - 1; n >= 0; --n, next += split) {
            uint8_t* bank = machine.rom_banks[n];
            std::memcpy(bank + 0x400, next, static_cast<size_t>(split));
            // The upper 1 KiB of a 2 KiB block is seen twice, at 0x800 and 0xC00.
            if (!three_k) std::memcpy(bank + 0xC00, bank + 0x800, 0x400);
        }
    }

    machine.rom_bank = 0;
    machine.bank_mode = nb == 1   ? kBankSingle
                        : nb == 2 ? kBankTwo
                        : nb == 4 ? kBankFour
                                  : kBankLatched;
    if (std::memcmp(&machine.rom_banks[nb - 1][0x40C], "OPNB", 4) == 0) machine.openb = 1;

    std::printf(
        "ROM loaded: %s\n  size=%ld\n  crc=%08lX\n  nb=%d\n  bank=%d\n  three_k=%d\n"
        "  megaxrom=%d\n  exrom=%d\n  openb=%d\n",
        cartridge.name.c_str(), size, static_cast<unsigned long>(machine.rom_crc),
        static_cast<int>(nb), machine.bank_mode, machine.three_k, machine.megarom, machine.exrom,
        machine.openb);
    return true;
}

void write_port1(uint8_t value) {
    vdc_port1_written(value);
    machine.p1 = value;
    switch (machine.bank_mode) {
        case kBankTwo: {
            const bool bit0 = (value & 0x01) != 0;
            const bool reversed = machine.quirks.reversed_banks;
            machine.rom_bank = (bit0 != reversed) ? 0 : 1;
            break;
        }
        case kBankFour:
            machine.rom_bank = ~value & 3;
            break;
        case kBankLatched:
            machine.rom_bank = (value & 0x01) ? 0 : machine.bank_latch;
            break;
        default:
            break;
    }
}

void write_bank_latch(uint8_t value) {
    if (machine.bank_mode != kBankLatched) return;
    machine.bank_latch = ~value & 7;
    machine.rom_bank = (machine.p1 & 0x01) ? 0 : machine.bank_latch;
}

uint8_t read_megarom(uint8_t address) {
    if (!machine.megarom || !machine.mega_rom) return 0;
    const uint32_t page = (static_cast<uint32_t>(machine.ext_ram[0x81]) << 4) | (machine.p2 & 0x0F);
    return machine.mega_rom[((page << 8) | address) & (kMegaRomSize - 1)];
}

}  // namespace zelvik
