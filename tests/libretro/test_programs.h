// SPDX-License-Identifier: Zlib
// Cartridge programs the libretro tests run on the benchmark BIOS (tests/data/bench/bios.bin,
// which hands the reset to 0x400).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/asm8048.h"

namespace zelvik::test {

// Copies what the console reads into external RAM, over and over: the six keyboard rows as
// IN A,P2 gives them at 0x10-0x15, joystick 0 at 0x20 and joystick 1 at 0x21 as INS A,BUS gives
// them. A loop counter goes to external RAM 0x7F, internal RAM 0x30 and the background colour,
// so the picture changes with every frame.
inline constexpr const char* kInputEchoSource = R"(
        .org 0x400
        jmp start
        nop
        retr
        .org 0x407
        retr
start:  mov r3,#0
loop:   mov a,#0x08             ; external RAM on the bus, keyboard scan on
        outl p1,a
        mov r1,#0x10
        mov r4,#0
row:    mov a,r4
        outl p2,a
        in a,p2
        movx @r1,a
        inc r1
        inc r4
        mov a,r4
        xrl a,#6
        jnz row
        mov a,#0x18             ; the joysticks on the bus
        outl p1,a
        mov a,#1
        outl p2,a
        ins a,bus
        mov r5,a
        clr a
        outl p2,a
        ins a,bus
        mov r6,a
        mov a,#0x08
        outl p1,a
        mov r1,#0x20
        mov a,r5
        movx @r1,a
        inc r1
        mov a,r6
        movx @r1,a
        inc r3
        mov a,r3
        mov r1,#0x7F
        movx @r1,a
        mov r0,#0x30
        mov @r0,a
        clr a                   ; the video chip: background colour from the counter
        outl p1,a
        mov r1,#0xA3
        mov a,r3
        movx @r1,a
        jmp loop
)";

// The 2 KiB cartridge image of an assembled program (0x400-0xBFF).
inline std::vector<uint8_t> cartridge_image(const char* source) {
    const std::vector<uint8_t> bytes = assemble_or_fail(source);
    if (bytes.size() < 0xC00) return {};
    return std::vector<uint8_t>(bytes.begin() + 0x400, bytes.begin() + 0xC00);
}

}  // namespace zelvik::test
