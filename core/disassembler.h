// SPDX-License-Identifier: Zlib
// Turns 8048 machine code back into text, for traces and test messages.
#pragma once

#include <cstdint>
#include <string>

namespace zelvik {

// The instruction at `address` whose bytes start at `code` (the opcode, then its operand if it
// has one), for example "MOV A,#0x12" or "JMP 0x345" (bits 8-10 from the opcode, bit 11 not
// included: it comes from the memory bank at run time).
std::string disassemble(const uint8_t* code, uint16_t address);

}  // namespace zelvik
