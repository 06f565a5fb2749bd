// SPDX-License-Identifier: Zlib
// Snapshots: a machine restored from the snapshot taken after M frames runs the next N frames
// exactly as the uninterrupted machine did (machine, picture and sound), over many random
// programs that keep the video chip, the sound with noise, the timer, both interrupts and the
// bank switching (or a MegaROM's pages) busy, at NTSC and PAL; and a snapshot that cannot be
// right changes nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "core/cpu.h"
#include "core/machine.h"
#include "core/picture.h"
#include "core/snapshot.h"
#include "support/busy_machine_program.h"
#include "support/machine_setup.h"

namespace zelvik::test {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes snapshot_of(const Machine& m) {
    Bytes out(snapshot_size(m));
    EXPECT_EQ(save_snapshot(m, out), out.size());
    return out;
}

// One random piece of a program: mostly instruction sequences that reach a part of the
// machine with random values, now and then a random byte.
void emit_piece(std::mt19937& rng, Bytes& out) {
    auto any = [&] { return static_cast<uint8_t>(rng()); };
    // VDC registers that matter most: objects, control, colour, sound, grid.
    static constexpr uint8_t kRegisters[] = {0x00, 0x01, 0x02, 0x04, 0x05, 0x10, 0x11, 0x12,
                                             0x13, 0x40, 0x41, 0x42, 0x80, 0x83, 0xA0, 0xA3,
                                             0xA7, 0xA8, 0xA9, 0xAA, 0xC0, 0xC3, 0xE0, 0xE5};
    switch (rng() % 15) {
        case 0:
        case 1:
        case 2: {  // a VDC register written with any value (P1 bits 3 and 6 cleared first)
            const uint8_t reg = kRegisters[rng() % std::size(kRegisters)];
            out.insert(out.end(), {0x99, 0xB7, 0xB9, reg, 0x23, any(), 0x91});
            break;
        }
        case 3:  // sound on with noise, any volume and rate
            out.insert(out.end(), {0x99, 0xB7, 0xB9, 0xAA, 0x23,
                                   static_cast<uint8_t>(0x90 | (any() & 0x6F)), 0x91});
            break;
        case 4:  // collisions or status read
            out.insert(out.end(),
                       {0x99, 0xB7, 0xB9, static_cast<uint8_t>(rng() % 2 ? 0xA2 : 0xA1), 0x81});
            break;
        case 5:  // any value on port 1: banks, bus selection, colour bit 7
            out.insert(out.end(), {0x23, any(), 0x39});
            break;
        case 6:  // a bank latch write through external RAM space 0x80-0xFF
            out.insert(out.end(), {0x99, 0xAF, 0x89, 0x08, 0xB8, static_cast<uint8_t>(0x80 | any()),
                                   0x23, any(), 0x90});
            break;
        case 7:  // timer or counter started with interrupts on
            out.insert(out.end(), {0x23, any(), 0x62, 0x25, 0x05,
                                   static_cast<uint8_t>(rng() % 2 ? 0x55 : 0x45)});
            break;
        case 8:  // external RAM written
            out.insert(out.end(), {0x99, 0xAF, 0x89, 0x08, 0xB8, static_cast<uint8_t>(any() & 0x7F),
                                   0x23, any(), 0x90});
            break;
        case 9:  // a short wait
            out.insert(out.end(), {0xBA, any(), 0xEA, static_cast<uint8_t>(out.size() + 2)});
            break;
        case 10:  // joystick read
            out.insert(out.end(), {0x23, 0xFA, 0x3A, 0x08});
            break;
        case 11:  // any external address read, under whatever port 1 selects now
            out.insert(out.end(), {0xB9, any(), 0x81});
            break;
        default:
            out.push_back(any());
            break;
    }
}

// A 4 KiB bank: vectors that read the status and the collisions and return, then pieces.
Bytes random_bank(std::mt19937& rng) {
    Bytes b = {0x04, 0x30, 0x00, 0x04, 0x10, 0x00, 0x00, 0x04, 0x20};  // start, /INT, timer
    b.resize(0x10, 0);
    for (const uint8_t status : {0xA1, 0xA2}) {  // 0x10: external interrupt, 0x20: timer
        const Bytes handler = {0xD5, 0xAF, 0x99, 0xB7, 0xB9, status, 0x81, 0xFF, 0x93};
        b.insert(b.end(), handler.begin(), handler.end());
        b.resize(b.size() < 0x20 ? 0x20 : 0x30, 0);
    }
    b.insert(b.end(), {0x05, 0x25});  // 0x30: en i, en tcnti
    while (b.size() < kRomBankSize - 2) emit_piece(rng, b);
    b.resize(kRomBankSize - 2);
    b.insert(b.end(), {0x04, 0x30});  // jmp 0x30 (page 0: the low bank half)
    return b;
}

class SnapshotTest : public ::testing::Test {
  protected:
    void TearDown() override { clear_machine(); }

