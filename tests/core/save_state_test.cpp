// SPDX-License-Identifier: Zlib
// Saved states: a restored machine runs on exactly as the uninterrupted one, and every kind of
// refused state leaves the running machine as it was.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/cpu.h"
#include "core/machine.h"
#include "core/save_state.h"
#include "support/busy_machine_program.h"
#include "support/machine_setup.h"

namespace zelvik::test {
namespace {

using Bytes = std::vector<uint8_t>;

class SaveStateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        boot_program(kBusyMachineProgram);
        machine.rom_crc = 0x12345678;
        machine.sound_enabled = 1;
    }
    void TearDown() override { clear_machine(); }

    // Runs `frames` frames and returns the sound they made.
    Bytes run(int frames) {
        scope.host.audio.clear();
        for (int i = 0; i < frames; ++i) run_frame();
        return scope.host.audio;
    }

    // The state with its trailing checksum made right again after a change.
    static Bytes resealed(Bytes state) {
        const size_t body = state.size() - 4;
        const uint32_t crc = static_cast<uint32_t>(
            crc32(crc32(0L, Z_NULL, 0), state.data(), static_cast<uInt>(body)));
        for (int i = 0; i < 4; ++i) state[body + i] = static_cast<uint8_t>(crc >> (8 * i));
        return state;
    }

    ScopedHost scope;
};

TEST_F(SaveStateTest, RestoredMachineRunsOnAsTheUninterruptedOne) {
    constexpr int kBefore = 37;
    constexpr int kAfter = 23;
    run(kBefore);
    const Bytes saved = save_state();
    const Bytes sound = run(kAfter);
    const Bytes machine_after = save_state();
    ASSERT_NE(saved, machine_after);

    // Something of every kind is in motion: noise, collisions, the timer interrupt.
    EXPECT_NE(machine.internal_ram[0x31], 0) << "timer interrupt ran";
    EXPECT_NE(std::count(sound.begin(), sound.end(), 0), static_cast<long>(sound.size()));

    // Run on elsewhere, reset and change things, then restore and run the same frames again.
    run(11);
    reset_cpu();
    reset_machine();
    machine.noise.seed(99);
    ASSERT_EQ(load_state(saved), LoadStateResult::kLoaded);
    EXPECT_EQ(save_state(), saved);
    EXPECT_EQ(run(kAfter), sound);
    EXPECT_EQ(save_state(), machine_after);
}

