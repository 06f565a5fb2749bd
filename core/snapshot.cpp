// SPDX-License-Identifier: Zlib
// The snapshot. All numbers are little-endian. Layout:
//   "ZSN" 1        magic and format version, 4 bytes
//   u32            length of the whole snapshot
//   fields         the machine's registers, memories, tables and clocks (visit_fields)
//   u8 u8          the collision buffer's possibly set lines: first, end (exclusive); then
//                  per line one tag: 0 all clear, 1 as the line above, 2 runs (pairs of u8
//                  length 1-255 and u8 value, 340 bytes in all), 3 the line's 340 bytes
//   u16            rows of the snap table in use, then for each in increasing order:
//                    u16 row (line * 2 + kind), u8 entries - 1, and either the entries'
//                    values in increasing order (up to kListedEntries) or the row's 32-byte
//                    bit map
// The snap table comes last: it changes seldom, and then only grows, so that the snapshots of
// frames in a row share their ends (which the rewind buffer's differences make use of).
#include "core/snapshot.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

#include "core/game_quirks.h"
#include "core/machine_fields.h"
#include "core/timing.h"

namespace zelvik {
namespace {

constexpr uint8_t kMagic[4] = {'Z', 'S', 'N', 1};
constexpr size_t kHeaderSize = 8;
// A row with more entries than this is written as its bit map.
constexpr int kListedEntries = 32;
constexpr int kRowMapBytes = 32;

enum LineTag : uint8_t { kLineClear = 0, kLineAsAbove = 1, kLineRuns = 2, kLineBytes = 3 };

// Every field of the snapshot before the snap table, once, in order. The visitor writes,
// reads or counts them, so the directions cannot disagree.
template <class M, class Visitor>
void visit_fields(M& m, Visitor& v) {
    visit_machine_fields(m, v);
    visit_latch_and_noise_fields(m, v);
}

void put16(uint8_t*& p, uint32_t value) {
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
    p += 2;
}
void put32(uint8_t*& p, uint32_t value) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
    p += 4;
}
uint32_t get16(const uint8_t* p) {
    return static_cast<uint32_t>(p[0] | p[1] << 8);
}
uint32_t get32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

class Writer {
  public:
    explicit Writer(uint8_t* out) : p(out) {}
    void u8(uint8_t value) { *p++ = value; }
    void u16(uint16_t value) { put16(p, value); }
    void u32(uint32_t value) { put32(p, value); }
    void i32(int value) { put32(p, static_cast<uint32_t>(value)); }
    void bytes(const uint8_t* data, size_t count) {
        std::memcpy(p, data, count);
        p += count;
    }
    uint8_t* p;
};

// Reads what Writer wrote; the caller has checked that the fields are all there.
class Reader {
  public:
    explicit Reader(const uint8_t* in) : p(in) {}
    void u8(uint8_t& value) { value = *p++; }
    void u16(uint16_t& value) {
        value = static_cast<uint16_t>(get16(p));
        p += 2;
    }
    void u32(uint32_t& value) {
        value = get32(p);
        p += 4;
    }
    void i32(int& value) {
        value = static_cast<int32_t>(get32(p));
        p += 4;
    }
    void bytes(uint8_t* data, size_t count) {
        std::memcpy(data, p, count);
        p += count;
    }
    const uint8_t* p;
};

class Counter {
  public:
    void u8(uint8_t) { size += 1; }
    void u16(uint16_t) { size += 2; }
    void u32(uint32_t) { size += 4; }
    void i32(int) { size += 4; }
    void bytes(const uint8_t*, size_t count) { size += count; }
    size_t size = 0;
};

// The fields' length; the counter only takes the fields' types from the machine.
size_t fields_size() {
    static const size_t size = [] {
        Counter c;
        visit_fields(machine, c);
        return c.size;
    }();
    return size;
}

constexpr size_t kMaxSnapBytes = 2 + SnapTable::kRows * (3 + kRowMapBytes);
constexpr size_t kMaxCollisionBytes = 2 + kFrameHeight * (1 + kFrameWidth);

// --- snap table ---

size_t snap_rows_size(const SnapTable& table) {
    size_t size = 2;
    int row = -1;
    int n = 0;
    table.for_each([&](int r, int) {
        if (r != row) {
            if (row >= 0) size += 3 + (n > kListedEntries ? kRowMapBytes : n);
            row = r;
            n = 0;
        }
        ++n;
    });
    if (row >= 0) size += 3 + (n > kListedEntries ? kRowMapBytes : n);
    return size;
}

uint8_t* write_snap_rows(const SnapTable& table, uint8_t* p) {
    uint8_t* count_at = p;
    p += 2;
    int rows = 0;
    uint8_t values[256];
    int row = -1;
    int n = 0;
    auto close_row = [&] {
        if (row < 0) return;
        ++rows;
        put16(p, static_cast<uint32_t>(row));
        *p++ = static_cast<uint8_t>(n - 1);
        if (n <= kListedEntries) {
            std::memcpy(p, values, static_cast<size_t>(n));
            p += n;
        } else {
            std::memset(p, 0, kRowMapBytes);
            for (int i = 0; i < n; ++i)
                p[values[i] >> 3] |= static_cast<uint8_t>(1 << (values[i] & 7));
            p += kRowMapBytes;
        }
    };
    table.for_each([&](int r, int value) {
        if (r != row) {
            close_row();
            row = r;
            n = 0;
        }
        values[n++] = static_cast<uint8_t>(value);
    });
    close_row();
    uint8_t* q = count_at;
    put16(q, static_cast<uint32_t>(rows));
    return p;
}

// Checks the rows at `p` (at most `end`); returns where they end, or null.
const uint8_t* check_snap_rows(const uint8_t* p, const uint8_t* end) {
    if (end - p < 2) return nullptr;
    const uint32_t rows = get16(p);
    p += 2;
    int last_row = -1;
    for (uint32_t i = 0; i < rows; ++i) {
        if (end - p < 3) return nullptr;
        const int row = static_cast<int>(get16(p));
        const int n = p[2] + 1;
        p += 3;
        if (row <= last_row || row >= SnapTable::kRows) return nullptr;
        last_row = row;
        if (n <= kListedEntries) {
            if (end - p < n) return nullptr;
            for (int k = 1; k < n; ++k) {
                if (p[k] <= p[k - 1]) return nullptr;
            }
            p += n;
        } else {
            if (end - p < kRowMapBytes) return nullptr;
            int set = 0;
            for (int k = 0; k < kRowMapBytes; ++k) set += std::popcount(p[k]);
            if (set != n) return nullptr;
            p += kRowMapBytes;
        }
    }
    return p;
}

const uint8_t* read_snap_rows(SnapTable& table, const uint8_t* p) {
    table.clear();
    const uint32_t rows = get16(p);
    p += 2;
    for (uint32_t i = 0; i < rows; ++i) {
        const int row = static_cast<int>(get16(p));
        const int n = p[2] + 1;
        p += 3;
        if (n <= kListedEntries) {
            for (int k = 0; k < n; ++k) table.set_entry(row, p[k]);
            p += n;
        } else {
            for (int v = 0; v < 256; ++v) {
                if ((p[v >> 3] >> (v & 7)) & 1) table.set_entry(row, v);
            }
            p += kRowMapBytes;
        }
    }
    return p;
}

// --- collision buffer ---

bool line_clear(const uint8_t* line) {
    uint64_t any = 0;
    for (int i = 0; i + 8 <= kFrameWidth; i += 8) {
        uint64_t w;
        std::memcpy(&w, line + i, 8);
        any |= w;
    }
    uint32_t tail;
    std::memcpy(&tail, line + kFrameWidth - 4, 4);  // 340 = 42 x 8 + 4
    return (any | tail) == 0;
}

// Length of the run of bytes equal to line[at], at most `limit`.
int run_length(const uint8_t* line, int at, int limit) {
    const uint64_t pattern = 0x0101010101010101ull * line[at];
    int n = 0;
    while (n + 8 <= limit) {
        uint64_t w;
        std::memcpy(&w, line + at + n, 8);
        const uint64_t diff = w ^ pattern;
        if (diff != 0) return n + std::countr_zero(diff) / 8;
        n += 8;
    }
    while (n < limit && line[at + n] == line[at]) ++n;
    return n;
}

// Encodes one line that is neither clear nor as the line above: as runs when they are
// shorter than the bytes. Returns the end.
uint8_t* write_line(const uint8_t* line, uint8_t* p) {
    uint8_t* tag = p++;
    uint8_t* const limit = p + kFrameWidth;
    int at = 0;
    while (at < kFrameWidth) {
        const int n = run_length(line, at, std::min(kFrameWidth - at, 255));
        if (p + 2 > limit) {
            *tag = kLineBytes;
            std::memcpy(tag + 1, line, kFrameWidth);
            return tag + 1 + kFrameWidth;
        }
        *p++ = static_cast<uint8_t>(n);
        *p++ = line[at];
        at += n;
    }
    *tag = kLineRuns;
    return p;
}

template <class Emit>
void each_collision_line(const Machine& m, Emit&& emit) {
    // Most lines repeat the one above (the clear ones below a clear one too), so that is
    // asked first.
    for (int l = m.collision_first_line; l < m.collision_end_line; ++l) {
        const uint8_t* line = m.collision_buffer + l * kFrameWidth;
        if (l > 0 && std::memcmp(line, line - kFrameWidth, kFrameWidth) == 0) {
            emit(kLineAsAbove, line);
        } else if (line_clear(line)) {
            emit(kLineClear, line);
        } else {
            emit(kLineRuns, line);
        }
    }
}

uint8_t* write_collisions(const Machine& m, uint8_t* p) {
    *p++ = static_cast<uint8_t>(m.collision_first_line);
    *p++ = static_cast<uint8_t>(m.collision_end_line);
    each_collision_line(m, [&](LineTag tag, const uint8_t* line) {
        if (tag == kLineRuns) {
            p = write_line(line, p);
        } else {
            *p++ = tag;
        }
    });
    return p;
}

size_t collisions_size(const Machine& m) {
    uint8_t scratch[1 + kFrameWidth];
    size_t size = 2;
    each_collision_line(m, [&](LineTag tag, const uint8_t* line) {
        size += tag == kLineRuns ? static_cast<size_t>(write_line(line, scratch) - scratch) : 1;
    });
    return size;
}

const uint8_t* check_collisions(const uint8_t* p, const uint8_t* end) {
    if (end - p < 2) return nullptr;
    const int first = p[0];
    const int last = p[1];
    p += 2;
    if (first > last || last > kFrameHeight || (first == last && first != 0)) return nullptr;
    for (int l = first; l < last; ++l) {
        if (end - p < 1) return nullptr;
        const uint8_t tag = *p++;
        switch (tag) {
            case kLineClear:
                break;
            case kLineAsAbove:
                if (l == 0) return nullptr;
                break;
            case kLineRuns: {
                int at = 0;
                while (at < kFrameWidth) {
                    if (end - p < 2 || p[0] == 0) return nullptr;
                    at += p[0];
                    p += 2;
                }
                if (at != kFrameWidth) return nullptr;
                break;
            }
            case kLineBytes:
                if (end - p < kFrameWidth) return nullptr;
                p += kFrameWidth;
                break;
            default:
                return nullptr;
        }
    }
    return p;
}

void clear_lines(Machine& m, int first, int end) {
    if (first < end) {
        std::memset(m.collision_buffer + first * kFrameWidth, 0,
                    static_cast<size_t>(end - first) * kFrameWidth);
    }
}

// Writes a line from its runs and moves `r` past them. Runs are written eight bytes at a
// time; what a store writes beyond its run, the next run writes again. Near the line's end
// they are written exactly.
void write_runs(uint8_t* line, const uint8_t*& r) {
    int at = 0;
    for (;;) {
        const int n = r[0];
        const uint8_t value = r[1];
        r += 2;
        if (at + n + 8 > kFrameWidth) {  // near the end, nothing may be written past it
            std::memset(line + at, value, static_cast<size_t>(n));
            at += n;
            if (at == kFrameWidth) return;
            continue;
        }
        const uint64_t pattern = 0x0101010101010101ull * value;
        for (int i = 0; i < n; i += 8) std::memcpy(line + at + i, &pattern, 8);
        at += n;
    }
}

const uint8_t* read_collisions(Machine& m, const uint8_t* p) {
    // The lines of the snapshot are written whole; of the others, only those that may hold a
    // bit now are cleared.
    const int first = p[0];
    const int end = p[1];
    if (m.collision_first_line < m.collision_end_line) {
        clear_lines(m, m.collision_first_line, std::min(first, m.collision_end_line));
        clear_lines(m, std::max(end, m.collision_first_line), m.collision_end_line);
        if (first == end) clear_lines(m, m.collision_first_line, m.collision_end_line);
    }
    m.collision_first_line = first;
    m.collision_end_line = end;
    p += 2;
    // A line as the one above is written again from that line's encoding: the decoding only
    // writes the buffer, never reads back what it has just written. Clear lines are cleared
    // together.
    const uint8_t* above = nullptr;  // encoding of the line above; null: clear
    int clear_from = first;          // first of the clear lines not yet cleared
    for (int l = first; l < end; ++l) {
        uint8_t* line = m.collision_buffer + l * kFrameWidth;
        const uint8_t tag = *p++;
        // The line above the snapshot's lines is clear.
        const uint8_t* source = tag == kLineAsAbove ? above : tag == kLineClear ? nullptr : p - 1;
        above = source;
        if (source == nullptr) continue;
        clear_lines(m, clear_from, l);
        clear_from = l + 1;
        if (*source == kLineRuns) {
            const uint8_t* r = source + 1;
            write_runs(line, r);
            if (source == p - 1) p = r;
        } else {
            std::memcpy(line, source + 1, kFrameWidth);
            if (source == p - 1) p += kFrameWidth;
        }
    }
    clear_lines(m, clear_from, end);
    return p;
}

bool flag(int value, int set) {
    return value == 0 || value == set;
}

// The one scratch machine that a snapshot's fields are checked in before they are applied.
Machine& scratch_machine() {
    static Machine scratch;
    return scratch;
}

}  // namespace

