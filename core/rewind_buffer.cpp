// SPDX-License-Identifier: Zlib
// The rewind buffer and its differences. A difference is the older state's length (u32), the
// length of the end both states share (u32), then pieces until the rest of the older state is
// made: a count of bytes equal to the newer state's at the same place, a count of bytes that
// follow as they are, and those bytes (counts as 7-bit groups, low first, the top bit saying
// that another group follows). The shared end keeps a state whose middle grew or shrank (a
// snap-table entry more) from differing in every byte after the change.
#include "core/rewind_buffer.h"

#include <algorithm>
#include <cstring>

#include "core/snapshot.h"

namespace zelvik {
namespace {

// Bytes that differ are written as they are until this many equal ones follow: a shorter run
// of equal bytes costs more as a piece than as bytes.
constexpr std::size_t kEqualRunWorthAPiece = 4;

uint8_t* put_count(uint8_t* p, std::size_t value) {
    while (value >= 0x80) {
        *p++ = static_cast<uint8_t>(value | 0x80);
        value >>= 7;
    }
    *p++ = static_cast<uint8_t>(value);
    return p;
}

const uint8_t* get_count(const uint8_t* p, const uint8_t* end, std::size_t& value) {
    value = 0;
    for (int shift = 0; p < end && shift < 35; shift += 7) {
        const uint8_t b = *p++;
        value |= static_cast<std::size_t>(b & 0x7F) << shift;
        if (!(b & 0x80)) return p;
    }
    return nullptr;
}

std::size_t read_u32(const uint8_t* p) {
    return static_cast<std::size_t>(p[0]) | static_cast<std::size_t>(p[1]) << 8 |
           static_cast<std::size_t>(p[2]) << 16 | static_cast<std::size_t>(p[3]) << 24;
}

uint64_t word_at(const uint8_t* p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

}  // namespace

std::size_t encode_difference(std::span<const uint8_t> older, std::span<const uint8_t> newer,
                              uint8_t* out) {
    const uint8_t* a = older.data();
    const uint8_t* b = newer.data();
    std::size_t tail = 0;
    const std::size_t shorter = std::min(older.size(), newer.size());
    while (tail < shorter && a[older.size() - 1 - tail] == b[newer.size() - 1 - tail]) ++tail;
    const std::size_t length = older.size() - tail;
    const std::size_t common = std::min(length, newer.size() - tail);
    uint8_t* p = out;
    for (int i = 0; i < 4; ++i) *p++ = static_cast<uint8_t>(older.size() >> (8 * i));
    for (int i = 0; i < 4; ++i) *p++ = static_cast<uint8_t>(tail >> (8 * i));
    std::size_t at = 0;
    while (at < length) {
        std::size_t same = at;
        while (same + 8 <= common && word_at(a + same) == word_at(b + same)) same += 8;
        while (same < common && a[same] == b[same]) ++same;
        std::size_t differ = same;
        while (differ < length) {
            if (differ + kEqualRunWorthAPiece <= common &&
                std::memcmp(a + differ, b + differ, kEqualRunWorthAPiece) == 0) {
                break;
            }
            ++differ;
        }
        p = put_count(p, same - at);
        p = put_count(p, differ - same);
        if (differ > same) std::memcpy(p, a + same, differ - same);
        p += differ - same;
        at = differ;
    }
    return static_cast<std::size_t>(p - out);
}

std::size_t difference_length(std::span<const uint8_t> difference) {
    return difference.size() < 8 ? 0 : read_u32(difference.data());
}

std::size_t apply_difference(std::span<const uint8_t> difference, std::span<const uint8_t> newer,
                             uint8_t* out) {
    const std::size_t whole = difference_length(difference);
    if (whole == 0) return 0;
    const std::size_t tail = read_u32(difference.data() + 4);
    if (tail > whole || tail > newer.size()) return 0;
    if (tail > 0) std::memcpy(out + whole - tail, newer.data() + newer.size() - tail, tail);
    const std::size_t length = whole - tail;
    const uint8_t* p = difference.data() + 8;
    const uint8_t* const end = difference.data() + difference.size();
    std::size_t at = 0;
    while (at < length && p != nullptr) {
        std::size_t same = 0;
        std::size_t own = 0;
        p = get_count(p, end, same);
        if (p == nullptr) break;
        p = get_count(p, end, own);
        if (p == nullptr || same > length - at || own > length - at - same ||
            at + same > newer.size() - tail || own > static_cast<std::size_t>(end - p)) {
            return 0;
        }
        if (same > 0) std::memcpy(out + at, newer.data() + at, same);
        if (own > 0) std::memcpy(out + at + same, p, own);
        p += own;
        at += same + own;
    }
    return at == length ? whole : 0;
}

void RewindBuffer::reserve(std::size_t bytes, int max_states) {
    arena.assign(bytes, 0);
    records.assign(static_cast<std::size_t>(std::max(max_states - 1, 1)), Record{});
    top.assign(snapshot_max_size(), 0);
    scratch.assign(2 * snapshot_max_size() + 16, 0);
    clear();
}

void RewindBuffer::clear() {
    write_at = 0;
    first_record = 0;
    record_count = 0;
    arena_used = 0;
    top_size = 0;
}

std::size_t RewindBuffer::bytes_used() const {
    return arena_used + top_size;
}

std::size_t RewindBuffer::memory() const {
    return arena.size() + records.size() * sizeof(Record) + top.size() + scratch.size();
}

bool RewindBuffer::place(std::size_t size, std::size_t& offset) const {
    if (size > arena.size()) return false;
    if (record_count == records.size()) return false;
    if (record_count == 0) {
        offset = 0;
        return true;
    }
    const std::size_t live = oldest().offset;
    if (live < write_at) {  // the states lie in one piece: room after them, or before them
        if (arena.size() - write_at >= size) {
            offset = write_at;
            return true;
        }
        if (live >= size) {
            offset = 0;
            return true;
        }
        return false;
    }
    // They wrap around: the room lies between the newest and the oldest.
    if (live - write_at >= size) {
        offset = write_at;
        return true;
    }
    return false;
}

void RewindBuffer::drop_oldest() {
    arena_used -= oldest().size;
    first_record = (first_record + 1) % records.size();
    --record_count;
}

void RewindBuffer::push(std::span<const uint8_t> snapshot) {
    if (records.empty() || snapshot.size() > top.size()) return;
    if (top_size > 0) {
        const std::size_t size =
            encode_difference({top.data(), top_size}, snapshot, scratch.data());
        std::size_t offset = 0;
        while (record_count > 0 && !place(size, offset)) drop_oldest();
        if (place(size, offset)) {
            std::memcpy(arena.data() + offset, scratch.data(), size);
            records[(first_record + record_count) % records.size()] = {offset, size};
            ++record_count;
            arena_used += size;
            write_at = offset + size;
        }
    }
    std::memcpy(top.data(), snapshot.data(), snapshot.size());
    top_size = snapshot.size();
}

bool RewindBuffer::step_back() {
    if (record_count == 0) return false;
    const Record r = newest_record();
    const std::size_t size =
        apply_difference({arena.data() + r.offset, r.size}, {top.data(), top_size}, scratch.data());
    if (size == 0 || size > top.size()) return false;
    std::memcpy(top.data(), scratch.data(), size);
    top_size = size;
    --record_count;
    arena_used -= r.size;
    write_at = r.offset;
    return true;
}

}  // namespace zelvik
