// SPDX-License-Identifier: Zlib
// The test assembler that the emulation tests build their programs with: encodings, labels,
// directives and the mistakes it reports.
#include <gtest/gtest.h>

#include <vector>

#include "support/asm8048.h"

namespace zelvik {
namespace {

std::vector<uint8_t> first_bytes(const test::Assembly& a, int count) {
    return std::vector<uint8_t>(a.bytes.begin(), a.bytes.begin() + count);
}

TEST(Assembler, EncodesInstructionsLabelsAndData) {
    test::Assembly a = test::assemble(R"(
        start:  MOV A,#0x12     ; comment
                mov r7,#$34
                movx @r1,a
                jmp far
                call start
                djnz r2,start
                jb5 start
                mov a,psw
                strt t
                .db 1, 0xFF, start+2
        .org 0x6FE
        far:    sel mb1
    )");
    ASSERT_TRUE(a.ok()) << a.error;
    EXPECT_EQ(first_bytes(a, 20),
              (std::vector<uint8_t>{0x23, 0x12, 0xBF, 0x34, 0x91, 0xC4, 0xFE, 0x14, 0x00, 0xEA,
                                    0x00, 0xB2, 0x00, 0xC7, 0x55, 0x01, 0xFF, 0x02, 0x00, 0x00}));
    EXPECT_EQ(a.label("far"), 0x6FE);
    EXPECT_EQ(a.bytes[0x6FE], 0xF5);
    EXPECT_EQ(a.end, 0x6FF);
}

TEST(Assembler, ReportsMistakesWithTheLine) {
    const struct {
        const char* source;
        const char* error;
    } cases[] = {
        {"nop\n frob a", "line 2: unknown instruction 'frob a'"},
        {"jmp nowhere", "line 1: unknown label 'nowhere'"},
        {"jz later\n .org 0x100\n later: nop", "line 1: jump target outside the operand's page"},
        {"x: nop\n x: nop", "line 2: label 'X' defined twice"},
        {"mov a,#0x1G", "line 1: bad number '0x1G'"},
        {".org 0x1000", "line 1: .org outside 0..0xFFF"},
    };
    for (const auto& c : cases) {
        test::Assembly a = test::assemble(c.source);
        EXPECT_EQ(a.error, c.error) << c.source;
    }
}

}  // namespace
}  // namespace zelvik
