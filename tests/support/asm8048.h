// SPDX-License-Identifier: Zlib
// A small 8048 assembler for tests: mnemonics in, bytes out, so that test programs read as
// programs. It knows the instruction set through the core's opcode table, so it accepts
// exactly the instructions the interpreter runs.
//
// Syntax, one statement per line, case-insensitive, ';' starts a comment:
//   label:                  defines a label at the current address (may share a line)
//   .org 0x400              moves the current address
//   .db 1, 0x22, label      emits bytes (a label gives its low byte)
//   mov a,#0x12             instructions as Intel writes them; numbers in decimal, 0x.. or $..;
//   jmp start               JMP/CALL take 11-bit addresses (bit 11 comes from SEL MB0/MB1)
//   jz  done                conditional jumps and DJNZ must stay in the operand's page
// An operand may be a number, a label, or either plus or minus a number.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zelvik::test {

struct Assembly {
    std::vector<uint8_t> bytes;  // 4096 bytes, address = index; unused bytes are 0
    std::map<std::string, int> labels;
    std::string error;  // empty on success: "line N: message"
    int end = 0;        // one past the highest address written

    bool ok() const { return error.empty(); }
    int label(const std::string& name) const;  // -1 when unknown
};

Assembly assemble(std::string_view source);

// Assembles or records a test failure with the error; returns the bytes either way.
std::vector<uint8_t> assemble_or_fail(std::string_view source);

}  // namespace zelvik::test
