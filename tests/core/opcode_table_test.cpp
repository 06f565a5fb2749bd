// SPDX-License-Identifier: Zlib
// Every opcode's length and cycle count against Intel's published MCS-48 opcode map, and the
// interpreter's program-counter step and cycle count for every opcode.
#include <gtest/gtest.h>

#include <string>

#include "core/cpu.h"
#include "core/disassembler.h"
#include "core/machine.h"
#include "core/opcodes.h"
#include "support/machine_setup.h"

namespace zelvik {
namespace {

// Intel's map, row by row (high nibble), 16 entries per row: length and cycles, "--" for an
// opcode the 8048 does not define (executed as a one-byte, one-cycle no-op here).
const char* const kIntelMap[16] = {
    /*0x*/ "11 -- 12 22 22 11 -- 11 12 12 12 -- 12 12 12 12",
    /*1x*/ "11 11 22 22 22 11 22 11 11 11 11 11 11 11 11 11",
    /*2x*/ "11 11 -- 22 22 11 22 11 11 11 11 11 11 11 11 11",
    /*3x*/ "11 11 22 -- 22 11 22 11 -- 12 12 -- 12 12 12 12",
    /*4x*/ "11 11 11 22 22 11 22 11 11 11 11 11 11 11 11 11",
    /*5x*/ "11 11 22 22 22 11 22 11 11 11 11 11 11 11 11 11",
    /*6x*/ "11 11 11 -- 22 11 -- 11 11 11 11 11 11 11 11 11",
    /*7x*/ "11 11 22 -- 22 11 22 11 11 11 11 11 11 11 11 11",
    /*8x*/ "12 12 -- 12 22 11 22 -- 22 22 22 -- 12 12 12 12",
    /*9x*/ "12 12 22 12 22 11 22 11 22 22 22 -- 12 12 12 12",
    /*Ax*/ "11 11 -- 12 22 11 -- 11 11 11 11 11 11 11 11 11",
    /*Bx*/ "22 22 22 12 22 11 22 -- 22 22 22 22 22 22 22 22",
    /*Cx*/ "-- -- -- -- 22 11 22 11 11 11 11 11 11 11 11 11",
    /*Dx*/ "11 11 22 22 22 11 -- 11 11 11 11 11 11 11 11 11",
    /*Ex*/ "-- -- -- 12 22 11 22 11 22 22 22 22 22 22 22 22",
    /*Fx*/ "11 11 22 -- 22 11 22 11 11 11 11 11 11 11 11 11",
};

struct Published {
    int length;
    int cycles;
    bool defined;
};

Published published(int op) {
    const std::string row = kIntelMap[op >> 4];
    const std::string cell = row.substr(static_cast<size_t>((op & 15) * 3), 2);
    if (cell == "--") return {1, 1, false};
    return {cell[0] - '0', cell[1] - '0', true};
}

TEST(OpcodeTable, MatchesIntelsPublishedLengthsAndCycles) {
    for (int op = 0; op < 256; ++op) {
        const Published p = published(op);
        SCOPED_TRACE(testing::Message()
                     << "opcode 0x" << std::hex << op << " " << kOpcodes[op].mnemonic);
        EXPECT_EQ(kOpcodes[op].length, p.length);
        EXPECT_EQ(kOpcodes[op].cycles, p.cycles);
        EXPECT_EQ(std::string(kOpcodes[op].mnemonic) != "???", p.defined);
    }
}

// Opcodes whose next address is not simply the following instruction.
bool transfers_control(int op) {
    const std::string m = kOpcodes[op].mnemonic;
    return m.find("addr") != std::string::npos || m == "RET" || m == "RETR" || m == "JMPP @A";
}

TEST(OpcodeTable, InterpreterStepsAndCountsEveryOpcodeAsPublished) {
    test::ScopedHost host;
    for (int op = 0; op < 256; ++op) {
        SCOPED_TRACE(testing::Message()
                     << "opcode 0x" << std::hex << op << " " << kOpcodes[op].mnemonic);
        std::vector<uint8_t> image(4096, 0);
        image[0x505] = static_cast<uint8_t>(op);
        image[0x506] = 0x10;
        test::boot_image(image);
        machine.pc = 0x505;

        const uint64_t before = executed_cycles();
        ASSERT_EQ(run_instructions(1), 1);
        EXPECT_EQ(executed_cycles() - before, static_cast<uint64_t>(published(op).cycles));
        EXPECT_EQ(machine.frame_clock, published(op).cycles);
        if (!transfers_control(op)) {
            EXPECT_EQ(machine.pc, 0x505 + published(op).length);
        }
    }
}

TEST(OpcodeTable, UndefinedOpcodeChangesNothingButPcAndClocks) {
    test::ScopedHost host;
    for (int op : {0x01, 0x06, 0x22, 0x63, 0xC0, 0xD6, 0xF3}) {
        std::vector<uint8_t> image(4096, 0);
        image[0] = static_cast<uint8_t>(op);
        test::boot_image(image);
        machine.acc = 0x5A;
        machine.internal_ram[40] = 0x77;
        const uint8_t psw = compose_psw(machine);
        run_instructions(1);
        EXPECT_EQ(machine.pc, 1);
        EXPECT_EQ(machine.frame_clock, 1);
        EXPECT_EQ(machine.acc, 0x5A);
        EXPECT_EQ(compose_psw(machine), psw);
        EXPECT_EQ(machine.internal_ram[40], 0x77);
    }
}

TEST(Disassembler, NamesOperandsFromTheTable) {
    const struct {
        uint8_t bytes[2];
        uint16_t address;
        const char* text;
    } cases[] = {
        {{0x23, 0x12}, 0x000, "MOV A,#0x12"},
        {{0x64, 0x45}, 0x000, "JMP 0x345"},
        {{0xF4, 0x01}, 0x000, "CALL 0x701"},
        {{0x96, 0x10}, 0x1FF, "JNZ 0x210"},  // operand byte in page 2
        {{0xE9, 0x80}, 0x340, "DJNZ R1,0x380"},
        {{0x83, 0x00}, 0x000, "RET"},
        {{0x01, 0x00}, 0x000, "???"},
    };
    for (const auto& c : cases) EXPECT_EQ(disassemble(c.bytes, c.address), c.text);
}

}  // namespace
}  // namespace zelvik
