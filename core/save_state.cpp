// SPDX-License-Identifier: Zlib
// The state record. All numbers are little-endian. Layout:
//   "ZELVIKST"  magic, 8 bytes
//   u32         format version
//   u32         CRC-32 of the BIOS (the 1024 bytes in the program banks)
//   u32         CRC-32 of the cartridge file
//   i8          region setting: 1 PAL, 0 NTSC, -1 AUTO
//   u32         payload length
//   payload     the fields listed in visit_state, in that order
//   u32         CRC-32 of everything before it
// The closing CRC covers the header too, so a damaged header is refused as damaged instead of
// being taken for a state of another BIOS or cartridge.
#include "core/save_state.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#include "core/cartridge.h"
#include "core/game_quirks.h"
#include "core/machine.h"
#include "core/timing.h"

namespace zelvik {
namespace {

constexpr uint8_t kMagic[8] = {'Z', 'E', 'L', 'V', 'I', 'K', 'S', 'T'};
constexpr size_t kHeaderSize = 8 + 4 + 4 + 4 + 1 + 4;
constexpr size_t kTrailerSize = 4;

// Every field of a state, once, in file order. The visitor either writes the values or reads
// them, so the two directions cannot disagree.
template <class Visitor>
void visit_state(Machine& m, Visitor& v) {
    // CPU
    v.u16(m.pc);
    v.u8(m.acc);
    v.u8(m.carry);
    v.u8(m.aux_carry);
    v.u8(m.f0);
    v.u8(m.f1);
    v.u8(m.bank_select);
    v.u8(m.register_base);
    v.u8(m.sp);
    v.u8(m.psw);
    v.u16(m.memory_bank);
    v.u16(m.saved_memory_bank);
    v.u8(m.p1);
    v.u8(m.p2);
    v.u8(m.timer);
    v.u8(m.timer_flag);
    v.u8(m.timer_running);
    v.u8(m.counter_running);
    v.i32(m.prescaler);
    v.u8(m.ext_irq_enabled);
    v.u8(m.timer_irq_enabled);
    v.u8(m.in_interrupt);
    v.u8(m.ext_irq_pending);
    v.u8(m.timer_irq_pending);
    v.i32(m.int_line_cycles);
    v.i32(m.step_cycles);
    // memories and banks
    v.bytes(m.internal_ram, sizeof m.internal_ram);
    v.bytes(m.ext_ram, sizeof m.ext_ram);
    v.bytes(m.vdc_regs, sizeof m.vdc_regs);
    v.i32(m.rom_bank);
    v.i32(m.bank_latch);
    // clocks
    v.i32(m.frame_clock);
    v.i32(m.line_clock);
    v.i32(m.in_vblank);
    v.i32(m.frame_end_clock);
    v.i32(m.frame_rate);
    // video: per-line tables, snap memory (one bit per entry), buffers and latches
    v.bytes(m.colour_lines, sizeof m.colour_lines);
    v.bytes(m.sound_lines, sizeof m.sound_lines);
    v.bits(&m.snap_table[0][0][0], sizeof m.snap_table);
    v.bytes(m.frame_buffer, sizeof m.frame_buffer);
    v.bytes(m.collision_buffer, sizeof m.collision_buffer);
    v.bytes(m.collision_latches, sizeof m.collision_latches);
    v.i32(m.last_line);
    v.i32(m.band_start);
    v.i32(m.band_end);
    v.u8(m.latched_x);
    v.u8(m.latched_y);
    v.i32(m.sound_irq_flag);
    // sound noise
    for (uint32_t& word : m.noise.table) v.u32(word);
    v.u8(m.noise.front);
    v.u8(m.noise.rear);
}

uint32_t read_u32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

class Writer {
  public:
    explicit Writer(std::vector<uint8_t>& out) : out(out) {}

    void u8(uint8_t value) { out.push_back(value); }
    void u16(uint16_t value) {
        u8(static_cast<uint8_t>(value));
        u8(static_cast<uint8_t>(value >> 8));
    }
    void u32(uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) u8(static_cast<uint8_t>(value >> shift));
    }
    void i32(int value) { u32(static_cast<uint32_t>(value)); }
    void bytes(const uint8_t* data, size_t count) { out.insert(out.end(), data, data + count); }
    // Entries that are only ever 0 or 1, eight to a byte.
    void bits(const uint8_t* data, size_t count) {
        for (size_t i = 0; i < count; i += 8) {
            uint8_t packed = 0;
            for (size_t b = 0; b < 8 && i + b < count; ++b) {
                if (data[i + b]) packed |= static_cast<uint8_t>(1 << b);
            }
            u8(packed);
        }
    }

  private:
    std::vector<uint8_t>& out;
};

// Reads what Writer wrote. The caller has checked the length, so reads stay inside `in`.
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
    void bits(uint8_t* data, size_t count) {
        for (size_t i = 0; i < count; i += 8) {
            const uint8_t packed = *in++;
            for (size_t b = 0; b < 8 && i + b < count; ++b) data[i + b] = (packed >> b) & 1;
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
    void bits(const uint8_t*, size_t count) { size += (count + 7) / 8; }

    size_t size = 0;
};

size_t payload_size() {
    Counter counter;
    visit_state(machine, counter);
    return counter.size;
}

uint32_t crc_of(const uint8_t* data, size_t count) {
    return static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), data, static_cast<uInt>(count)));
}

