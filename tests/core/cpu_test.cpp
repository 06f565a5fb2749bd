// SPDX-License-Identifier: Zlib
// The 8048 interpreter on small programs: arithmetic and flags, data moves, the stack, the
// page rules of jumps and table reads, memory banks, ports, test inputs, timer and counter,
// and interrupts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cpu.h"
#include "core/machine.h"
#include "support/asm8048.h"
#include "support/machine_setup.h"

namespace zelvik {
namespace {

// Boots `source` and runs it until it reaches the label "halt" (at most `limit` instructions).
void run_to_halt(const std::string& source, int limit = 2000) {
    test::Assembly a = test::assemble(source);
    ASSERT_TRUE(a.ok()) << a.error;
    ASSERT_GE(a.label("halt"), 0) << "program needs a halt label";
    test::boot_image(a.bytes);
    for (int i = 0; i < limit && machine.pc != a.label("halt"); ++i) run_instructions(1);
    ASSERT_EQ(machine.pc, a.label("halt")) << "program did not reach halt";
}

class CpuTest : public testing::Test {
  protected:
    test::ScopedHost host;
};

TEST_F(CpuTest, AccumulatorOperationsAndFlags) {
    const struct {
        const char* program;
        uint8_t acc;
        uint8_t carry;
        uint8_t aux_carry;
    } cases[] = {
        {"mov a,#0x0F\n add a,#0x01", 0x10, 0, 0x40},
        {"mov a,#0xFF\n add a,#0x01", 0x00, 1, 0x40},
        {"mov a,#0x70\n add a,#0x90", 0x00, 1, 0},
        {"cpl c\n mov a,#0x10\n addc a,#0x0F", 0x20, 0, 0x40},
        {"cpl c\n mov a,#0xFE\n addc a,#0x01", 0x00, 1, 0x40},
        {"mov r3,#0x33\n mov a,#0x11\n add a,r3", 0x44, 0, 0},
        {"mov r0,#0x30\n mov @r0,#0x80\n mov a,#0x80\n add a,@r0", 0x00, 1, 0},
        // ADD clears a carry that was set.
        {"cpl c\n mov a,#0x01\n add a,#0x01", 0x02, 0, 0},
        // DA A after BCD additions.
        {"mov a,#0x09\n add a,#0x08\n da a", 0x17, 0, 0x40},
        {"mov a,#0x99\n add a,#0x01\n da a", 0x00, 1, 0},
        {"mov a,#0x45\n add a,#0x38\n da a", 0x83, 0, 0},
        // Low nibble above 9 with acc above 0xF9 sets CY before the +6.
        {"mov a,#0xFA\n da a", 0x60, 1, 0},
        // DA A never clears CY: a set carry adds 0x60.
        {"cpl c\n mov a,#0x12\n da a", 0x72, 1, 0},
        {"mov a,#0x81\n rrc a", 0x40, 1, 0},
        {"cpl c\n mov a,#0x02\n rrc a", 0x81, 0, 0},
        {"mov a,#0x81\n rlc a", 0x02, 1, 0},
        {"mov a,#0x81\n rr a", 0xC0, 0, 0},
        {"mov a,#0x81\n rl a", 0x03, 0, 0},
        {"mov a,#0x3C\n swap a", 0xC3, 0, 0},
        {"mov a,#0x3C\n cpl a", 0xC3, 0, 0},
        {"mov a,#0x3C\n orl a,#0x03\n anl a,#0x0F\n xrl a,#0xFF", 0xF0, 0, 0},
        {"mov a,#0xFF\n inc a", 0x00, 0, 0},
        {"clr a\n dec a", 0xFF, 0, 0},
        {"cpl c\n clr c\n cpl c\n cpl c\n mov a,#1", 0x01, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        run_to_halt(std::string(c.program) + "\nhalt: jmp halt\n");
        EXPECT_EQ(machine.acc, c.acc);
        EXPECT_EQ(machine.carry, c.carry);
        EXPECT_EQ(machine.aux_carry, c.aux_carry);
    }
}

TEST_F(CpuTest, RegistersIndirectAddressingAndExchanges) {
    run_to_halt(R"(
        mov r0,#0x60        ; indirect addresses use the low 6 bits: 0x60 -> 0x20
        mov @r0,#0xAB
        mov a,#0xCD
        xchd a,@r0          ; acc 0xCB, cell 0xAD
        mov r7,a
        sel rb1
        mov r0,#0x55        ; bank 1 R0 is internal RAM 24
        mov r1,#0x21
        mov a,#0x11
        xch a,@r1           ; RAM 0x21 = 0x11, acc = old value 0
        inc @r1             ; 0x12
        mov a,r0
        xch a,r7            ; bank 1 R7 (RAM 31) = 0x55
        sel rb0
        halt: jmp halt
    )");
    EXPECT_EQ(machine.internal_ram[0x20], 0xAD);
    EXPECT_EQ(machine.internal_ram[7], 0xCB);
    EXPECT_EQ(machine.internal_ram[24], 0x55);
    EXPECT_EQ(machine.internal_ram[0x21], 0x12);
    EXPECT_EQ(machine.internal_ram[31], 0x55);
    EXPECT_EQ(machine.register_base, 0);
}

TEST_F(CpuTest, PswComposeAndLoad) {
    run_to_halt("mov a,psw\n mov r2,a\n halt: jmp halt\n");
    EXPECT_EQ(machine.internal_ram[2], 0x08) << "PSW after reset";

    run_to_halt(R"(
        mov a,#0xF7
        mov psw,a           ; CY, AC, F0, BS set, sp = 7 * 2 + 8
        clr a
        mov a,psw
        halt: jmp halt
    )");
    EXPECT_EQ(machine.carry, 1);
    EXPECT_EQ(machine.aux_carry, 0x40);
    EXPECT_EQ(machine.f0, 0x20);
    EXPECT_EQ(machine.bank_select, 0x10);
    EXPECT_EQ(machine.register_base, 24);
    EXPECT_EQ(machine.sp, 22);
    EXPECT_EQ(machine.acc, 0xFF);
    EXPECT_EQ(machine.f1, 0) << "F1 is not in the PSW";
}

TEST_F(CpuTest, StackWrapsAtBothEnds) {
    // CALL with sp = 22 writes 22 and 23 and wraps sp to 8; RET from sp = 8 reads 23 and 22.
    test::Assembly a = test::assemble(R"(
        mov a,#0x07
        mov psw,a           ; sp = 22
        .org 0x120
        call sub
        after: jmp after
        .org 0x300
        sub: nop
        ret
        halt: jmp halt
    )");
    ASSERT_TRUE(a.ok()) << a.error;
    test::boot_image(a.bytes);
    run_instructions(2);  // mov, mov psw
    machine.pc = 0x120;
    run_instructions(1);  // call
    EXPECT_EQ(machine.sp, 8);
    EXPECT_EQ(machine.internal_ram[22], 0x22);  // return address 0x122, low byte
    EXPECT_EQ(machine.internal_ram[23], 0x01) << "PC bits 8-11 | PSW bits 4-7 (all clear)";
    run_instructions(2);  // nop, ret
    EXPECT_EQ(machine.pc, a.label("after"));
    EXPECT_EQ(machine.sp, 22);
}

TEST_F(CpuTest, CallStoresPswNibbleAndRetrRestoresFlagsButNotSp) {
    run_to_halt(R"(
        cpl c
        cpl f0
        sel rb1
        call sub
        halt: jmp halt
        sub:
        clr c
        cpl f0
        sel rb0
        mov a,#0x05         ; sp field 5 in the PSW: RETR must not take it
        mov psw,a
        mov a,#0x0A
        mov psw,a           ; sp = 8 + 2 * 2 = 12 again (one entry pushed)
        retr
    )");
    // Stacked high byte: PC bits 8-11 (0) | CY | F0 | BS.
    EXPECT_EQ(machine.internal_ram[9], 0x80 | 0x20 | 0x10);
    EXPECT_EQ(machine.carry, 1);
    EXPECT_EQ(machine.f0, 0x20);
    EXPECT_EQ(machine.register_base, 24);
    EXPECT_EQ(machine.sp, 10);
}

TEST_F(CpuTest, RetLeavesFlagsAlone) {
    run_to_halt(R"(
        call sub
        halt: jmp halt
        sub: cpl c
        sel rb1
        ret
    )");
    EXPECT_EQ(machine.carry, 1);
    EXPECT_EQ(machine.register_base, 24);
    EXPECT_EQ(machine.sp, 8);
}

TEST_F(CpuTest, ConditionalJumpsUseThePageOfTheOperandByte) {
    // The opcode sits at 0x1FF, its operand at 0x200: the target is in page 0x200.
    run_to_halt(R"(
        jmp start
        .org 0x1FF
        start: jnt0 target
        .org 0x210
        target: nop
        halt: jmp halt
    )");
    EXPECT_EQ(machine.pc, 0x211);
}

TEST_F(CpuTest, ConditionalJumpTable) {
    const struct {
        const char* setup;
        const char* jump;
        bool taken;
    } cases[] = {
        {"cpl c", "jc", true},
        {"", "jc", false},
        {"", "jnc", true},
        {"cpl c", "jnc", false},
        {"clr a", "jz", true},
        {"mov a,#1", "jz", false},
        {"mov a,#1", "jnz", true},
        {"clr a", "jnz", false},
        {"mov a,#0x08", "jb3", true},
        {"mov a,#0xF7", "jb3", false},
        {"mov a,#0x80", "jb7", true},
        {"cpl f0", "jf0", true},
        {"", "jf0", false},
        {"cpl f1", "jf1", true},
        {"", "jf1", false},
        {"", "jnt0", true},
        {"", "jt0", false},
        {"mov r5,#2", "djnz r5,", true},
        {"mov r5,#1", "djnz r5,", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.setup) + " / " + c.jump);
        const std::string jump = c.jump;
        const std::string target = jump.back() == ',' ? jump + "yes" : jump + " yes";
        run_to_halt(std::string(c.setup) + "\n" + target +
                    "\n mov r6,#1\n jmp halt\n yes: mov r6,#2\n halt: jmp halt\n");
        EXPECT_EQ(machine.internal_ram[6], c.taken ? 2 : 1);
    }
}

TEST_F(CpuTest, JmpAndCallTakeBit11FromTheMemoryBank) {
    run_to_halt(R"(
        sel mb1
        jmp 0x100           ; reaches 0x900
        .org 0x900
        call 0x200          ; reaches 0xA00
        .org 0xA00
        sel mb0
        jmp halt
        .org 0x7FE
        halt: jmp halt
    )");
    EXPECT_EQ(machine.memory_bank, 0);
    EXPECT_EQ(machine.internal_ram[8], 0x02);  // return address 0x902
    EXPECT_EQ(machine.internal_ram[9] & 0x0F, 0x09);

    // Sequential execution simply follows the 12-bit address past 0x7FF.
    run_to_halt(R"(
        jmp 0x7FF
        .org 0x7FF
        nop
        halt: jmp halt
    )");
    EXPECT_EQ(machine.pc, 0x800);
}

TEST_F(CpuTest, TableReadsAndJmppUseTheirPages) {
    run_to_halt(R"(
        mov a,#0x05
        jmp start
        .org 0x2FF
        start: jmpp @a      ; page of the following address: 0x300
        .org 0x305
        .db 0x40
        .org 0x340
        mov a,#0x02
        movp3 a,@a          ; always page 3: 0x302
        mov r2,a
        mov a,#0x01
        jmp tail
        .org 0x302
        .db 0x99
        .org 0x3FE
        tail: nop
        movp a,@a           ; at 0x3FF, the next address is in page 4: 0x401
        mov r3,a
        halt: jmp halt
        .org 0x401
        .db 0x77
    )");
    EXPECT_EQ(machine.internal_ram[2], 0x99);
    // 0x401 lies in the halt loop's bytes: check the byte the program put there.
    EXPECT_EQ(machine.internal_ram[3], machine.rom_banks[0][0x401]);
}

TEST_F(CpuTest, MovpReadsTheCurrentBank) {
    std::vector<uint8_t> image = test::assemble_or_fail(R"(
        mov a,#0x80
        movp a,@a
        mov r2,a
        halt: jmp halt
    )");
    test::boot_image(image);
    machine.rom_banks[0][0x080] = 0x11;
    machine.rom_banks[3][0x080] = 0x33;
    machine.rom_bank = 3;
    run_instructions(3);
    EXPECT_EQ(machine.internal_ram[2], 0x33);
}

TEST_F(CpuTest, BusPortsAndExpander) {
    run_to_halt(R"(
        jmp start
        .org 0x100
        start: orl bus,#0x55    ; steps over its immediate, 2 cycles
        anl bus,#0x00
        outl bus,a
        movd a,p5
        mov r2,a
        mov a,#0x3C
        outl p2,a
        anl p2,#0x0F
        orl p2,#0x40
        in a,p1
        mov r3,a
        movd p4,a
        orld p6,a
        anld p7,a
        halt: jmp halt
    )");
    EXPECT_EQ(machine.internal_ram[2], 0xFF);
    EXPECT_EQ(machine.p2, 0x4C);
    EXPECT_EQ(machine.internal_ram[3], 0xFF) << "IN A,P1 returns the latch";

    // ORL BUS,#data at 0x100: pc 0x102, 2 cycles and nothing else.
    std::vector<uint8_t> image(4096, 0);
    image[0x100] = 0x88;
    image[0x101] = 0xFF;
    test::boot_image(image);
    machine.pc = 0x100;
    run_instructions(1);
    EXPECT_EQ(machine.pc, 0x102);
    EXPECT_EQ(machine.frame_clock, 2);
}

TEST_F(CpuTest, T1ReadsHighLateInTheLineAndInTheVerticalBlank) {
    // T1 is high when line_clock > 16 before the instruction's cycles are added.
    const struct {
        int line_clock;
        int frame_clock;
        bool high;
    } cases[] = {{16, 100, false}, {17, 100, true}, {0, 5493, false}, {0, 5494, true}};
    for (const auto& c : cases) {
        run_to_halt(
            "jmp start\n .org 0x40\n start: jt1 yes\n mov r6,#1\n jmp halt\n"
            "yes: mov r6,#2\n halt: jmp halt\n");
        machine.pc = 0x40;
        machine.line_clock = c.line_clock;
        machine.frame_clock = c.frame_clock;
        machine.in_vblank = c.frame_clock > 5493;
        run_instructions(1);
        EXPECT_EQ(machine.pc, c.high ? 0x46 : 0x42) << c.line_clock << " " << c.frame_clock;
    }
}

TEST_F(CpuTest, TimerCountsEvery31CyclesAndSetsTheFlagOnOverflow) {
    std::vector<uint8_t> image(4096, 0);  // all NOPs after the start
    image[0] = 0x55;                      // strt t
    test::boot_image(image);
    int last_change = 0;
    int changes = 0;
    for (int cycle = 1; cycle <= 1000; ++cycle) {
        const uint8_t before = machine.timer;
        run_instructions(1);
        if (machine.timer != before) {
            if (changes > 0) {
                EXPECT_EQ(cycle - last_change, 31);
            } else {
                EXPECT_EQ(cycle, 32);
            }
            last_change = cycle;
            ++changes;
        }
    }
    EXPECT_EQ(changes, 32);  // first after 32 cycles, then every 31

    run_to_halt(R"(
        mov a,#0xFF
        mov t,a
        strt t
        wait: jtf done       ; JTF clears the flag
        jmp wait
        done: jtf wait
        mov a,t
        halt: jmp halt
    )");
    EXPECT_EQ(machine.timer_flag, 0);
    EXPECT_EQ(machine.acc, 0x00);
}

TEST_F(CpuTest, TimerOverflowInterruptAndStop) {
    run_to_halt(R"(
        jmp start
        .org 7
        mov r5,#0x77
        retr
        start: mov a,#0xFE
        mov t,a
        en tcnti
        strt t
        strt cnt           ; does not stop the timer
        wait: mov a,r5
        jz wait
        stop tcnt
        halt: jmp halt
    )");
    EXPECT_EQ(machine.internal_ram[5], 0x77);
    EXPECT_EQ(machine.timer_running, 0);
    EXPECT_EQ(machine.counter_running, 0);
    EXPECT_EQ(machine.in_interrupt, 0);
}

TEST_F(CpuTest, EventCounterCountsLinesOutsideTheVerticalBlank) {
    std::vector<uint8_t> image(4096, 0);
    image[0] = 0x45;  // strt cnt
    test::boot_image(image);
    run_instructions(21 * 10);  // 210 cycles of NOPs: ten line events
    EXPECT_EQ(machine.timer, 10);
    machine.in_vblank = 1;
    run_instructions(21 * 3);
    EXPECT_EQ(machine.timer, 10);

    // Overflow sets the flag and requests the timer interrupt.
    image = test::assemble_or_fail(R"(
        mov a,#0xFF
        mov t,a
        en tcnti
        strt cnt
        loop: jmp loop
        .org 7
        halt: jmp halt
    )");
    test::boot_image(image);
    for (int i = 0; i < 100 && machine.pc != 7; ++i) run_instructions(1);
    EXPECT_EQ(machine.pc, 7);
    EXPECT_EQ(machine.in_interrupt, 2);
    EXPECT_EQ(machine.timer_flag, 1);
}

TEST_F(CpuTest, ExternalInterruptEntryAndReturn) {
    test::Assembly a = test::assemble(R"(
        jmp start
        .org 3
        jmp isr
        start: en i
        sel mb1
        main: nop
        nop
        jmp main
        isr: mov a,psw
        mov r4,a
        retr
    )");
    ASSERT_TRUE(a.ok()) << a.error;
    test::boot_image(a.bytes);
    run_instructions(4);  // jmp, en i, sel mb1, nop
    const uint16_t return_pc = machine.pc;
    machine.step_cycles = 0;
    external_interrupt();
    EXPECT_EQ(machine.pc, 3);
    EXPECT_EQ(machine.in_interrupt, 1);
    EXPECT_EQ(machine.step_cycles, 2);
    EXPECT_EQ(machine.int_line_cycles, 5);
    EXPECT_EQ(machine.memory_bank, 0);
    EXPECT_EQ(machine.saved_memory_bank, 0x800);
    EXPECT_EQ(machine.sp, 10);
    EXPECT_EQ(machine.internal_ram[8], return_pc & 0xFF);
    // Interrupts never nest.
    external_interrupt();
    timer_interrupt();
    EXPECT_EQ(machine.pc, 3);
    EXPECT_EQ(machine.sp, 10);
    run_instructions(4);  // jmp isr, mov a,psw, mov r4,a, retr
    EXPECT_EQ(machine.pc, return_pc);
    EXPECT_EQ(machine.in_interrupt, 0);
    EXPECT_EQ(machine.memory_bank, 0x800);
    EXPECT_EQ(machine.sp, 8);
}

TEST_F(CpuTest, SelMb1InsideAnInterruptTakesEffectAtRetr) {
    test::Assembly a = test::assemble(R"(
        jmp start
        .org 3
        sel mb1
        jmp isr_tail       ; still the lower 2 KiB
        start: en i
        main: jmp main
        isr_tail: mov r2,#0x42
        retr
        .org 0x800
        high: jmp high
    )");
    ASSERT_TRUE(a.ok()) << a.error;
    test::boot_image(a.bytes);
    run_instructions(2);
    external_interrupt();
    run_instructions(2);  // sel mb1, jmp
    EXPECT_EQ(machine.pc, a.label("isr_tail"));
    EXPECT_EQ(machine.memory_bank, 0);
    run_instructions(2);  // mov, retr
    EXPECT_EQ(machine.memory_bank, 0x800);
    EXPECT_EQ(machine.pc, a.label("main"));
    run_instructions(1);  // jmp main now lands in the upper 2 KiB
    EXPECT_EQ(machine.pc, 0x800 | a.label("main"));
}

TEST_F(CpuTest, RequestDuringAnotherInterruptIsDroppedButJniSeesTheLine) {
    test::Assembly a = test::assemble(R"(
        j1: jni j2
        j2: jni j3
        j3: jni j4
        j4: jni j5
        mov r3,#1
        halt: jmp halt
        j5: mov r3,#2
        jmp halt
    )");
    ASSERT_TRUE(a.ok()) << a.error;
    test::boot_image(a.bytes);
    machine.quirks.hold_interrupts = 1;
    machine.ext_irq_enabled = 1;
    machine.in_interrupt = 2;
    external_interrupt();
    EXPECT_EQ(machine.pc, 0);
    EXPECT_EQ(machine.ext_irq_pending, 0);
    EXPECT_EQ(machine.int_line_cycles, 5);
    // Three JNIs start within the 5 cycles and jump; the fourth finds the line released.
    for (int i = 0; i < 100 && machine.pc != a.label("halt"); ++i) run_instructions(1);
    EXPECT_EQ(machine.internal_ram[3], 1);
}

TEST_F(CpuTest, HeldRequestsWaitForTheEnableOnlyWithTheQuirk) {
    const char* program = R"(
        jmp start
        .org 3
        isr: jmp isr
        .org 7
        tisr: jmp tisr
        start: nop
        en i
        after: jmp after
    )";
    for (int hold : {0, 1}) {
        test::boot_program(program);
        machine.quirks.hold_interrupts = hold;
        run_instructions(1);
        external_interrupt();  // interrupt disabled
        EXPECT_EQ(machine.ext_irq_pending, hold);
        run_instructions(2);  // nop, en i: a held request is taken right after EN I
        EXPECT_EQ(machine.pc, hold ? 3 : 11) << "hold " << hold;  // 11: the label after
        EXPECT_EQ(machine.ext_irq_pending, 0);
    }

