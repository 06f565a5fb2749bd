// SPDX-License-Identifier: Zlib
// The rewind buffer gives back every state it kept, newest first, bit for bit; when its memory
// or its count of states is full the oldest go; and the differences rebuild any pair of states.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/cpu.h"
#include "core/machine.h"
#include "core/rewind_buffer.h"
#include "core/snapshot.h"
#include "support/busy_machine_program.h"
#include "support/machine_setup.h"

namespace zelvik::test {
namespace {

using Bytes = std::vector<uint8_t>;

// The busy program's snapshot after each of `frames` frames.
std::vector<Bytes> busy_states(int frames) {
    ScopedHost scope;
    boot_program(kBusyMachineProgram);
    machine.sound_enabled = 1;
    std::vector<Bytes> states;
    for (int i = 0; i < frames; ++i) {
        run_frame();
        Bytes s(snapshot_size(machine));
        save_snapshot(machine, s);
        states.push_back(std::move(s));
    }
    clear_machine();
    return states;
}

TEST(RewindBuffer, GivesBackEveryStateNewestFirst) {
    const std::vector<Bytes> states = busy_states(200);
    RewindBuffer buffer;
    buffer.reserve(1 << 20, 1000);
    EXPECT_EQ(buffer.states(), 0);
    EXPECT_FALSE(buffer.step_back());
    for (const Bytes& s : states) buffer.push(s);
    EXPECT_EQ(buffer.states(), 200);
    for (int i = 199; i >= 0; --i) {
        ASSERT_EQ(Bytes(buffer.newest().begin(), buffer.newest().end()), states[i]) << i;
        EXPECT_EQ(buffer.step_back(), i > 0);
    }
    EXPECT_EQ(buffer.states(), 1);
    // Playing on from a state reached by stepping back puts the new states after it.
    buffer.push(states[150]);
    EXPECT_TRUE(buffer.step_back());
    EXPECT_EQ(Bytes(buffer.newest().begin(), buffer.newest().end()), states[0]);
    buffer.clear();
    EXPECT_EQ(buffer.states(), 0);
}

TEST(RewindBuffer, TheOldestStatesGoWhenItIsFull) {
    const std::vector<Bytes> states = busy_states(300);
    const struct {
        const char* name;
        std::size_t bytes;
        int max_states;
    } cases[] = {{"count", 1 << 20, 50}, {"memory", 60000, 100000}, {"both", 100000, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RewindBuffer buffer;
        buffer.reserve(c.bytes, c.max_states);
        for (int round = 0; round < 2; ++round) {  // the memory wraps around more than once
            for (const Bytes& s : states) buffer.push(s);
        }
        const int kept = buffer.states();
        EXPECT_LE(kept, c.max_states);
        EXPECT_GT(kept, 5);
        EXPECT_LE(buffer.bytes_used(), c.bytes + states.back().size());
        for (int i = 0; i < kept; ++i) {
            ASSERT_EQ(Bytes(buffer.newest().begin(), buffer.newest().end()),
                      states[states.size() - 1 - i])
                << i;
            EXPECT_EQ(buffer.step_back(), i + 1 < kept);
        }
    }
}

TEST(RewindBuffer, DifferencesRebuildAnyPair) {
    std::mt19937 rng(3);
    for (int i = 0; i < 300; ++i) {
        Bytes older(rng() % 300), newer(rng() % 300);
        for (auto& b : older) b = static_cast<uint8_t>(rng() % 4);
        for (auto& b : newer) b = static_cast<uint8_t>(rng() % 4);
        Bytes difference(2 * older.size() + 16);
        difference.resize(encode_difference(older, newer, difference.data()));
        ASSERT_EQ(difference_length(difference), older.size());
        Bytes rebuilt(older.size());
        EXPECT_EQ(apply_difference(difference, newer, rebuilt.data()), older.size());
        ASSERT_EQ(rebuilt, older);
    }
}

}  // namespace
}  // namespace zelvik::test