TEST_F(SaveStateTest, RefusedStatesLeaveTheMachineUntouched) {
    run(5);
    const Bytes good = save_state();
    run(3);
    const Bytes before = save_state();
    const uint16_t pc = machine.pc;

    // The offset of sp in the payload: the one byte two saves differing only in sp disagree on.
    const uint8_t sp = machine.sp;
    machine.sp = sp == 8 ? 9 : 8;
    const Bytes other_sp = save_state();
    machine.sp = sp;
    size_t sp_at = 0;
    while (sp_at < before.size() && other_sp[sp_at] == before[sp_at]) ++sp_at;
    ASSERT_LT(sp_at, before.size() - 4);

    auto changed = [&](size_t at, uint8_t value) {
        Bytes b = good;
        b[at] = value;
        return b;
    };
    auto cut = [&](size_t size) { return Bytes(good.begin(), good.begin() + size); };
    Bytes longer = good;
    longer.push_back(0);

    const struct {
        const char* name;
        Bytes bytes;
        LoadStateResult expected;
    } cases[] = {
        {"empty", {}, LoadStateResult::kEmpty},
        {"not a state", Bytes(good.size(), 'x'), LoadStateResult::kNotAState},
        {"magic only, cut", cut(5), LoadStateResult::kCutShort},
        {"header cut", cut(15), LoadStateResult::kCutShort},
        {"cut short by one byte", cut(good.size() - 1), LoadStateResult::kCutShort},
        {"one byte too many", longer, LoadStateResult::kDamaged},
        {"payload byte flipped", changed(good.size() / 2, good[good.size() / 2] ^ 0x10),
         LoadStateResult::kDamaged},
        {"checksum flipped", changed(good.size() - 1, good.back() ^ 1), LoadStateResult::kDamaged},
        {"region flipped", changed(20, good[20] ^ 1), LoadStateResult::kDamaged},
        {"other version", resealed(changed(8, 3)), LoadStateResult::kOtherVersion},
        {"other version, no reseal", changed(8, 0), LoadStateResult::kOtherVersion},
        {"other BIOS", resealed(changed(12, good[12] ^ 0xFF)), LoadStateResult::kOtherBios},
        {"other cartridge", resealed(changed(16, good[16] ^ 0xFF)),
         LoadStateResult::kOtherCartridge},
        {"BIOS field damaged", changed(12, good[12] ^ 0xFF), LoadStateResult::kDamaged},
        {"impossible stack pointer", resealed(changed(sp_at, 200)), LoadStateResult::kDamaged},
        {"impossible region", resealed(changed(20, 7)), LoadStateResult::kDamaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(load_state(c.bytes), c.expected);
        EXPECT_EQ(machine.pc, pc);
        ASSERT_EQ(save_state(), before);
    }
    EXPECT_EQ(load_state(good), LoadStateResult::kLoaded);
}

// A state of format version 1, written by the program before the snapshot (the busy program
// after 37 frames), loads and runs on as the uninterrupted machine does, with the picture and
// sound that the program that wrote it made in the next 23 frames.
TEST_F(SaveStateTest, AVersionOneStateStillLoads) {
    Bytes old_state;
    {
        gzFile f = gzopen(ZELVIK_TEST_DATA "/busy_machine_state_v1.gz", "rb");
        ASSERT_NE(f, nullptr);
        uint8_t buffer[65536];
        int n;
        while ((n = gzread(f, buffer, sizeof buffer)) > 0)
            old_state.insert(old_state.end(), buffer, buffer + n);
        gzclose(f);
    }
    ASSERT_EQ(old_state[8], 1) << "format version 1";
    constexpr int kAfter = 23;
    run(37);
    const Bytes sound = run(kAfter);
    const Bytes machine_after = save_state();

    boot_program(kBusyMachineProgram);
    machine.rom_crc = 0x12345678;
    machine.sound_enabled = 1;
    ASSERT_EQ(load_state(old_state), LoadStateResult::kLoaded);
    const Bytes restored_sound = run(kAfter);
    EXPECT_EQ(restored_sound, sound);
    EXPECT_EQ(crc32(0, restored_sound.data(), static_cast<uInt>(restored_sound.size())),
              0xB8A7A5D2u);
    EXPECT_EQ(crc32(0, machine.frame_buffer, kFrameBytes), 0x38BEE34Fu);
    EXPECT_EQ(save_state(), machine_after);

    // Its refusals are those of every state.
    EXPECT_EQ(load_state(Bytes(old_state.begin(), old_state.end() - 1)),
              LoadStateResult::kCutShort);
    old_state[old_state.size() / 2] ^= 1;
    EXPECT_EQ(load_state(old_state), LoadStateResult::kDamaged);
}

// A state holds only the timing and the bank a machine running this cartridge can have: the
// NTSC or PAL frame, or the frame the per-game table gives this cartridge, and a bank its
// layout can select. Anything else is refused as damaged, although its checksum is right.
TEST_F(SaveStateTest, TimingAndBankOutsideWhatTheMachineCanHoldAreDamaged) {
    run(3);
    const struct {
        const char* name;
        int frame_rate;
        int frame_end_clock;
        uint32_t crc;
        int bank_mode;
        int rom_bank;
        LoadStateResult expected;
    } cases[] = {
        {"NTSC", 60, 5964, 0x12345678, kBankSingle, 0, LoadStateResult::kLoaded},
        {"PAL", 50, 7259, 0x12345678, kBankSingle, 0, LoadStateResult::kLoaded},
        {"one frame a second", 1, 7259, 0x12345678, kBankSingle, 0, LoadStateResult::kDamaged},
        {"a thousand frames a second", 1000, 5964, 0x12345678, kBankSingle, 0,
         LoadStateResult::kDamaged},
        {"PAL rate, NTSC frame", 50, 5964, 0x12345678, kBankSingle, 0, LoadStateResult::kDamaged},
        {"every instruction ends a frame", 60, 1, 0x12345678, kBankSingle, 0,
         LoadStateResult::kDamaged},
        {"longest frame", 50, 100000, 0x12345678, kBankSingle, 0, LoadStateResult::kDamaged},
        {"the table's frame of this game", 60, 12000, 0x81C20196, kBankSingle, 0,
         LoadStateResult::kLoaded},
        {"the table's PAL frame of this game", 50, 8000, 0x2DCB77F0, kBankSingle, 0,
         LoadStateResult::kLoaded},
        {"the table's PAL frame at 60", 60, 8000, 0x2DCB77F0, kBankSingle, 0,
         LoadStateResult::kDamaged},
        {"another game's frame", 60, 12000, 0x12345678, kBankSingle, 0, LoadStateResult::kDamaged},
        {"bank 1 of a one-bank cartridge", 60, 5964, 0x12345678, kBankSingle, 1,
         LoadStateResult::kDamaged},
        {"bank 1 of two", 60, 5964, 0x12345678, kBankTwo, 1, LoadStateResult::kLoaded},
        {"bank 2 of two", 60, 5964, 0x12345678, kBankTwo, 2, LoadStateResult::kDamaged},
        {"bank 3 of four", 60, 5964, 0x12345678, kBankFour, 3, LoadStateResult::kLoaded},
        {"bank 4 of four", 60, 5964, 0x12345678, kBankFour, 4, LoadStateResult::kDamaged},
        {"latch bank 7", 60, 5964, 0x12345678, kBankLatched, 7, LoadStateResult::kLoaded},
    };
    const int rate = machine.frame_rate;
    const int clock = machine.frame_end_clock;
    const int bank = machine.rom_bank;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        machine.rom_crc = c.crc;
        machine.bank_mode = c.bank_mode;
        machine.frame_rate = c.frame_rate;
        machine.frame_end_clock = c.frame_end_clock;
        machine.rom_bank = c.rom_bank;
        const Bytes state = save_state();
        machine.frame_rate = rate;
        machine.frame_end_clock = clock;
        machine.rom_bank = bank;
        EXPECT_EQ(load_state(state), c.expected);
        EXPECT_EQ(machine.frame_rate, c.expected == LoadStateResult::kLoaded ? c.frame_rate : rate);
        machine.frame_rate = rate;
        machine.frame_end_clock = clock;
        machine.rom_bank = bank;
    }
}

TEST_F(SaveStateTest, AStateBelongsToItsBiosAndCartridge) {
    run(2);
    const Bytes saved = save_state();
    machine.rom_crc ^= 1;
    EXPECT_EQ(load_state(saved), LoadStateResult::kOtherCartridge);
    machine.rom_crc ^= 1;
    machine.rom_banks[0][0x3FF] ^= 1;
    EXPECT_EQ(load_state(saved), LoadStateResult::kOtherBios);
    machine.rom_banks[0][0x3FF] ^= 1;
    EXPECT_EQ(load_state(saved), LoadStateResult::kLoaded);
    for (auto result : {LoadStateResult::kDamaged, LoadStateResult::kOtherVersion,
                        LoadStateResult::kOtherBios, LoadStateResult::kCutShort}) {
        EXPECT_STRNE(load_state_refusal(result), "");
    }
}

}  // namespace
}  // namespace zelvik::test
