// SPDX-License-Identifier: Zlib
// zelvik-headless --hold: held console keys answer the program's keyboard scan and held
// joystick controls its joystick reads, through the same reads a game run uses.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/asm8048.h"
#include "support/temp_folder.h"

namespace zelvik {
namespace {

// Scans rows 4 and 2 and reads joysticks 1 and 0, keeping the four answers in internal RAM
// 0x20-0x23, then loops.
constexpr const char* kReader = R"(
    .org 0x400
    anl p1,#0xFB        ; P1 = 0xFB: scan on, joystick read enabled
    mov r0,#0x20
    mov a,#0x04
    outl p2,a
    in a,p2             ; row 4: a z x c v b m .
    mov @r0,a
    inc r0
    mov a,#0x02
    outl p2,a
    in a,p2             ; row 2: - w e r t u i o
    mov @r0,a
    inc r0
    mov a,#0x01
    outl p2,a
    ins a,bus           ; select 1: joysticks[0]
    mov @r0,a
    inc r0
    clr a
    outl p2,a
    ins a,bus           ; select 0: joysticks[1]
    mov @r0,a
    halt: jmp halt
)";

// Scans the whole key matrix, rows 0-5, keeping the six answers in internal RAM 0x20-0x25.
constexpr const char* kMatrixScanner = R"(
    .org 0x400
    anl p1,#0xFB        ; scan on
    mov r0,#0x20
    mov r1,#0x00
next_row:
    mov a,r1
    outl p2,a
    in a,p2
    mov @r0,a
    inc r0
    inc r1
    mov a,r1
    xrl a,#0x06
    jnz next_row
    halt: jmp halt
)";

class HeadlessHold : public testing::Test {
  protected:
    void SetUp() override {
        std::vector<uint8_t> bios = test::assemble_or_fail("jmp 0x400\n");
        bios.resize(1024);
        ASSERT_TRUE(test::write_file(folder / "bios.bin", std::string(bios.begin(), bios.end())));
        const std::vector<uint8_t> code = test::assemble_or_fail(kReader);
        ASSERT_TRUE(test::write_file(folder / "game.bin",
                                     std::string(code.begin() + 0x400, code.begin() + 0xC00)));
        const std::vector<uint8_t> scanner = test::assemble_or_fail(kMatrixScanner);
        ASSERT_TRUE(test::write_file(
            folder / "matrix.bin", std::string(scanner.begin() + 0x400, scanner.begin() + 0xC00)));
    }

    // The `bytes` bytes the program `rom` read, as hex digits, or "" when the run failed.
    std::string read_with(const std::string& hold, const std::string& more = "",
                          const std::string& rom = "game.bin", std::size_t bytes = 4) {
        const std::string command = std::string("timeout 60 ") + ZELVIK_BUILD_DIR +
                                    "/zelvik-headless --bios '" + (folder / "bios.bin").string() +
                                    "' --rom '" + (folder / rom).string() + "' --frames 1 --state" +
                                    (hold.empty() ? "" : " --hold " + hold) + more + " 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return "";
        std::string out;
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        if (pclose(pipe) != 0) return "";
        const std::string key = "\ninternal_ram=";
        const size_t at = out.find(key);
        if (at == std::string::npos) return "";
        return out.substr(at + key.size() + 2 * 0x20, 2 * bytes);
    }

    test::TempFolder folder;
};

TEST_F(HeadlessHold, HeldInputsReachTheProgramsReads) {
    struct Case {
        const char* hold;
        const char* read;  // row 4, row 2, joysticks[0], joysticks[1]
    };
    const Case cases[] = {
        {"", "F4F2FFFF"},
        {"a", "E4F2FFFF"},
        {"a,z", "C4F2FFFF"},         // the later column wins
        {"w,period", "04C2FFFF"},    // column 7 of row 4, column 1 of row 2
        {"q,1,return", "F4F2FFFF"},  // keys of other rows
        {"joy0.up,joy0.right", "F4F2FCFF"},
        {"joy1.fire,joy1.left", "F4F2FFE7"},
        {"joy0.down,joy1.up,b", "44F2FBFE"},
    };
    for (const Case& c : cases) EXPECT_EQ(read_with(c.hold), c.read) << "--hold " << c.hold;
}

// The console's own keys held by name, read by a program that scans every row: each shows in its
// row and column only.
TEST_F(HeadlessHold, TheConsolesOwnKeysAnswerTheirRowAndColumn) {
    struct Case {
        const char* hold;
        int row;
        int column;
    };
    const Case cases[] = {
        {"plus", 2, 0},   {"minus", 5, 0},
        {"times", 5, 1},  {"divide", 5, 2},
        {"equals", 5, 3}, {"clear", 5, 6},
        {"slash", 1, 5},  {"return", 5, 7},
        {"", -1, -1},     {"minus,times,divide,equals", 5, 3},  // the last column wins
    };
    for (const Case& c : cases) {
        std::string expected;
        for (int row = 0; row < 6; ++row) {
            const int value = row == c.row ? (row | (7 - c.column) << 5) : (0xF0 | row);
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02X", value);
            expected += hex;
        }
        EXPECT_EQ(read_with(c.hold, "", "matrix.bin", 6), expected) << "--hold " << c.hold;
    }
    EXPECT_EQ(read_with("question", "", "matrix.bin", 6), "") << "not a name --hold takes";
}

// The soak's changing inputs: a new pick before the first frame, the same in every run.
TEST_F(HeadlessHold, ChangingInputsAreTheSameEveryRun) {
    const std::string first = read_with("", " --change-inputs 1");
    ASSERT_EQ(first.size(), 8u);
    EXPECT_EQ(read_with("", " --change-inputs 1"), first);
    EXPECT_NE(first, read_with(""));
}

}  // namespace
}  // namespace zelvik