    // Runs `frames` frames; returns their sound.
    Bytes run(int frames) {
        scope.host.audio.clear();
        for (int i = 0; i < frames; ++i) run_frame();
        return scope.host.audio;
    }

    static Bytes visible_picture() {
        Bytes p;
        for (int y = 0; y < kVisibleHeight; ++y) {
            const uint8_t* line = machine.frame_buffer + (kVisibleTop + y) * kFrameWidth;
            p.insert(p.end(), line + kVisibleLeft, line + kVisibleLeft + kVisibleWidth);
        }
        return p;
    }

    ScopedHost scope;
};

TEST_F(SnapshotTest, RestoredMachineRunsOnAsTheUninterruptedOneOverRandomPrograms) {
    // Per-game rows that change the frame length, the line formula and the snapping.
    constexpr uint32_t kCrcs[] = {0, 0x0C2E4811, 0x3BFEF56B, 0xA7344D1F, 0x2DCB77F0};
    constexpr int kPrograms = 150;
    for (int seed = 1; seed <= kPrograms; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 rng(static_cast<uint32_t>(seed));
        clear_machine();
        const int layout = seed % 5;  // one bank, two, four, eight latched, a MegaROM
        const int banks = layout == 1 ? 2 : layout == 2 ? 4 : layout == 3 ? 8 : 1;
        for (int b = 0; b < kRomBankCount; ++b) {
            const Bytes bank = random_bank(rng);
            if (b < banks) std::memcpy(machine.rom_banks[b], bank.data(), kRomBankSize);
        }
        for (int b = banks; b < kRomBankCount; ++b) {
            std::memcpy(machine.rom_banks[b], machine.rom_banks[banks - 1], kRomBankSize);
        }
        machine.bank_mode = layout == 1   ? kBankTwo
                            : layout == 2 ? kBankFour
                            : layout == 3 ? kBankLatched
                                          : kBankSingle;
        if (layout == 4) {
            // Its pages are read through external RAM 0x81 and port 2.
            machine.megarom = 1;
            machine.mega_rom = std::make_unique<uint8_t[]>(kMegaRomSize);
            for (int i = 0; i < kMegaRomSize; i += 4) {
                const uint32_t r = rng();
                std::memcpy(&machine.mega_rom[i], &r, 4);
            }
        }
        machine.rom_crc = kCrcs[(seed / 5) % std::size(kCrcs)];
        machine.region = seed % 2 ? Region::kPal : Region::kNtsc;
        machine.sound_enabled = 1;
        testing::internal::CaptureStdout();
        reset_cpu();
        reset_machine();
        testing::internal::GetCapturedStdout();
        machine.limit_speed = 0;
        machine.joysticks[0] = {1, 0, 0, 1, static_cast<uint8_t>(seed % 2)};

        const int before = 1 + static_cast<int>(rng() % 12);
        const int after = 1 + static_cast<int>(rng() % 6);
        run(before);
        const Bytes saved = snapshot_of(machine);
        const Bytes sound = run(after);
        const Bytes picture = visible_picture();
        const Bytes later = snapshot_of(machine);
        const Bytes collisions(machine.collision_buffer, machine.collision_buffer + kFrameBytes);

        // Elsewhere in time, with another picture, then back.
        run(1 + static_cast<int>(rng() % 5));
        std::memset(machine.frame_buffer, 0x0F, kFrameBytes);
        ASSERT_EQ(load_snapshot(machine, saved), SnapshotLoad::kLoaded);
        ASSERT_EQ(snapshot_of(machine), saved);
        EXPECT_EQ(run(after), sound);
        EXPECT_EQ(visible_picture(), picture);
        EXPECT_EQ(snapshot_of(machine), later);
        EXPECT_EQ(Bytes(machine.collision_buffer, machine.collision_buffer + kFrameBytes),
                  collisions);
        if (HasFailure()) return;
    }
}

// The busy program writes the colour register with every value on every line, so its snap
// table fills up; the rows go in as bit maps then.
TEST_F(SnapshotTest, ABufferTooShortIsLeftAlone) {
    boot_program(kBusyMachineProgram);
    machine.sound_enabled = 1;
    run(600);
    EXPECT_GT(machine.snap_table.count(), 10000);
    EXPECT_LE(snapshot_size(machine), snapshot_max_size());

    Bytes small(snapshot_size(machine) - 1, 0xEE);
    EXPECT_EQ(save_snapshot(machine, small), 0u);
    EXPECT_EQ(small, Bytes(small.size(), 0xEE)) << "nothing written";
}

TEST_F(SnapshotTest, ImpossibleSnapshotsLeaveTheMachineUntouched) {
    boot_program(kBusyMachineProgram);
    run(20);
    const Bytes good = snapshot_of(machine);
    run(3);
    const Bytes now = snapshot_of(machine);

    auto changed = [&](size_t at, uint8_t value) {
        Bytes b = good;
        b[at] = value;
        return b;
    };
    // sp follows the 8-byte header, pc and seven single bytes. The collision lines follow the
    // fields, and the program reads its collisions every frame, so no line follows them.
    constexpr size_t kSpAt = 8 + 2 + 7;
    constexpr size_t kFieldsSize = 1794;
    const size_t collisions_at = 8 + kFieldsSize;
    ASSERT_EQ(good[collisions_at], 0);
    ASSERT_EQ(good[collisions_at + 1], 0);
    Bytes longer = good;
    longer[4] = static_cast<uint8_t>(good.size() + 1);
    longer[5] = static_cast<uint8_t>((good.size() + 1) >> 8);

    const struct {
        const char* name;
        Bytes bytes;
        SnapshotLoad expected;
    } cases[] = {
        {"empty", {}, SnapshotLoad::kNotASnapshot},
        {"another format", changed(3, 2), SnapshotLoad::kNotASnapshot},
        {"header only", Bytes(good.begin(), good.begin() + 8), SnapshotLoad::kCutShort},
        {"cut short by one byte", Bytes(good.begin(), good.end() - 1), SnapshotLoad::kCutShort},
        {"length too small", changed(4, 20), SnapshotLoad::kDamaged},
        {"length one more", longer, SnapshotLoad::kCutShort},
        {"impossible stack pointer", changed(kSpAt, 200), SnapshotLoad::kDamaged},
        {"collision lines past the frame", changed(collisions_at + 1, 251), SnapshotLoad::kDamaged},
        {"collision lines reversed", changed(collisions_at, 9), SnapshotLoad::kDamaged},
        {"snap rows out of order", changed(collisions_at + 2, 0xFF), SnapshotLoad::kDamaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(load_snapshot(machine, c.bytes), c.expected);
        ASSERT_EQ(snapshot_of(machine), now);
    }

    // Bytes after the snapshot are not its business.
    Bytes padded = good;
    padded.resize(good.size() + 100, 0);
    EXPECT_EQ(load_snapshot(machine, padded), SnapshotLoad::kLoaded);
    EXPECT_EQ(snapshot_of(machine), good);
}

// Whatever bytes come in, the load either refuses them untouched or takes a machine the core
// can run; the sanitizer build catches a read outside them.
TEST_F(SnapshotTest, DamagedSnapshotsNeverBreakTheCore) {
    boot_program(kBusyMachineProgram);
    run(30);
    const Bytes good = snapshot_of(machine);
    std::mt19937 rng(7);
    for (int i = 0; i < 2000; ++i) {
        Bytes b = good;
        const int flips = 1 + static_cast<int>(rng() % 4);
        for (int f = 0; f < flips; ++f)
            b[rng() % b.size()] ^= static_cast<uint8_t>(1 + rng() % 255);
        b.resize(b.size() - rng() % 3);
        const Bytes before = snapshot_of(machine);
        if (load_snapshot(machine, b) == SnapshotLoad::kLoaded) {
            run_instructions(500);
        } else {
            ASSERT_EQ(snapshot_of(machine), before);
        }
    }
}

}  // namespace
}  // namespace zelvik::test
