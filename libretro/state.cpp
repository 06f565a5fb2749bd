// SPDX-License-Identifier: Zlib
#include "libretro/state.h"

#include <cstdint>
#include <cstring>
#include <span>

#include "core/machine.h"
#include "core/save_state.h"
#include "core/snapshot.h"

namespace zelvik::libretro {
namespace {

// The cartridge's and the BIOS's CRC-32, little-endian, before the snapshot.
constexpr std::size_t kTagBytes = 8;

// Written byte by byte, so the result does not depend on the host's byte order: 0x12345678 becomes
// 78 56 34 12.
void put_u32(uint8_t* out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}

// The casts come before the shifts, since a top byte of 0x80 or more would overflow an int.
uint32_t get_u32(const uint8_t* in) {
    return static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8 |
           static_cast<uint32_t>(in[2]) << 16 | static_cast<uint32_t>(in[3]) << 24;
}

}  // namespace

// Built from the snapshot's largest size, so a buffer of this size suits a smaller one too.
std::size_t state_size() {
    return kTagBytes + snapshot_max_size();
}

bool write_state(void* out, std::size_t size) {
    if (size < state_size()) return false;
    auto* bytes = static_cast<uint8_t*>(out);
    put_u32(bytes, machine.rom_crc);
    put_u32(bytes + 4, loaded_bios_crc());
    const std::size_t n = save_snapshot(machine, {bytes + kTagBytes, size - kTagBytes});
    // An empty snapshot counts as failure, though the tag is already in the buffer.
    if (n == 0) return false;
    // The rest is zeros, so that equal machines give equal states (netplay compares them).
    std::memset(bytes + kTagBytes + n, 0, size - kTagBytes - n);
    return true;
}

bool read_state(const void* in, std::size_t size) {
    if (size < kTagBytes) return false;
    const auto* bytes = static_cast<const uint8_t*>(in);
    // Both checksums must match before the snapshot is loaded, so a state of another game or BIOS
    // leaves the machine unchanged.
    if (get_u32(bytes) != machine.rom_crc || get_u32(bytes + 4) != loaded_bios_crc()) {
        return false;
    }
    return load_snapshot(machine, {bytes + kTagBytes, size - kTagBytes}) == SnapshotLoad::kLoaded;
}

}  // namespace zelvik::libretro
