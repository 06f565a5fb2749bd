// SPDX-License-Identifier: Zlib
// An 8048 program that keeps every part of the machine moving, for tests that compare whole
// machines: sound with noise and recirculation re-armed by its interrupt, a sprite and a
// character that move and collide, the colour register, the timer with its interrupt, and
// internal RAM written from the interrupts. Vectors and start-up sit below 0x400 (the BIOS
// part), the main loop from 0x400 (the cartridge part).
#pragma once

namespace zelvik::test {

inline constexpr const char* kBusyMachineProgram = R"(
        .org 0
        jmp start
        .org 3
        jmp vsync
        .org 7
        jmp tick
start:  mov a,#0xB7         ; P1: the video chip on the bus, dark background
        outl p1,a
        mov r0,#0x80        ; sprite 0: a full 8 x 8 block
        mov r2,#8
shape:  mov a,#0xFF
        movx @r0,a
        inc r0
        djnz r2,shape
        mov r0,#0x00        ; sprite 0 Y
        mov a,#0x30
        movx @r0,a
        mov r0,#0x02        ; sprite 0 attributes
        mov a,#0x08
        movx @r0,a
        mov r0,#0x10        ; character 0: Y, code, attributes
        mov a,#0x30
        movx @r0,a
        mov r0,#0x12
        mov a,#0x05
        movx @r0,a
        mov r0,#0x13
        mov a,#0x0E
        movx @r0,a
        mov r0,#0xA2        ; collisions with sprite 0
        mov a,#0x01
        movx @r0,a
        mov r0,#0xA0        ; foreground, grid, sound interrupt
        mov a,#0x2C
        movx @r0,a
        mov a,#0xF0
        mov t,a
        strt t
        en tcnti
        en i
        mov r3,#0x5A
        jmp 0x400

vsync:  sel rb1
        mov r7,a
        mov r0,#0xA1
        movx a,@r0          ; reading the status re-arms the sound interrupt
        mov r0,#0xA2
        movx a,@r0          ; collisions since the last read
        mov r0,#0x30
        mov @r0,a
        inc r4
        mov a,r7
        retr

tick:   sel rb1
        mov r6,a
        inc r5
        mov a,r5
        mov r0,#0x31
        mov @r0,a
        mov a,#0xF0
        mov t,a
        mov a,r6
        retr

        .org 0x400
loop:   mov r0,#0xA7        ; shift register, high to low byte
        mov a,r3
        movx @r0,a
        inc r0
        cpl a
        movx @r0,a
        inc r0
        rl a
        movx @r0,a
        mov r0,#0xAA        ; on, recirculate, fast, noise, volume 15
        mov a,#0xFF
        movx @r0,a
        mov r0,#0x01        ; sprite 0 X
        mov a,r3
        movx @r0,a
        mov r0,#0x11        ; character 0 X
        cpl a
        movx @r0,a
        mov r0,#0xA3        ; colour
        mov a,r3
        movx @r0,a
        mov r2,#40
wait1:  djnz r2,wait1
        mov r0,#0xAA        ; on, fast, noise, volume 8
        mov a,#0xB8
        movx @r0,a
        mov r2,#40
wait2:  djnz r2,wait2
        mov a,r3
        add a,#0x3B
        mov r3,a
        jmp loop
)";

}  // namespace zelvik::test