bool flag(int value, int set) {
    return value == 0 || value == set;
}

// Whether a machine could have been in this state. A state passes the checksum only when it
// was written by the program or made on purpose; either way the core must not index its
// tables with a value it never produces.
bool plausible(const Machine& s) {
    const int bank_base = s.bank_select ? 24 : 0;
    const int noise_gap =
        (s.noise.front + NoiseGenerator::kDegree - s.noise.rear) % NoiseGenerator::kDegree;
    return flag(s.carry, 1) && flag(s.aux_carry, 0x40) && flag(s.f0, 0x20) && flag(s.f1, 1) &&
           flag(s.bank_select, 0x10) && s.register_base == bank_base && s.sp >= 8 && s.sp <= 23 &&
           flag(s.memory_bank, 0x800) && flag(s.saved_memory_bank, 0x800) &&
           flag(s.timer_flag, 1) && flag(s.timer_running, 1) && flag(s.counter_running, 1) &&
           s.prescaler >= 0 && s.prescaler <= 64 && flag(s.ext_irq_enabled, 1) &&
           flag(s.timer_irq_enabled, 1) && s.in_interrupt <= 2 && flag(s.ext_irq_pending, 1) &&
           flag(s.timer_irq_pending, 1) && s.int_line_cycles >= 0 && s.int_line_cycles <= 5 &&
           s.step_cycles >= 0 && s.step_cycles <= 16 && s.rom_bank >= 0 &&
           s.rom_bank < kRomBankCount && s.bank_latch >= 0 && s.bank_latch < kRomBankCount &&
           s.frame_clock >= 0 && s.frame_clock <= 100000 && s.line_clock >= 0 &&
           s.line_clock <= 20 && flag(s.in_vblank, 1) && s.frame_end_clock > 0 &&
           s.frame_end_clock <= 100000 && s.frame_rate > 0 && s.frame_rate <= 1000 &&
           s.last_line >= 0 && s.last_line <= kFrameHeight && s.band_start >= 0 &&
           s.band_start <= kFrameBytes && s.band_end >= 0 && s.band_end <= kFrameBytes &&
           flag(s.sound_irq_flag, 1) && s.noise.front < NoiseGenerator::kDegree &&
           s.noise.rear < NoiseGenerator::kDegree && noise_gap == NoiseGenerator::kSeparation;
}

// Whether the machine running the loaded cartridge can be in the state's timing and bank: the
// NTSC or the PAL frame, or the frame the per-game table gives this cartridge (kPalCycles at
// the PAL rate, kCyclesOnly at either), and a bank its layout selects. A state's CRC is the
// loaded cartridge's, so the table row and the layout are the ones it was saved with.
bool fits_loaded_cartridge(const Machine& s) {
    const bool standard_frame = (s.frame_rate == 60 && s.frame_end_clock == kNtscFrameCycles) ||
                                (s.frame_rate == 50 && s.frame_end_clock == kPalFrameCycles);
    bool table_frame = false;
    if (const std::optional<GameQuirkRow> row = find_game_quirks(machine.rom_crc)) {
        table_frame = s.frame_end_clock == row->frame_cycles &&
                      ((row->timing == QuirkTiming::kPalCycles && s.frame_rate == 50) ||
                       (row->timing == QuirkTiming::kCyclesOnly &&
                        (s.frame_rate == 50 || s.frame_rate == 60)));
    }
    // The banks port 1 or the latch can select: two, four, or the latch's three bits.
    const int banks = machine.bank_mode == kBankTwo       ? 2
                      : machine.bank_mode == kBankFour    ? 4
                      : machine.bank_mode == kBankLatched ? kRomBankCount
                                                          : 1;
    return (standard_frame || table_frame) && s.rom_bank >= 0 && s.rom_bank < banks;
}

}  // namespace

uint32_t loaded_bios_crc() {
    return crc_of(machine.rom_banks[0], kBiosSize);
}

std::vector<uint8_t> save_state() {
    std::vector<uint8_t> out;
    const size_t payload = payload_size();
    out.reserve(kHeaderSize + payload + kTrailerSize);
    Writer w(out);
    w.bytes(kMagic, sizeof kMagic);
    w.u32(kSaveStateVersion);
    w.u32(loaded_bios_crc());
    w.u32(machine.rom_crc);
    w.u8(static_cast<uint8_t>(machine.region));
    w.u32(static_cast<uint32_t>(payload));
    visit_state(machine, w);
    w.u32(crc_of(out.data(), out.size()));
    return out;
}

LoadStateResult load_state(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return LoadStateResult::kEmpty;
    const size_t magic_part = std::min(bytes.size(), sizeof kMagic);
    if (std::memcmp(bytes.data(), kMagic, magic_part) != 0) return LoadStateResult::kNotAState;
    if (bytes.size() < sizeof kMagic + 4) return LoadStateResult::kCutShort;
    if (read_u32(bytes.data() + 8) != kSaveStateVersion) return LoadStateResult::kOtherVersion;

    const size_t payload = payload_size();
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

    // Read into a scratch machine first, so a refused state changes nothing.
    auto scratch = std::make_unique<Machine>();
    Reader check(bytes.data() + kHeaderSize);
    visit_state(*scratch, check);
    if (!plausible(*scratch) || !fits_loaded_cartridge(*scratch)) return LoadStateResult::kDamaged;

    Reader apply(bytes.data() + kHeaderSize);
    visit_state(machine, apply);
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
