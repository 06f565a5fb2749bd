// SPDX-License-Identifier: Zlib
// Whatever a program does, the core stays inside its arrays: many random 4 KiB programs (fixed
// seeds) run for several frames on every bank layout, a MegaROM, and the per-game rows with the
// longest frames and the unusual line and interrupt rules. The programs are random bytes mixed
// with short sequences that put any value on port 1 and port 2 and write or read any VDC
// register, external RAM address or bank latch with any value, so every register and port value
// is reachable. The sanitizer build catches a stray access at once; in every build each frame
// must leave the ROM untouched, keep every index field in its range and leave only colour
// indices 0-15 in the picture.
#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <random>
#include <vector>

#include "core/cpu.h"
#include "core/machine.h"
#include "support/machine_setup.h"

namespace zelvik {
namespace {

// Per-game rows (by CRC) that change the frame length, the line formula, line snapping, the
// interrupt rules, the sound line clock or the drawing; 0 has no row.
constexpr uint32_t kQuirkCrcs[] = {
    0,           // no row
    0x81C20196,  // 12000-cycle frames
    0x2DCB77F0,  // PAL, 8000-cycle frames
    0xA7344D1F,  // late frame end, held interrupts, line offset 0
    0x3BFEF56B,  // reversed two-bank selection, line offset 1, snap radius 6
    0xA57E1724,  // NTSC, snap radius 12, sprite shift
    0x0C2E4811,  // line offset 11
    0x1C750349,  // snap radius 0, foreground enable
    0xD38153F6,  // no line interrupts, held interrupts
    0xA57D84F3,  // sound line clock
};

// A short instruction sequence with random operands, or a random byte.
void emit_piece(std::mt19937& rng, std::vector<uint8_t>& out) {
    auto any = [&] { return static_cast<uint8_t>(rng()); };
    switch (rng() % 16) {
        case 0:  // any value on port 1: selects VDC, RAM, latch, MegaROM, banks, keyboard
            out.insert(out.end(), {0x23, any(), 0x39});  // MOV A,#v; OUTL P1,A
            break;
        case 1:
            out.insert(out.end(), {0x99, any()});  // ANL P1,#v
            break;
        case 2:
            out.insert(out.end(), {0x89, any()});  // ORL P1,#v
            break;
        case 3:                                          // any value on port 2
            out.insert(out.end(), {0x23, any(), 0x3A});  // MOV A,#v; OUTL P2,A
            break;
        case 4:  // any external address written with any value
            out.insert(out.end(), {0xB8, any(), 0x23, any(), 0x90});  // MOV R0; MOV A; MOVX @R0,A
            break;
        case 5:  // a VDC register written: P1 bits 3 and 6 cleared first
            out.insert(out.end(), {0x99, 0xB7, 0xB9, any(), 0x23, any(), 0x91});  // ..MOVX @R1,A
            break;
        case 6:                                          // any external address read
            out.insert(out.end(), {0xB9, any(), 0x81});  // MOV R1,#a; MOVX A,@R1
            break;
        case 7:  // interrupts, timer and counter on
            out.insert(out.end(), {0x05, 0x25, static_cast<uint8_t>(rng() % 2 ? 0x55 : 0x45)});
            break;
        case 8:  // internal RAM through both pointers
            out.insert(out.end(), {0xB8, any(), 0xA0, 0xB9, any(), 0xF1});  // MOV @R0,A; MOV A,@R1
            break;
        default:
            out.push_back(any());
            break;
    }
}

std::vector<uint8_t> random_program(std::mt19937& rng) {
    std::vector<uint8_t> bytes;
    while (bytes.size() < kRomBankSize) emit_piece(rng, bytes);
    bytes.resize(kRomBankSize);
    // Return from both interrupt vectors now and then, so that interrupts keep coming.
    if (rng() % 2) {
        bytes[3] = 0x93;  // RETR
        bytes[7] = 0x93;
    }
    return bytes;
}

uint32_t crc_of(const uint8_t* bytes, size_t size) {
    return static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), bytes, static_cast<uInt>(size)));
}

// Fields the program cannot change, taken after the reset.
struct Fixed {
    uint32_t rom;
    uint32_t mega;
    uint32_t rom_crc;
    int bank_mode;
    int megarom;
    Region region;
    GameQuirks quirks;
    JoystickState joysticks[2];
};

Fixed take_fixed() {
    const Machine& m = machine;
    Fixed f{};
    f.rom = crc_of(&m.rom_banks[0][0], sizeof m.rom_banks);
    f.mega = m.mega_rom ? crc_of(m.mega_rom.get(), kMegaRomSize) : 0;
    f.rom_crc = m.rom_crc;
    f.bank_mode = m.bank_mode;
    f.megarom = m.megarom;
    f.region = m.region;
    f.quirks = m.quirks;
    std::memcpy(f.joysticks, m.joysticks, sizeof f.joysticks);
    return f;
}

