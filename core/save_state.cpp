// SPDX-License-Identifier: Zlib
// The state record. All numbers are little-endian. Layout:
//   "ZELVIKST"  magic, 8 bytes
//   u32         format version
//   u32         CRC-32 of the BIOS (the 1024 bytes in the program banks)
//   u32         CRC-32 of the cartridge file
//   i8          region setting: 1 PAL, 0 NTSC, -1 AUTO
//   u32         payload length
//   payload     the machine's snapshot (core/snapshot.h)
//   u32         CRC-32 of everything before it
// The closing CRC covers the header too, so a damaged header is refused as damaged instead of
// being taken for a state of another BIOS or cartridge. States of format version 1, whose
// payload held the fields of visit_state_v1 with the whole frame and collision buffers, still
// load.
#include "core/save_state.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

#include "core/cartridge.h"
#include "core/machine.h"
#include "core/machine_fields.h"
#include "core/snapshot.h"

namespace zelvik {
namespace {

constexpr uint8_t kMagic[8] = {'Z', 'E', 'L', 'V', 'I', 'K', 'S', 'T'};
constexpr size_t kHeaderSize = 8 + 4 + 4 + 4 + 1 + 4;
constexpr int kSnapEntries = kSnapLines * 256 * 2;
constexpr size_t kTrailerSize = 4;
constexpr uint32_t kFirstVersion = 1;

// Every field of a version 1 state, in file order.
template <class Visitor>
void visit_state_v1(Machine& m, Visitor& v) {
    visit_machine_fields(m, v);
    // video: snap memory (one bit per entry), buffers and latches
    v.snap_bits(m.snap_table);
    v.bytes(m.frame_buffer, sizeof m.frame_buffer);
    v.bytes(m.collision_buffer, sizeof m.collision_buffer);
    visit_latch_and_noise_fields(m, v);
}

uint32_t read_u32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// Reads a version 1 payload. The caller has checked the length, so reads stay inside `in`.
class Reader {
  public:
    explicit Reader(const uint8_t* in) : in(in) {}

    void u8(uint8_t& value) { value = *in++; }
    void u16(uint16_t& value) {
        value = static_cast<uint16_t>(in[0] | in[1] << 8);
        in += 2;
    }
    void u32(uint32_t& value) { value = get32(); }
    void i32(int& value) { value = static_cast<int32_t>(get32()); }
    void bytes(uint8_t* data, size_t count) {
        std::memcpy(data, in, count);
        in += count;
    }
    // The snap table as one bit per entry, in [line][value][kind] order, eight to a byte.
    void snap_bits(SnapTable& table) {
        table.clear();
        for (int i = 0; i < kSnapEntries / 8; ++i) {
            for (uint8_t packed = *in++; packed != 0; packed &= packed - 1) {
                const int entry = i * 8 + std::countr_zero(packed);
                table.set(entry / 512, (entry / 2) % 256, entry % 2);
            }
        }
    }

  private:
    uint32_t get32() {
        const uint32_t value = read_u32(in);
        in += 4;
        return value;
    }

    const uint8_t* in;
};

// Counts the payload's bytes without touching the machine.
class Counter {
  public:
    void u8(uint8_t) { size += 1; }
    void u16(uint16_t) { size += 2; }
    void u32(uint32_t) { size += 4; }
    void i32(int) { size += 4; }
    void bytes(const uint8_t*, size_t count) { size += count; }
    void snap_bits(const SnapTable&) { size += kSnapEntries / 8; }

    size_t size = 0;
};

size_t payload_size_v1() {
    Counter counter;
    visit_state_v1(machine, counter);
    return counter.size;
}

void put_u32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

uint32_t crc_of(const uint8_t* data, size_t count) {
    return static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), data, static_cast<uInt>(count)));
}

}  // namespace

uint32_t loaded_bios_crc() {
    return crc_of(machine.rom_banks[0], kBiosSize);
}

