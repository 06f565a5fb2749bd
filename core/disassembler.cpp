// SPDX-License-Identifier: Zlib
// Disassembly from the opcode table's mnemonics.
#include "core/disassembler.h"

#include <cstdio>

#include "core/opcodes.h"

namespace zelvik {

std::string disassemble(const uint8_t* code, uint16_t address) {
    const uint8_t op = code[0];
    std::string text = kOpcodes[op].mnemonic;
    if (kOpcodes[op].length == 1) return text;

    const uint8_t operand = code[1];
    char value[16];
    std::string placeholder;
    if (text.find("addr11") != std::string::npos) {
        placeholder = "addr11";
        std::snprintf(value, sizeof value, "0x%03X", ((op & 0xE0) << 3) | operand);
    } else if (text.find("addr") != std::string::npos) {
        placeholder = "addr";
        // The operand's own address gives the page.
        std::snprintf(value, sizeof value, "0x%03X", ((address + 1) & 0xF00) | operand);
    } else {
        placeholder = "data";
        std::snprintf(value, sizeof value, "0x%02X", operand);
    }
    text.replace(text.find(placeholder), placeholder.size(), value);
    return text;
}

}  // namespace zelvik