void expect_sane(const Fixed& before) {
    const Machine& m = machine;
    const Fixed now = take_fixed();
    ASSERT_EQ(now.rom, before.rom) << "the program banks changed";
    ASSERT_EQ(now.mega, before.mega) << "the MegaROM image changed";
    ASSERT_EQ(now.rom_crc, before.rom_crc);
    ASSERT_EQ(now.bank_mode, before.bank_mode);
    ASSERT_EQ(now.megarom, before.megarom);
    ASSERT_EQ(now.region, before.region);
    ASSERT_EQ(std::memcmp(&now.quirks, &before.quirks, sizeof now.quirks), 0);
    ASSERT_EQ(std::memcmp(now.joysticks, before.joysticks, sizeof now.joysticks), 0);

    ASSERT_GE(m.sp, 8);
    ASSERT_LE(m.sp, 23);
    ASSERT_TRUE(m.register_base == 0 || m.register_base == 24);
    ASSERT_TRUE(m.memory_bank == 0 || m.memory_bank == 0x800);
    ASSERT_LE(m.carry, 1);
    ASSERT_LE(m.in_interrupt, 2);
    ASSERT_GE(m.rom_bank, 0);
    ASSERT_LT(m.rom_bank, kRomBankCount);
    ASSERT_GE(m.bank_latch, 0);
    ASSERT_LT(m.bank_latch, kRomBankCount);
    ASSERT_GE(m.last_line, 0);
    ASSERT_LE(m.last_line, kFrameHeight);
    ASSERT_GE(m.frame_clock, 0);
    ASSERT_LE(m.line_clock, 21);
    for (int i = 0; i < kFrameBytes; ++i) ASSERT_LT(m.frame_buffer[i], 16) << "pixel " << i;
}

TEST(RandomPrograms, StayInsideTheMachine) {
    test::ScopedHost scoped;
    NullHost& host = scoped.host;
    host.record_audio = false;

    constexpr int kPrograms = 160;
    constexpr int kFrames = 4;
    for (int seed = 1; seed <= kPrograms; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 rng(static_cast<uint32_t>(seed));
        test::clear_machine();

        // Layout: one bank, two, four, eight latched banks, or a MegaROM.
        const int layout = seed % 5;
        const int banks = layout == 1 ? 2 : layout == 2 ? 4 : layout == 3 ? 8 : 1;
        std::vector<std::vector<uint8_t>> programs;
        for (int b = 0; b < banks; ++b) programs.push_back(random_program(rng));
        // Banks beyond the layout repeat the last program; nothing selects them.
        for (int b = 0; b < kRomBankCount; ++b) {
            std::memcpy(machine.rom_banks[b], programs[std::min(b, banks - 1)].data(),
                        kRomBankSize);
        }
        machine.bank_mode = layout == 1   ? kBankTwo
                            : layout == 2 ? kBankFour
                            : layout == 3 ? kBankLatched
                                          : kBankSingle;
        if (layout == 4) {
            machine.megarom = 1;
            machine.mega_rom = std::make_unique<uint8_t[]>(kMegaRomSize);
            for (int i = 0; i < kMegaRomSize; ++i)
                machine.mega_rom[i] = static_cast<uint8_t>(rng());
        }
        machine.rom_crc = kQuirkCrcs[(seed / 5) % std::size(kQuirkCrcs)];
        machine.region = static_cast<Region>(static_cast<int>(rng() % 3) - 1);
        machine.sound_enabled = 1;
        machine.speed_percent = 100;

        testing::internal::CaptureStdout();  // the reset's timing lines
        reset_cpu();
        reset_machine();
        testing::internal::GetCapturedStdout();
        machine.limit_speed = 0;

        // Held keys and joystick controls, different for every program.
        host.keys = {};
        for (int i = 0; i < 4; ++i) host.keys[1 + rng() % 46] = true;
        for (JoystickState& j : machine.joysticks) {
            j = JoystickState{static_cast<uint8_t>(rng() % 2), static_cast<uint8_t>(rng() % 2),
                              static_cast<uint8_t>(rng() % 2), static_cast<uint8_t>(rng() % 2),
                              static_cast<uint8_t>(rng() % 2)};
        }
        host.queued_bytes = static_cast<int>(rng() % 2) * 8000;  // sound fed or held back

        const Fixed fixed = take_fixed();
        for (int frame = 0; frame < kFrames; ++frame) {
            run_frame();
            ASSERT_NO_FATAL_FAILURE(expect_sane(fixed)) << "after frame " << frame;
        }
        // A reset in the middle of the game, as F5 gives, and one more frame.
        testing::internal::CaptureStdout();
        reset_cpu();
        reset_machine();
        testing::internal::GetCapturedStdout();
        machine.limit_speed = 0;
        run_frame();
        ASSERT_NO_FATAL_FAILURE(expect_sane(fixed)) << "after the reset";
    }
}

}  // namespace
}  // namespace zelvik