size_t snapshot_max_size() {
    return kHeaderSize + fields_size() + kMaxSnapBytes + kMaxCollisionBytes;
}

bool machine_state_possible(const Machine& s) {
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

bool state_fits_cartridge(const Machine& s, const Machine& running) {
    const bool standard_frame = (s.frame_rate == 60 && s.frame_end_clock == kNtscFrameCycles) ||
                                (s.frame_rate == 50 && s.frame_end_clock == kPalFrameCycles);
    bool table_frame = false;
    if (const std::optional<GameQuirkRow> row = find_game_quirks(running.rom_crc)) {
        table_frame = s.frame_end_clock == row->frame_cycles &&
                      ((row->timing == QuirkTiming::kPalCycles && s.frame_rate == 50) ||
                       (row->timing == QuirkTiming::kCyclesOnly &&
                        (s.frame_rate == 50 || s.frame_rate == 60)));
    }
    // The banks port 1 or the latch can select: two, four, or the latch's three bits.
    const int banks = running.bank_mode == kBankTwo       ? 2
                      : running.bank_mode == kBankFour    ? 4
                      : running.bank_mode == kBankLatched ? kRomBankCount
                                                          : 1;
    return (standard_frame || table_frame) && s.rom_bank >= 0 && s.rom_bank < banks;
}

size_t snapshot_size(const Machine& m) {
    return kHeaderSize + fields_size() + snap_rows_size(m.snap_table) + collisions_size(m);
}

size_t save_snapshot(const Machine& m, std::span<uint8_t> out) {
    // Written at once when it surely fits; otherwise measured first.
    if (out.size() < snapshot_max_size() && out.size() < snapshot_size(m)) return 0;
    uint8_t* const start = out.data();
    Writer w(start + kHeaderSize);
    visit_fields(m, w);
    uint8_t* p = write_collisions(m, w.p);
    p = write_snap_rows(m.snap_table, p);
    const size_t size = static_cast<size_t>(p - start);
    std::memcpy(start, kMagic, sizeof kMagic);
    uint8_t* q = start + sizeof kMagic;
    put32(q, static_cast<uint32_t>(size));
    return size;
}

SnapshotLoad load_snapshot(Machine& m, std::span<const uint8_t> in) {
    const size_t magic_part = std::min(in.size(), sizeof kMagic);
    if (in.empty() || std::memcmp(in.data(), kMagic, magic_part) != 0) {
        return SnapshotLoad::kNotASnapshot;
    }
    if (in.size() < kHeaderSize) return SnapshotLoad::kCutShort;
    const size_t size = get32(in.data() + sizeof kMagic);
    if (size < kHeaderSize + fields_size()) return SnapshotLoad::kDamaged;
    if (in.size() < size) return SnapshotLoad::kCutShort;

    const uint8_t* const start = in.data();
    const uint8_t* const end = start + size;
    Machine& scratch = scratch_machine();
    Reader check(start + kHeaderSize);
    visit_fields(scratch, check);
    if (!machine_state_possible(scratch) || !state_fits_cartridge(scratch, m)) {
        return SnapshotLoad::kDamaged;
    }
    const uint8_t* snap_rows = check_collisions(check.p, end);
    if (snap_rows == nullptr || check_snap_rows(snap_rows, end) != end) {
        return SnapshotLoad::kDamaged;
    }

    Reader apply(start + kHeaderSize);
    visit_fields(m, apply);
    read_collisions(m, apply.p);
    read_snap_rows(m.snap_table, snap_rows);
    return SnapshotLoad::kLoaded;
}

}  // namespace zelvik