    // Timer requests are held the same way; DIS TCNTI drops a held one.
    test::boot_program(program);
    machine.quirks.hold_interrupts = 1;
    timer_interrupt();
    EXPECT_EQ(machine.timer_irq_pending, 1);
    machine.timer_irq_enabled = 1;
    run_instructions(1);
    EXPECT_EQ(machine.pc, 7);
    EXPECT_EQ(machine.in_interrupt, 2);
}

TEST_F(CpuTest, PerLineInterruptFollowsTheControlBitAndTheQuirk) {
    for (int quirk : {1, 0}) {
        test::boot_program(R"(
            jmp start
            .org 3
            isr: jmp isr
            start: en i
            loop: jmp loop
        )");
        machine.quirks.line_interrupts = quirk;
        machine.vdc_regs[0xA0] = 0x01;
        run_instructions(30);
        EXPECT_EQ(machine.in_interrupt, quirk ? 1 : 0);
    }
}

// What decides the machine's future after a frame, a hash of its picture and the cycles run
// since `start`.
std::vector<uint32_t> frame_trace(uint64_t start) {
    const Machine& m = machine;
    std::vector<uint32_t> t = {m.pc,
                               m.acc,
                               compose_psw(m),
                               m.sp,
                               m.timer,
                               m.timer_flag,
                               m.timer_running,
                               m.counter_running,
                               m.p1,
                               static_cast<uint32_t>(m.prescaler),
                               static_cast<uint32_t>(m.step_cycles),
                               static_cast<uint32_t>(m.frame_clock),
                               static_cast<uint32_t>(m.line_clock),
                               static_cast<uint32_t>(m.int_line_cycles),
                               m.in_interrupt,
                               static_cast<uint32_t>(m.in_vblank),
                               m.ext_irq_pending,
                               m.timer_irq_pending};
    t.insert(t.end(), m.internal_ram, m.internal_ram + sizeof m.internal_ram);
    t.insert(t.end(), m.collision_latches, m.collision_latches + sizeof m.collision_latches);
    uint32_t picture = 0;
    for (int i = 0; i < kFrameBytes; ++i) picture = picture * 31 + m.frame_buffer[i];
    t.push_back(picture);
    t.push_back(static_cast<uint32_t>(executed_cycles() - start));
    return t;
}

// The interpreter takes delay loops, line ends and timer counts in one go when nothing can
// happen in between; run one instruction at a time, or a few, the machine must go through the
// same frames. The program keeps the timer, the event counter, line interrupts and the timer
// interrupt busy around DJNZ delay loops, switches between them as it goes, and stops them for
// delays of every length.
TEST_F(CpuTest, SteppedRunsGoThroughTheFramesOfWholeFrames) {
    const std::vector<uint8_t> image = test::assemble_or_fail(R"(
                jmp start
                .org 3
                inc r6          ; line interrupts
                retr
                .org 7
                inc r7          ; timer and counter overflows
                retr
        start:  mov a,#0xB7     ; the video chip on the bus
                outl p1,a
                mov r0,#0xA0
                mov a,#0xF0
                mov t,a
                en i
                en tcnti
                strt t
        loop:   inc r5
                mov a,r5
                anl a,#0x01     ; line interrupts on every other round
                orl a,#0x08
                movx @r0,a
                mov r2,#37
        wait:   djnz r2,wait
                mov a,r5
                jb1 count
                strt t
                jmp loop
        count:  strt cnt
                mov r3,#0
        wait2:  djnz r3,wait2
                stop tcnt       ; nothing but the line clock for a while
                mov a,r5
                mov r4,a
        wait3:  djnz r4,wait3
                strt t
                jmp loop
    )");
    constexpr int kFrames = 60;
    test::boot_image(image);
    uint64_t start = executed_cycles();
    std::vector<std::vector<uint32_t>> whole;
    for (int f = 0; f < kFrames; ++f) {
        run_frame();
        whole.push_back(frame_trace(start));
    }
    // Line interrupts and timer or counter overflows were taken.
    ASSERT_GT(machine.internal_ram[6], 0);
    ASSERT_GT(machine.internal_ram[7], 0);
    for (const int step : {1, 2, 7, 1000}) {
        SCOPED_TRACE(step);
        test::boot_image(image);
        start = executed_cycles();
        const int presented = host.host.frames_presented;
        std::vector<std::vector<uint32_t>> stepped;
        while (static_cast<int>(stepped.size()) < kFrames) {
            run_instructions(step);
            if (host.host.frames_presented - presented > static_cast<int>(stepped.size())) {
                stepped.push_back(frame_trace(start));
            }
        }
        EXPECT_EQ(stepped, whole);
    }
}

}  // namespace
}  // namespace zelvik