std::vector<uint8_t> save_state() {
    const size_t payload = snapshot_size(machine);
    std::vector<uint8_t> out(sizeof kMagic);
    std::memcpy(out.data(), kMagic, sizeof kMagic);
    put_u32(out, kSaveStateVersion);
    put_u32(out, loaded_bios_crc());
    put_u32(out, machine.rom_crc);
    out.push_back(static_cast<uint8_t>(machine.region));
    put_u32(out, static_cast<uint32_t>(payload));
    out.resize(kHeaderSize + payload + kTrailerSize);
    save_snapshot(machine, std::span<uint8_t>(out.data() + kHeaderSize, payload));
    const uint32_t crc = crc_of(out.data(), kHeaderSize + payload);
    for (int i = 0; i < 4; ++i)
        out[kHeaderSize + payload + i] = static_cast<uint8_t>(crc >> (8 * i));
    return out;
}

LoadStateResult load_state(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return LoadStateResult::kEmpty;
    const size_t magic_part = std::min(bytes.size(), sizeof kMagic);
    if (std::memcmp(bytes.data(), kMagic, magic_part) != 0) return LoadStateResult::kNotAState;
    if (bytes.size() < sizeof kMagic + 4) return LoadStateResult::kCutShort;
    const uint32_t version = read_u32(bytes.data() + 8);
    if (version != kSaveStateVersion && version != kFirstVersion) {
        return LoadStateResult::kOtherVersion;
    }
    if (bytes.size() < kHeaderSize) return LoadStateResult::kCutShort;

    // A version 1 payload has one length; a snapshot's is in the header.
    const size_t payload =
        version == kFirstVersion ? payload_size_v1() : read_u32(bytes.data() + 21);
    if (version != kFirstVersion && payload > snapshot_max_size()) return LoadStateResult::kDamaged;
    const size_t total = kHeaderSize + payload + kTrailerSize;
    if (bytes.size() < total) return LoadStateResult::kCutShort;
    if (bytes.size() > total || read_u32(bytes.data() + 21) != payload) {
        return LoadStateResult::kDamaged;
    }
    if (read_u32(bytes.data() + total - kTrailerSize) !=
        crc_of(bytes.data(), total - kTrailerSize)) {
        return LoadStateResult::kDamaged;
    }
    if (read_u32(bytes.data() + 12) != loaded_bios_crc()) return LoadStateResult::kOtherBios;
    if (read_u32(bytes.data() + 16) != machine.rom_crc) return LoadStateResult::kOtherCartridge;
    const int8_t region = static_cast<int8_t>(bytes[20]);
    if (region < static_cast<int8_t>(Region::kAuto) || region > static_cast<int8_t>(Region::kPal))
        return LoadStateResult::kDamaged;

    const std::span<const uint8_t> body = bytes.subspan(kHeaderSize, payload);
    if (version == kSaveStateVersion) {
        // A snapshot that ends before its payload does is damaged too.
        if (body.size() < 8 || read_u32(body.data() + 4) != payload) {
            return LoadStateResult::kDamaged;
        }
        return load_snapshot(machine, body) == SnapshotLoad::kLoaded ? LoadStateResult::kLoaded
                                                                     : LoadStateResult::kDamaged;
    }

    // Version 1: read into a scratch machine first, so a refused state changes nothing.
    auto scratch = std::make_unique<Machine>();
    Reader check(body.data());
    visit_state_v1(*scratch, check);
    if (!machine_state_possible(*scratch) || !state_fits_cartridge(*scratch, machine)) {
        return LoadStateResult::kDamaged;
    }

    Reader apply(body.data());
    visit_state_v1(machine, apply);
    // The whole buffer came with the state.
    machine.collision_first_line = 0;
    machine.collision_end_line = kFrameHeight;
    return LoadStateResult::kLoaded;
}

const char* load_state_refusal(LoadStateResult result) {
    switch (result) {
        case LoadStateResult::kLoaded:
            return "was loaded";
        case LoadStateResult::kEmpty:
            return "is empty";
        case LoadStateResult::kNotAState:
            return "is not a saved state";
        case LoadStateResult::kCutShort:
            return "is cut short";
        case LoadStateResult::kOtherVersion:
            return "is of another format version";
        case LoadStateResult::kDamaged:
            return "is damaged";
        case LoadStateResult::kOtherBios:
            return "was made with another BIOS";
        case LoadStateResult::kOtherCartridge:
            return "was made with another cartridge";
    }
    return "cannot be loaded";
}

}  // namespace zelvik
