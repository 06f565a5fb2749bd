// SPDX-License-Identifier: Zlib
// The states a game went through, for running it backwards: the newest snapshot whole, every
// older one as the difference to the one after it, in a fixed block of memory. When the block
// or the count of states is full, the oldest states go. Stepping back rebuilds the snapshot
// before the newest and forgets the newest. Nothing is allocated after `reserve`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zelvik {

class RewindBuffer {
  public:
    // Room for `max_states` states in `bytes` bytes of differences (besides the newest state),
    // and forgets every state.
    void reserve(std::size_t bytes, int max_states);

    void clear();

    // Adds `snapshot` as the newest state.
    void push(std::span<const uint8_t> snapshot);

    // The newest state; empty when there is none.
    std::span<const uint8_t> newest() const { return {top.data(), top_size}; }

    // Forgets the newest state, so that the one before it is the newest. False, and nothing
    // changes, when no state before it is kept.
    bool step_back();

    int states() const { return top_size == 0 ? 0 : record_count + 1; }
    // Bytes the kept states take now, and the memory the buffer holds in all.
    std::size_t bytes_used() const;
    std::size_t memory() const;

  private:
    struct Record {
        std::size_t offset;
        std::size_t size;
    };
    const Record& oldest() const { return records[first_record]; }
    const Record& newest_record() const {
        return records[(first_record + record_count - 1) % records.size()];
    }
    // Where a record of `size` bytes fits now; false when it does not.
    bool place(std::size_t size, std::size_t& offset) const;
    void drop_oldest();

    std::vector<uint8_t> arena;
    std::size_t write_at = 0;
    std::vector<Record> records;  // a ring, oldest at first_record
    std::size_t first_record = 0;
    std::size_t record_count = 0;
    std::size_t arena_used = 0;

    std::vector<uint8_t> top;  // the newest state
    std::size_t top_size = 0;
    std::vector<uint8_t> scratch;  // a difference being made, or a state being rebuilt
};

// The difference that rebuilds `older` from `newer`, written to `out` (which must hold
// 2 x older.size() + 16 bytes); returns its length.
std::size_t encode_difference(std::span<const uint8_t> older, std::span<const uint8_t> newer,
                              uint8_t* out);

// Rebuilds the older state from `difference` and `newer` into `out` (which must hold
// difference_length(difference) bytes); returns its length.
std::size_t apply_difference(std::span<const uint8_t> difference, std::span<const uint8_t> newer,
                             uint8_t* out);

// The length of the state that `difference` rebuilds.
std::size_t difference_length(std::span<const uint8_t> difference);

}  // namespace zelvik
