// SPDX-License-Identifier: Zlib
// The 8048 instruction set as one table: mnemonic, length in bytes and machine cycles of every
// opcode, as Intel publishes them. The interpreter takes its cycle counts from here, the
// disassembler its names, and the tests check both against the instructions' behaviour.
// Operand placeholders in mnemonics: "#data" an immediate byte, "addr" an address within the
// current page, "addr11" an 11-bit JMP/CALL address whose bits 8-10 are opcode bits 5-7.
// Opcodes the 8048 does not define are "???", one byte, one cycle, no effect.
#pragma once

#include <array>
#include <cstdint>

namespace zelvik {

struct OpcodeInfo {
    const char* mnemonic;
    uint8_t length;
    uint8_t cycles;
};

inline constexpr std::array<OpcodeInfo, 256> kOpcodes{{
    {"NOP", 1, 1},            // 0x00
    {"???", 1, 1},            // 0x01
    {"OUTL BUS,A", 1, 2},     // 0x02
    {"ADD A,#data", 2, 2},    // 0x03
    {"JMP addr11", 2, 2},     // 0x04
    {"EN I", 1, 1},           // 0x05
    {"???", 1, 1},            // 0x06
    {"DEC A", 1, 1},          // 0x07
    {"INS A,BUS", 1, 2},      // 0x08
    {"IN A,P1", 1, 2},        // 0x09
    {"IN A,P2", 1, 2},        // 0x0A
    {"???", 1, 1},            // 0x0B
    {"MOVD A,P4", 1, 2},      // 0x0C
    {"MOVD A,P5", 1, 2},      // 0x0D
    {"MOVD A,P6", 1, 2},      // 0x0E
    {"MOVD A,P7", 1, 2},      // 0x0F
    {"INC @R0", 1, 1},        // 0x10
    {"INC @R1", 1, 1},        // 0x11
    {"JB0 addr", 2, 2},       // 0x12
    {"ADDC A,#data", 2, 2},   // 0x13
    {"CALL addr11", 2, 2},    // 0x14
    {"DIS I", 1, 1},          // 0x15
    {"JTF addr", 2, 2},       // 0x16
    {"INC A", 1, 1},          // 0x17
    {"INC R0", 1, 1},         // 0x18
    {"INC R1", 1, 1},         // 0x19
    {"INC R2", 1, 1},         // 0x1A
    {"INC R3", 1, 1},         // 0x1B
    {"INC R4", 1, 1},         // 0x1C
    {"INC R5", 1, 1},         // 0x1D
    {"INC R6", 1, 1},         // 0x1E
    {"INC R7", 1, 1},         // 0x1F
    {"XCH A,@R0", 1, 1},      // 0x20
    {"XCH A,@R1", 1, 1},      // 0x21
    {"???", 1, 1},            // 0x22
    {"MOV A,#data", 2, 2},    // 0x23
    {"JMP addr11", 2, 2},     // 0x24
    {"EN TCNTI", 1, 1},       // 0x25
    {"JNT0 addr", 2, 2},      // 0x26
    {"CLR A", 1, 1},          // 0x27
    {"XCH A,R0", 1, 1},       // 0x28
    {"XCH A,R1", 1, 1},       // 0x29
    {"XCH A,R2", 1, 1},       // 0x2A
    {"XCH A,R3", 1, 1},       // 0x2B
    {"XCH A,R4", 1, 1},       // 0x2C
    {"XCH A,R5", 1, 1},       // 0x2D
    {"XCH A,R6", 1, 1},       // 0x2E
    {"XCH A,R7", 1, 1},       // 0x2F
    {"XCHD A,@R0", 1, 1},     // 0x30
    {"XCHD A,@R1", 1, 1},     // 0x31
    {"JB1 addr", 2, 2},       // 0x32
    {"???", 1, 1},            // 0x33
    {"CALL addr11", 2, 2},    // 0x34
    {"DIS TCNTI", 1, 1},      // 0x35
    {"JT0 addr", 2, 2},       // 0x36
    {"CPL A", 1, 1},          // 0x37
    {"???", 1, 1},            // 0x38
    {"OUTL P1,A", 1, 2},      // 0x39
    {"OUTL P2,A", 1, 2},      // 0x3A
    {"???", 1, 1},            // 0x3B
    {"MOVD P4,A", 1, 2},      // 0x3C
    {"MOVD P5,A", 1, 2},      // 0x3D
    {"MOVD P6,A", 1, 2},      // 0x3E
    {"MOVD P7,A", 1, 2},      // 0x3F
    {"ORL A,@R0", 1, 1},      // 0x40
    {"ORL A,@R1", 1, 1},      // 0x41
    {"MOV A,T", 1, 1},        // 0x42
    {"ORL A,#data", 2, 2},    // 0x43
    {"JMP addr11", 2, 2},     // 0x44
    {"STRT CNT", 1, 1},       // 0x45
    {"JNT1 addr", 2, 2},      // 0x46
    {"SWAP A", 1, 1},         // 0x47
    {"ORL A,R0", 1, 1},       // 0x48
    {"ORL A,R1", 1, 1},       // 0x49
    {"ORL A,R2", 1, 1},       // 0x4A
    {"ORL A,R3", 1, 1},       // 0x4B
    {"ORL A,R4", 1, 1},       // 0x4C
    {"ORL A,R5", 1, 1},       // 0x4D
    {"ORL A,R6", 1, 1},       // 0x4E
    {"ORL A,R7", 1, 1},       // 0x4F
    {"ANL A,@R0", 1, 1},      // 0x50
    {"ANL A,@R1", 1, 1},      // 0x51
    {"JB2 addr", 2, 2},       // 0x52
    {"ANL A,#data", 2, 2},    // 0x53
    {"CALL addr11", 2, 2},    // 0x54
    {"STRT T", 1, 1},         // 0x55
    {"JT1 addr", 2, 2},       // 0x56
    {"DA A", 1, 1},           // 0x57
    {"ANL A,R0", 1, 1},       // 0x58
    {"ANL A,R1", 1, 1},       // 0x59
    {"ANL A,R2", 1, 1},       // 0x5A
    {"ANL A,R3", 1, 1},       // 0x5B
    {"ANL A,R4", 1, 1},       // 0x5C
    {"ANL A,R5", 1, 1},       // 0x5D
    {"ANL A,R6", 1, 1},       // 0x5E
    {"ANL A,R7", 1, 1},       // 0x5F
    {"ADD A,@R0", 1, 1},      // 0x60
    {"ADD A,@R1", 1, 1},      // 0x61
    {"MOV T,A", 1, 1},        // 0x62
    {"???", 1, 1},            // 0x63
    {"JMP addr11", 2, 2},     // 0x64
    {"STOP TCNT", 1, 1},      // 0x65
    {"???", 1, 1},            // 0x66
    {"RRC A", 1, 1},          // 0x67
    {"ADD A,R0", 1, 1},       // 0x68
    {"ADD A,R1", 1, 1},       // 0x69
    {"ADD A,R2", 1, 1},       // 0x6A
    {"ADD A,R3", 1, 1},       // 0x6B
    {"ADD A,R4", 1, 1},       // 0x6C
    {"ADD A,R5", 1, 1},       // 0x6D
    {"ADD A,R6", 1, 1},       // 0x6E
    {"ADD A,R7", 1, 1},       // 0x6F
    {"ADDC A,@R0", 1, 1},     // 0x70
    {"ADDC A,@R1", 1, 1},     // 0x71
    {"JB3 addr", 2, 2},       // 0x72
    {"???", 1, 1},            // 0x73
    {"CALL addr11", 2, 2},    // 0x74
    {"ENT0 CLK", 1, 1},       // 0x75
    {"JF1 addr", 2, 2},       // 0x76
    {"RR A", 1, 1},           // 0x77
    {"ADDC A,R0", 1, 1},      // 0x78
    {"ADDC A,R1", 1, 1},      // 0x79
    {"ADDC A,R2", 1, 1},      // 0x7A
    {"ADDC A,R3", 1, 1},      // 0x7B
    {"ADDC A,R4", 1, 1},      // 0x7C
    {"ADDC A,R5", 1, 1},      // 0x7D
    {"ADDC A,R6", 1, 1},      // 0x7E
    {"ADDC A,R7", 1, 1},      // 0x7F
    {"MOVX A,@R0", 1, 2},     // 0x80
    {"MOVX A,@R1", 1, 2},     // 0x81
    {"???", 1, 1},            // 0x82
    {"RET", 1, 2},            // 0x83
    {"JMP addr11", 2, 2},     // 0x84
    {"CLR F0", 1, 1},         // 0x85
    {"JNI addr", 2, 2},       // 0x86
    {"???", 1, 1},            // 0x87
    {"ORL BUS,#data", 2, 2},  // 0x88
    {"ORL P1,#data", 2, 2},   // 0x89
    {"ORL P2,#data", 2, 2},   // 0x8A
    {"???", 1, 1},            // 0x8B
    {"ORLD P4,A", 1, 2},      // 0x8C
    {"ORLD P5,A", 1, 2},      // 0x8D
    {"ORLD P6,A", 1, 2},      // 0x8E
    {"ORLD P7,A", 1, 2},      // 0x8F
    {"MOVX @R0,A", 1, 2},     // 0x90
    {"MOVX @R1,A", 1, 2},     // 0x91
    {"JB4 addr", 2, 2},       // 0x92
    {"RETR", 1, 2},           // 0x93
    {"CALL addr11", 2, 2},    // 0x94
    {"CPL F0", 1, 1},         // 0x95
    {"JNZ addr", 2, 2},       // 0x96
    {"CLR C", 1, 1},          // 0x97
    {"ANL BUS,#data", 2, 2},  // 0x98
    {"ANL P1,#data", 2, 2},   // 0x99
    {"ANL P2,#data", 2, 2},   // 0x9A
    {"???", 1, 1},            // 0x9B
    {"ANLD P4,A", 1, 2},      // 0x9C
    {"ANLD P5,A", 1, 2},      // 0x9D
    {"ANLD P6,A", 1, 2},      // 0x9E
    {"ANLD P7,A", 1, 2},      // 0x9F
    {"MOV @R0,A", 1, 1},      // 0xA0
    {"MOV @R1,A", 1, 1},      // 0xA1
    {"???", 1, 1},            // 0xA2
    {"MOVP A,@A", 1, 2},      // 0xA3
    {"JMP addr11", 2, 2},     // 0xA4
    {"CLR F1", 1, 1},         // 0xA5
    {"???", 1, 1},            // 0xA6
    {"CPL C", 1, 1},          // 0xA7
    {"MOV R0,A", 1, 1},       // 0xA8
    {"MOV R1,A", 1, 1},       // 0xA9
    {"MOV R2,A", 1, 1},       // 0xAA
    {"MOV R3,A", 1, 1},       // 0xAB
    {"MOV R4,A", 1, 1},       // 0xAC
    {"MOV R5,A", 1, 1},       // 0xAD
    {"MOV R6,A", 1, 1},       // 0xAE
    {"MOV R7,A", 1, 1},       // 0xAF
    {"MOV @R0,#data", 2, 2},  // 0xB0
    {"MOV @R1,#data", 2, 2},  // 0xB1
    {"JB5 addr", 2, 2},       // 0xB2
    {"JMPP @A", 1, 2},        // 0xB3
    {"CALL addr11", 2, 2},    // 0xB4
    {"CPL F1", 1, 1},         // 0xB5
    {"JF0 addr", 2, 2},       // 0xB6
    {"???", 1, 1},            // 0xB7
    {"MOV R0,#data", 2, 2},   // 0xB8
    {"MOV R1,#data", 2, 2},   // 0xB9
    {"MOV R2,#data", 2, 2},   // 0xBA
    {"MOV R3,#data", 2, 2},   // 0xBB
    {"MOV R4,#data", 2, 2},   // 0xBC
    {"MOV R5,#data", 2, 2},   // 0xBD
    {"MOV R6,#data", 2, 2},   // 0xBE
    {"MOV R7,#data", 2, 2},   // 0xBF
    {"???", 1, 1},            // 0xC0
    {"???", 1, 1},            // 0xC1
    {"???", 1, 1},            // 0xC2
    {"???", 1, 1},            // 0xC3
    {"JMP addr11", 2, 2},     // 0xC4
    {"SEL RB0", 1, 1},        // 0xC5
    {"JZ addr", 2, 2},        // 0xC6
    {"MOV A,PSW", 1, 1},      // 0xC7
    {"DEC R0", 1, 1},         // 0xC8
    {"DEC R1", 1, 1},         // 0xC9
    {"DEC R2", 1, 1},         // 0xCA
    {"DEC R3", 1, 1},         // 0xCB
    {"DEC R4", 1, 1},         // 0xCC
    {"DEC R5", 1, 1},         // 0xCD
    {"DEC R6", 1, 1},         // 0xCE
    {"DEC R7", 1, 1},         // 0xCF
    {"XRL A,@R0", 1, 1},      // 0xD0
    {"XRL A,@R1", 1, 1},      // 0xD1
    {"JB6 addr", 2, 2},       // 0xD2
    {"XRL A,#data", 2, 2},    // 0xD3
    {"CALL addr11", 2, 2},    // 0xD4
    {"SEL RB1", 1, 1},        // 0xD5
    {"???", 1, 1},            // 0xD6
    {"MOV PSW,A", 1, 1},      // 0xD7
    {"XRL A,R0", 1, 1},       // 0xD8
    {"XRL A,R1", 1, 1},       // 0xD9
    {"XRL A,R2", 1, 1},       // 0xDA
    {"XRL A,R3", 1, 1},       // 0xDB
    {"XRL A,R4", 1, 1},       // 0xDC
    {"XRL A,R5", 1, 1},       // 0xDD
    {"XRL A,R6", 1, 1},       // 0xDE
    {"XRL A,R7", 1, 1},       // 0xDF
    {"???", 1, 1},            // 0xE0
    {"???", 1, 1},            // 0xE1
    {"???", 1, 1},            // 0xE2
    {"MOVP3 A,@A", 1, 2},     // 0xE3
    {"JMP addr11", 2, 2},     // 0xE4
    {"SEL MB0", 1, 1},        // 0xE5
    {"JNC addr", 2, 2},       // 0xE6
    {"RL A", 1, 1},           // 0xE7
    {"DJNZ R0,addr", 2, 2},   // 0xE8
    {"DJNZ R1,addr", 2, 2},   // 0xE9
    {"DJNZ R2,addr", 2, 2},   // 0xEA
    {"DJNZ R3,addr", 2, 2},   // 0xEB
    {"DJNZ R4,addr", 2, 2},   // 0xEC
    {"DJNZ R5,addr", 2, 2},   // 0xED
    {"DJNZ R6,addr", 2, 2},   // 0xEE
    {"DJNZ R7,addr", 2, 2},   // 0xEF
    {"MOV A,@R0", 1, 1},      // 0xF0
    {"MOV A,@R1", 1, 1},      // 0xF1
    {"JB7 addr", 2, 2},       // 0xF2
    {"???", 1, 1},            // 0xF3
    {"CALL addr11", 2, 2},    // 0xF4
    {"SEL MB1", 1, 1},        // 0xF5
    {"JC addr", 2, 2},        // 0xF6
    {"RLC A", 1, 1},          // 0xF7
    {"MOV A,R0", 1, 1},       // 0xF8
    {"MOV A,R1", 1, 1},       // 0xF9
    {"MOV A,R2", 1, 1},       // 0xFA
    {"MOV A,R3", 1, 1},       // 0xFB
    {"MOV A,R4", 1, 1},       // 0xFC
    {"MOV A,R5", 1, 1},       // 0xFD
    {"MOV A,R6", 1, 1},       // 0xFE
    {"MOV A,R7", 1, 1},       // 0xFF
}};

}  // namespace zelvik
