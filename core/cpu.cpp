// SPDX-License-Identifier: Zlib
// The 8048 interpreter. One handler per opcode group, reached through a table of label addresses
// (GCC's computed goto); the program counter, accumulator, program bank, register bank and the
// clocks live in locals and are written back to the machine before, and read again after,
// every call that can look at or change them (ports, bus, interrupts, drawing, the frame
// events). Events are scheduled: one comparison per instruction says whether the line, the
// frame, the timer or a held request needs anything, and the end of a line that can do nothing
// only wraps the line clock.
#include "core/cpu.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "core/bus.h"
#include "core/cartridge.h"
#include "core/controls.h"
#include "core/machine.h"
#include "core/opcodes.h"
#include "core/timing.h"
#include "core/vdc.h"
#include "core/vdc_constants.h"

namespace zelvik {
namespace {

uint64_t total_cycles = 0;

// The cycle counts of the opcode table as bytes, so the interpreter's lookup is one load.
constexpr auto kCycles = [] {
    std::array<uint8_t, 256> cycles{};
    for (int op = 0; op < 256; ++op) cycles[op] = static_cast<uint8_t>(kOpcodes[op].cycles);
    return cycles;
}();

// Whether the opcodes all take the same cycles.
constexpr bool same_cycles(std::initializer_list<int> opcodes) {
    for (const int op : opcodes) {
        if (kCycles[op] != kCycles[*opcodes.begin()]) return false;
    }
    return true;
}

// Stack slots 8..23 wrap in both directions.
inline uint8_t stack_next(uint8_t x) {
    return x + 1 > 23 ? 8 : x + 1;
}
inline uint8_t stack_prev(uint8_t x) {
    return x - 1 < 8 ? 23 : x - 1;
}

// Pushes the return address and the PSW's upper nibble (CALL and interrupt entry).
inline void push_return(Machine& m, uint16_t address) {
    m.internal_ram[m.sp] = static_cast<uint8_t>(address & 0xFF);
    m.psw = compose_psw(m);
    const uint8_t s = stack_next(m.sp);
    m.internal_ram[s] = static_cast<uint8_t>(((address >> 8) & 0x0F) | (m.psw & 0xF0));
    m.sp = stack_next(s);
}

inline void set_register_bank(Machine& m, uint8_t bs) {
    m.bank_select = bs;
    m.register_base = bs ? 24 : 0;
}

// Interrupt entry shared by both sources: 2 extra cycles, push, vector, lower memory bank.
inline void enter_interrupt(Machine& m, uint8_t kind, uint16_t vector) {
    m.step_cycles += 2;
    m.in_interrupt = kind;
    if (kind == 1) {
        m.ext_irq_pending = 0;
    } else {
        m.timer_irq_pending = 0;
    }
    push_return(m, m.pc);
    m.pc = vector;
    m.saved_memory_bank = m.memory_bank;
    m.memory_bank = 0;
}

}  // namespace

void external_interrupt() {
    Machine& m = machine;
    m.int_line_cycles = 5;
    if (m.ext_irq_enabled && m.in_interrupt == 0) enter_interrupt(m, 1, 3);
    if (m.quirks.hold_interrupts && !m.ext_irq_enabled) m.ext_irq_pending = 1;
}

void timer_interrupt() {
    Machine& m = machine;
    if (m.timer_irq_enabled && m.in_interrupt == 0) enter_interrupt(m, 2, 7);
    if (m.quirks.hold_interrupts && !m.timer_irq_enabled) m.timer_irq_pending = 1;
}

uint64_t executed_cycles() {
    return total_cycles;
}

namespace {

// The interpreter loop, threaded: every handler ends with the fetch of the next instruction and
// a jump to its handler, so each handler has a jump of its own for the branch predictor. With
// kLimited it also returns after `limit` instructions.
template <bool kLimited>
int execute(int limit) {
    Machine& m = machine;
    int executed = 0;
    bool frame_over = false;

    // The handler of every opcode; opcodes that share one tell themselves apart by `op`.
    // clang-format off
    static const void* const kHandlers[256] = {
        &&op_00, &&op_00, &&op_02, &&op_03, &&op_04, &&op_05, &&op_00, &&op_07,  // 0x00
        &&op_08, &&op_09, &&op_0A, &&op_00, &&op_0C, &&op_0C, &&op_0C, &&op_0C,  // 0x08
        &&op_10, &&op_10, &&op_12, &&op_13, &&op_14, &&op_15, &&op_16, &&op_17,  // 0x10
        &&op_18, &&op_18, &&op_18, &&op_18, &&op_18, &&op_18, &&op_18, &&op_18,  // 0x18
        &&op_20, &&op_20, &&op_00, &&op_23, &&op_04, &&op_25, &&op_26, &&op_27,  // 0x20
        &&op_28, &&op_28, &&op_28, &&op_28, &&op_28, &&op_28, &&op_28, &&op_28,  // 0x28
        &&op_30, &&op_30, &&op_12, &&op_00, &&op_14, &&op_35, &&op_36, &&op_37,  // 0x30
        &&op_00, &&op_39, &&op_3A, &&op_00, &&op_3C, &&op_3C, &&op_3C, &&op_3C,  // 0x38
        &&op_40, &&op_40, &&op_42, &&op_43, &&op_04, &&op_45, &&op_46, &&op_47,  // 0x40
        &&op_48, &&op_48, &&op_48, &&op_48, &&op_48, &&op_48, &&op_48, &&op_48,  // 0x48
        &&op_50, &&op_50, &&op_12, &&op_53, &&op_14, &&op_55, &&op_56, &&op_57,  // 0x50
        &&op_58, &&op_58, &&op_58, &&op_58, &&op_58, &&op_58, &&op_58, &&op_58,  // 0x58
        &&op_60, &&op_60, &&op_62, &&op_00, &&op_04, &&op_65, &&op_00, &&op_67,  // 0x60
        &&op_68, &&op_68, &&op_68, &&op_68, &&op_68, &&op_68, &&op_68, &&op_68,  // 0x68
        &&op_70, &&op_70, &&op_12, &&op_00, &&op_14, &&op_75, &&op_76, &&op_77,  // 0x70
        &&op_78, &&op_78, &&op_78, &&op_78, &&op_78, &&op_78, &&op_78, &&op_78,  // 0x78
        &&op_80, &&op_80, &&op_00, &&op_83, &&op_04, &&op_85, &&op_86, &&op_00,  // 0x80
        &&op_88, &&op_89, &&op_8A, &&op_00, &&op_3C, &&op_3C, &&op_3C, &&op_3C,  // 0x88
        &&op_90, &&op_90, &&op_12, &&op_93, &&op_14, &&op_95, &&op_96, &&op_97,  // 0x90
        &&op_88, &&op_99, &&op_9A, &&op_00, &&op_3C, &&op_3C, &&op_3C, &&op_3C,  // 0x98
        &&op_A0, &&op_A0, &&op_00, &&op_A3, &&op_04, &&op_A5, &&op_00, &&op_A7,  // 0xA0
        &&op_A8, &&op_A8, &&op_A8, &&op_A8, &&op_A8, &&op_A8, &&op_A8, &&op_A8,  // 0xA8
        &&op_B0, &&op_B0, &&op_12, &&op_B3, &&op_14, &&op_B5, &&op_B6, &&op_00,  // 0xB0
        &&op_B8, &&op_B8, &&op_B8, &&op_B8, &&op_B8, &&op_B8, &&op_B8, &&op_B8,  // 0xB8
        &&op_00, &&op_00, &&op_00, &&op_00, &&op_04, &&op_C5, &&op_C6, &&op_C7,  // 0xC0
        &&op_C8, &&op_C8, &&op_C8, &&op_C8, &&op_C8, &&op_C8, &&op_C8, &&op_C8,  // 0xC8
        &&op_D0, &&op_D0, &&op_12, &&op_D3, &&op_14, &&op_D5, &&op_00, &&op_D7,  // 0xD0
        &&op_D8, &&op_D8, &&op_D8, &&op_D8, &&op_D8, &&op_D8, &&op_D8, &&op_D8,  // 0xD8
        &&op_00, &&op_00, &&op_00, &&op_E3, &&op_04, &&op_E5, &&op_E6, &&op_E7,  // 0xE0
        &&op_E8, &&op_E8, &&op_E8, &&op_E8, &&op_E8, &&op_E8, &&op_E8, &&op_E8,  // 0xE8
        &&op_F0, &&op_F0, &&op_12, &&op_00, &&op_14, &&op_F5, &&op_F6, &&op_F7,  // 0xF0
        &&op_F8, &&op_F8, &&op_F8, &&op_F8, &&op_F8, &&op_F8, &&op_F8, &&op_F8,  // 0xF8
    };
    // clang-format on
    // A handler ends with the cycles of its first opcode: all of its opcodes take as many.
    static_assert(
        same_cycles({0x00, 0x01, 0x06, 0x0B, 0x22, 0x33, 0x38, 0x3B, 0x63,
                     0x66, 0x73, 0x82, 0x87, 0x8B, 0x9B, 0xA2, 0xA6, 0xB7,
                     0xC0, 0xC1, 0xC2, 0xC3, 0xD6, 0xE0, 0xE1, 0xE2, 0xF3}) &&
        same_cycles({0x04, 0x24, 0x44, 0x64, 0x84, 0xA4, 0xC4, 0xE4}) &&
        same_cycles({0x0C, 0x0D, 0x0E, 0x0F}) && same_cycles({0x10, 0x11}) &&
        same_cycles({0x12, 0x32, 0x52, 0x72, 0x92, 0xB2, 0xD2, 0xF2}) &&
        same_cycles({0x14, 0x34, 0x54, 0x74, 0x94, 0xB4, 0xD4, 0xF4}) &&
        same_cycles({0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F}) &&
        same_cycles({0x20, 0x21}) &&
        same_cycles({0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F}) &&
        same_cycles({0x30, 0x31}) &&
        same_cycles({0x3C, 0x3D, 0x3E, 0x3F, 0x8C, 0x8D, 0x8E, 0x8F, 0x9C, 0x9D, 0x9E, 0x9F}) &&
        same_cycles({0x40, 0x41}) &&
        same_cycles({0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F}) &&
        same_cycles({0x50, 0x51}) &&
        same_cycles({0x58, 0x59, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F}) &&
        same_cycles({0x60, 0x61}) &&
        same_cycles({0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F}) &&
        same_cycles({0x70, 0x71}) &&
        same_cycles({0x78, 0x79, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E, 0x7F}) &&
        same_cycles({0x80, 0x81}) && same_cycles({0x88, 0x98}) && same_cycles({0x90, 0x91}) &&
        same_cycles({0xA0, 0xA1}) &&
        same_cycles({0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF}) &&
        same_cycles({0xB0, 0xB1}) &&
        same_cycles({0xB8, 0xB9, 0xBA, 0xBB, 0xBC, 0xBD, 0xBE, 0xBF}) &&
        same_cycles({0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF}) &&
        same_cycles({0xD0, 0xD1}) &&
        same_cycles({0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF}) &&
        same_cycles({0xE8, 0xE9, 0xEA, 0xEB, 0xEC, 0xED, 0xEE, 0xEF}) &&
        same_cycles({0xF0, 0xF1}) && same_cycles({0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF}));

    // Hot registers and clocks.
    uint16_t pc;
    uint8_t acc;
    const uint8_t* rom;
    uint8_t* regs;
    uint8_t* const ram = m.internal_ram;
    uint8_t op;
    // The byte after the opcode: immediate data or a jump operand, read by the handlers of the
    // two-byte instructions that use it.
    uint8_t operand;
    int cycles;  // of the current instruction
    // The clocks run with the count of cycles executed here, cycles_run(): frame_clock is
    // frame_base + cycles_run(), line_clock is line_base + cycles_run(), and /INT stays
    // asserted (JNI) while cycles_run() is below int_line_until. While the timer runs,
    // m.prescaler holds its count at cycles_run() == timer_from, and the cycles since then
    // count on top of it.
    int frame_base;
    int line_base;
    int int_line_until;
    int timer_from;
    // Events are due once cycles_run() passes their point: line_due for the end of the line,
    // other_due for the frame event, the next timer increment or a held interrupt request,
    // event_at for the earlier of the two.
    int line_due;
    int other_due;
    int event_at = 0;
    // The count itself is not kept: one countdown, `budget`, holds the cycles left until
    // event_at, so that an instruction only subtracts its cycles and tests the sign.
    int budget = 0;
    auto cycles_run = [&] { return event_at - budget; };

    // Moves event_at, the cycles run staying as they are.
#define SET_EVENT_AT(value)            \
    do {                               \
        const int run_ = cycles_run(); \
        event_at = (value);            \
        budget = event_at - run_;      \
    } while (0)
#define SAVE_REGISTERS()                                                \
    do {                                                                \
        m.pc = pc;                                                      \
        m.acc = acc;                                                    \
        m.frame_clock = frame_base + cycles_run();                      \
        m.line_clock = line_base + cycles_run();                        \
        m.int_line_cycles = std::max(int_line_until - cycles_run(), 0); \
    } while (0)
#define SAVE()                                                         \
    do {                                                               \
        SAVE_REGISTERS();                                              \
        if (m.timer_running) m.prescaler += cycles_run() - timer_from; \
        timer_from = cycles_run();                                     \
    } while (0)
#define SCHEDULE()                                                                           \
    do {                                                                                     \
        line_due = (kCyclesPerLine - 1) - line_base;                                         \
        /* The frame event: the vertical-blank start, or in the blank the frame end. */      \
        other_due = (m.in_vblank == 0 ? kVblankStartClock : m.frame_end_clock) - frame_base; \
        if (m.timer_running) other_due = std::min(other_due, timer_from + 31 - m.prescaler); \
        if (m.ext_irq_pending | m.timer_irq_pending) other_due = -1;                         \
        SET_EVENT_AT(std::min(line_due, other_due));                                         \
    } while (0)
#define LOAD()                                             \
    do {                                                   \
        pc = m.pc;                                         \
        acc = m.acc;                                       \
        rom = m.rom_banks[m.rom_bank];                     \
        regs = ram + m.register_base;                      \
        frame_base = m.frame_clock - cycles_run();         \
        line_base = m.line_clock - cycles_run();           \
        int_line_until = cycles_run() + m.int_line_cycles; \
        timer_from = cycles_run();                         \
        SCHEDULE();                                        \
    } while (0)
#define DISPATCH()            \
    do {                      \
        op = rom[pc & 0xFFF]; \
        ++pc;                 \
        goto* kHandlers[op];  \
    } while (0)
    // The end of every instruction of the handler of `first` (whose opcodes all take the same
    // cycles): its cycles, then the events or the next instruction.
#define NEXT_AS(first)                  \
    do {                                \
        cycles = kCycles[first];        \
        budget -= cycles;               \
        if (budget < 0) goto events;    \
        if constexpr (kLimited) {       \
            if (++executed >= limit) {  \
                m.step_cycles = cycles; \
                goto done;              \
            }                           \
        }                               \
        DISPATCH();                     \
    } while (0)
    // Conditional jump to (operand address & 0xF00) | operand, or step over the operand.
#define JUMP_IF(cond)                                           \
    do {                                                        \
        if (cond) {                                             \
            pc = static_cast<uint16_t>((pc & 0xF00) | operand); \
        } else {                                                \
            ++pc;                                               \
        }                                                       \
    } while (0)
#define ADD_TO_ACC(value, carry_in)                                        \
    do {                                                                   \
        const unsigned v_ = (value);                                       \
        const unsigned c_ = (carry_in);                                    \
        m.aux_carry = ((acc & 0x0F) + (v_ & 0x0F) + c_) > 0x0F ? 0x40 : 0; \
        const unsigned sum_ = acc + v_ + c_;                               \
        m.carry = sum_ > 0xFF ? 1 : 0;                                     \
        acc = static_cast<uint8_t>(sum_);                                  \
    } while (0)

    LOAD();
    DISPATCH();

// --- accumulator arithmetic and logic ---
op_03:
    operand = rom[pc & 0xFFF];
    ADD_TO_ACC(operand, 0);
    ++pc;
    NEXT_AS(0x03);
op_13:
    operand = rom[pc & 0xFFF];
    ADD_TO_ACC(operand, m.carry);
    ++pc;
    NEXT_AS(0x13);
op_60:
    ADD_TO_ACC(ram[regs[op & 1] & 0x3F], 0);
    NEXT_AS(0x60);
op_70:
    ADD_TO_ACC(ram[regs[op & 1] & 0x3F], m.carry);
    NEXT_AS(0x70);
op_68:
    ADD_TO_ACC(regs[op & 7], 0);
    NEXT_AS(0x68);
op_78:
    ADD_TO_ACC(regs[op & 7], m.carry);
    NEXT_AS(0x78);
op_43:
    operand = rom[pc & 0xFFF];
    acc |= operand;
    ++pc;
    NEXT_AS(0x43);
op_40:
    acc |= ram[regs[op & 1] & 0x3F];
    NEXT_AS(0x40);
op_48:
    acc |= regs[op & 7];
    NEXT_AS(0x48);
op_53:
    operand = rom[pc & 0xFFF];
    acc &= operand;
    ++pc;
    NEXT_AS(0x53);
op_50:
    acc &= ram[regs[op & 1] & 0x3F];
    NEXT_AS(0x50);
op_58:
    acc &= regs[op & 7];
    NEXT_AS(0x58);
op_D3:
    operand = rom[pc & 0xFFF];
    acc ^= operand;
    ++pc;
    NEXT_AS(0xD3);
op_D0:
    acc ^= ram[regs[op & 1] & 0x3F];
    NEXT_AS(0xD0);
op_D8:
    acc ^= regs[op & 7];
    NEXT_AS(0xD8);
op_17:
    ++acc;
    NEXT_AS(0x17);
op_07:
    --acc;
    NEXT_AS(0x07);
op_27:
    acc = 0;
    NEXT_AS(0x27);
op_37:
    acc = static_cast<uint8_t>(~acc);
    NEXT_AS(0x37);
op_47:
    acc = static_cast<uint8_t>((acc << 4) | (acc >> 4));
    NEXT_AS(0x47);
op_57:  // DA A
    if ((acc & 0x0F) > 9 || m.aux_carry) {
        if (acc > 0xF9) m.carry = 1;
        acc = static_cast<uint8_t>(acc + 6);
    }
    if ((acc >> 4) > 9 || m.carry) {
        acc = static_cast<uint8_t>(acc + 0x60);
        m.carry = 1;
    }
    NEXT_AS(0x57);
op_77:
    acc = static_cast<uint8_t>((acc >> 1) | (acc << 7));
    NEXT_AS(0x77);  // RR A
op_67 : {           // RRC A
    const uint8_t c = acc & 1;
    acc = static_cast<uint8_t>((acc >> 1) | (m.carry << 7));
    m.carry = c;
    NEXT_AS(0x67);
}
op_E7:
    acc = static_cast<uint8_t>((acc << 1) | (acc >> 7));
    NEXT_AS(0xE7);  // RL A
op_F7 : {           // RLC A
    const uint8_t c = acc >> 7;
    acc = static_cast<uint8_t>((acc << 1) | m.carry);
    m.carry = c;
    NEXT_AS(0xF7);
}

// --- data moves ---
op_23:
    operand = rom[pc & 0xFFF];
    acc = operand;
    ++pc;
    NEXT_AS(0x23);
op_F0:
    acc = ram[regs[op & 1] & 0x3F];
    NEXT_AS(0xF0);
op_F8:
    acc = regs[op & 7];
    NEXT_AS(0xF8);
op_A0:
    ram[regs[op & 1] & 0x3F] = acc;
    NEXT_AS(0xA0);
op_A8:
    regs[op & 7] = acc;
    NEXT_AS(0xA8);
op_B0:
    operand = rom[pc & 0xFFF];
    ram[regs[op & 1] & 0x3F] = operand;
    ++pc;
    NEXT_AS(0xB0);
op_B8:
    operand = rom[pc & 0xFFF];
    regs[op & 7] = operand;
    ++pc;
    NEXT_AS(0xB8);
op_20 : {
    uint8_t& cell = ram[regs[op & 1] & 0x3F];
    const uint8_t t = cell;
    cell = acc;
    acc = t;
    NEXT_AS(0x20);
}
op_28 : {
    const uint8_t t = regs[op & 7];
    regs[op & 7] = acc;
    acc = t;
    NEXT_AS(0x28);
}
op_30 : {  // XCHD A,@Ri
    uint8_t& cell = ram[regs[op & 1] & 0x3F];
    const uint8_t t = cell;
    cell = static_cast<uint8_t>((cell & 0xF0) | (acc & 0x0F));
    acc = static_cast<uint8_t>((acc & 0xF0) | (t & 0x0F));
    NEXT_AS(0x30);
}
op_10:
    ++ram[regs[op & 1] & 0x3F];
    NEXT_AS(0x10);
op_18:
    ++regs[op & 7];
    NEXT_AS(0x18);
op_C8:
    --regs[op & 7];
    NEXT_AS(0xC8);
op_C7:  // MOV A,PSW
    m.psw = compose_psw(m);
    acc = m.psw;
    NEXT_AS(0xC7);
op_D7:  // MOV PSW,A
    m.psw = acc;
    m.carry = acc >> 7;
    m.aux_carry = acc & 0x40;
    m.f0 = acc & 0x20;
    set_register_bank(m, acc & 0x10);
    regs = ram + m.register_base;
    m.sp = static_cast<uint8_t>((acc & 7) * 2 + 8);
    NEXT_AS(0xD7);
op_A3:  // MOVP A,@A
    acc = rom[(pc & 0xF00) | acc];
    NEXT_AS(0xA3);
op_E3:  // MOVP3 A,@A
    acc = rom[0x300 | acc];
    NEXT_AS(0xE3);

// --- flags and selects ---
op_97:
    m.carry = 0;
    NEXT_AS(0x97);
op_A7:
    m.carry ^= 1;
    NEXT_AS(0xA7);
op_85:
    m.f0 = 0;
    NEXT_AS(0x85);
op_95:
    m.f0 ^= 0x20;
    NEXT_AS(0x95);
op_A5:
    m.f1 = 0;
    NEXT_AS(0xA5);
op_B5:
    m.f1 ^= 1;
    NEXT_AS(0xB5);
op_C5:
    set_register_bank(m, 0);
    regs = ram;
    NEXT_AS(0xC5);
op_D5:
    set_register_bank(m, 0x10);
    regs = ram + 24;
    NEXT_AS(0xD5);
op_E5:
    m.memory_bank = 0;
    m.saved_memory_bank = 0;
    NEXT_AS(0xE5);
op_F5:  // SEL MB1: inside an interrupt it takes effect at RETR
    m.saved_memory_bank = 0x800;
    if (m.in_interrupt == 0) m.memory_bank = 0x800;
    NEXT_AS(0xF5);

// --- timer, counter and interrupt control ---
op_42:
    acc = m.timer;
    NEXT_AS(0x42);
op_62:
    m.timer = acc;
    NEXT_AS(0x62);
op_55:  // STRT T: the timer counts from here, this instruction's cycles included
    if (!m.timer_running) {
        m.timer_running = 1;
        timer_from = cycles_run();
        SCHEDULE();
    }
    NEXT_AS(0x55);
op_45:
    m.counter_running = 1;
    NEXT_AS(0x45);
op_65:  // STOP TCNT: the timer keeps its count up to here
    if (m.timer_running) m.prescaler += cycles_run() - timer_from;
    timer_from = cycles_run();
    m.timer_running = 0;
    m.counter_running = 0;
    SCHEDULE();
    NEXT_AS(0x65);
op_25:
    m.timer_irq_enabled = 1;
    NEXT_AS(0x25);
op_35:
    m.timer_irq_enabled = 0;
    m.timer_irq_pending = 0;
    NEXT_AS(0x35);
op_05:
    m.ext_irq_enabled = 1;
    NEXT_AS(0x05);
op_15:
    m.ext_irq_enabled = 0;
    NEXT_AS(0x15);
op_75:
    NEXT_AS(0x75);  // ENT0 CLK

// --- ports, bus and expander ---
op_09:
    acc = m.p1;
    NEXT_AS(0x09);
op_0A:
    SAVE();
    m.acc = read_port2();
    LOAD();
    NEXT_AS(0x0A);
op_39:
    SAVE();
    write_port1(acc);
    LOAD();
    NEXT_AS(0x39);
op_89:
    operand = rom[pc & 0xFFF];
    SAVE();
    write_port1(m.p1 | operand);
    LOAD();
    ++pc;
    NEXT_AS(0x89);
op_99:
    operand = rom[pc & 0xFFF];
    SAVE();
    write_port1(m.p1 & operand);
    LOAD();
    ++pc;
    NEXT_AS(0x99);
op_3A:
    m.p2 = acc;
    NEXT_AS(0x3A);
op_8A:
    operand = rom[pc & 0xFFF];
    m.p2 |= operand;
    ++pc;
    NEXT_AS(0x8A);
op_9A:
    operand = rom[pc & 0xFFF];
    m.p2 &= operand;
    ++pc;
    NEXT_AS(0x9A);
op_08 : {
    SAVE();
    const uint8_t value = read_joystick();
    LOAD();
    acc = value;
    NEXT_AS(0x08);
}
op_80 : {
    const uint8_t address = regs[op & 1];
    SAVE();
    const uint8_t value = external_read(address);
    LOAD();
    acc = value;
    NEXT_AS(0x80);
}
op_90:
    SAVE();
    external_write(regs[op & 1], acc);
    LOAD();
    NEXT_AS(0x90);
op_02:
    NEXT_AS(0x02);  // OUTL BUS,A
op_88:
    ++pc;
    NEXT_AS(0x88);  // ORL/ANL BUS,#data
op_0C:
    acc = 0xFF;
    NEXT_AS(0x0C);  // MOVD A,Pp
op_3C:
    // MOVD Pp,A
    // ORLD Pp,A
    // ANLD Pp,A
    NEXT_AS(0x3C);

// --- jumps, calls and returns ---
op_04:
    operand = rom[pc & 0xFFF];
    pc = static_cast<uint16_t>(m.memory_bank | ((op & 0xE0) << 3) | operand);
    NEXT_AS(0x04);
op_14:
    operand = rom[pc & 0xFFF];
    push_return(m, static_cast<uint16_t>(pc + 1));
    pc = static_cast<uint16_t>(m.memory_bank | ((op & 0xE0) << 3) | operand);
    NEXT_AS(0x14);
op_83 : {  // RET
    const uint8_t high = stack_prev(m.sp);
    const uint8_t low = stack_prev(high);
    pc = static_cast<uint16_t>(((ram[high] & 0x0F) << 8) | ram[low]);
    m.sp = low;
    NEXT_AS(0x83);
}
op_93 : {  // RETR
    const uint8_t h = ram[stack_prev(m.sp)];
    m.carry = h >> 7;
    m.aux_carry = h & 0x40;
    m.f0 = h & 0x20;
    set_register_bank(m, h & 0x10);
    regs = ram + m.register_base;
    m.sp = stack_prev(stack_prev(m.sp));
    pc = static_cast<uint16_t>(((h & 0x0F) << 8) | ram[m.sp]);
    m.memory_bank = m.saved_memory_bank;
    m.in_interrupt = 0;
    NEXT_AS(0x93);
}
op_B3 : {  // JMPP @A
    const unsigned page = pc & 0xF00;
    pc = static_cast<uint16_t>(page | rom[page | acc]);
    NEXT_AS(0xB3);
}
op_E8 : {
    operand = rom[pc & 0xFFF];
    uint8_t& counter = regs[op & 7];
    if (static_cast<uint16_t>((pc & 0xF00) | operand) == static_cast<uint16_t>(pc - 1)) {
        // A delay loop, DJNZ to itself: the rounds that still jump back and end before the
        // next event change nothing but the register and the clocks, so they are taken at
        // once; the last of them runs as any instruction does.
        // While the end of a line can do nothing but wrap the line clock, the rounds also run
        // over line ends: 2 cycles a round, so the clock wraps at most once a round and ends
        // as (line clock + cycles) mod 21.
        constexpr int kRoundCycles = kCycles[0xE8];
        static_assert(kRoundCycles < kCyclesPerLine);
        const int line_clock = line_base + cycles_run();
        const bool idle_lines =
            line_clock >= 0 && line_clock <= kCyclesPerLine - 1 &&
            !(m.quirks.line_interrupts && (m.vdc_regs[kVdcControl] & kControlLineInterrupt)) &&
            !(m.counter_running && m.in_vblank == 0);
        int rounds = (counter == 0 ? 256 : counter) - 1;
        rounds = std::min(rounds, (idle_lines ? other_due - cycles_run() : budget) / kRoundCycles);
        if constexpr (kLimited) rounds = std::min(rounds, limit - executed - 1);
        if (rounds > 0) {
            counter = static_cast<uint8_t>(counter - rounds);
            budget -= rounds * kRoundCycles;
            if constexpr (kLimited) executed += rounds;
            if (idle_lines) {
                line_base -=
                    kCyclesPerLine * ((line_clock + rounds * kRoundCycles) / kCyclesPerLine);
                line_due = (kCyclesPerLine - 1) - line_base;
                SET_EVENT_AT(std::min(line_due, other_due));
            }
        }
    }
    JUMP_IF(--counter != 0);
    NEXT_AS(0xE8);
}
op_F6:
    operand = rom[pc & 0xFFF];
    JUMP_IF(m.carry);
    NEXT_AS(0xF6);
op_E6:
    operand = rom[pc & 0xFFF];
    JUMP_IF(!m.carry);
    NEXT_AS(0xE6);
op_C6:
    operand = rom[pc & 0xFFF];
    JUMP_IF(acc == 0);
    NEXT_AS(0xC6);
op_96:
    operand = rom[pc & 0xFFF];
    JUMP_IF(acc != 0);
    NEXT_AS(0x96);
op_12:
    operand = rom[pc & 0xFFF];
    JUMP_IF(acc & (1 << (op >> 5)));
    NEXT_AS(0x12);
op_B6:
    operand = rom[pc & 0xFFF];
    JUMP_IF(m.f0);
    NEXT_AS(0xB6);
op_76:
    operand = rom[pc & 0xFFF];
    JUMP_IF(m.f1);
    NEXT_AS(0x76);
op_16 : {
    operand = rom[pc & 0xFFF];  // JTF clears the flag whether or not it jumps
    const bool flag = m.timer_flag != 0;
    m.timer_flag = 0;
    JUMP_IF(flag);
    NEXT_AS(0x16);
}
op_86:
    operand = rom[pc & 0xFFF];
    JUMP_IF(int_line_until > cycles_run());
    NEXT_AS(0x86);  // JNI
op_26:
    operand = rom[pc & 0xFFF];
    JUMP_IF(true);
    NEXT_AS(0x26);  // JNT0: T0 reads 0
op_36:
    ++pc;
    NEXT_AS(0x36);  // JT0
op_56:
    operand = rom[pc & 0xFFF];
    JUMP_IF(line_base + cycles_run() > kT1HighLineClock ||
            frame_base + cycles_run() > kVblankStartClock);
    NEXT_AS(0x56);
op_46:
    operand = rom[pc & 0xFFF];
    JUMP_IF(!(line_base + cycles_run() > kT1HighLineClock ||
              frame_base + cycles_run() > kVblankStartClock));
    NEXT_AS(0x46);

op_00:  // NOP and the opcodes the 8048 does not define
    NEXT_AS(0x00);

events:
    if (cycles_run() > line_due && cycles_run() <= other_due &&
        !(m.quirks.line_interrupts && (m.vdc_regs[kVdcControl] & kControlLineInterrupt)) &&
        !(m.counter_running && m.in_vblank == 0)) {
        // Only the line ends, with no line interrupt or count to make: the clock alone.
        m.step_cycles = cycles;
        line_base -= kCyclesPerLine;
        line_due = (kCyclesPerLine - 1) - line_base;
        SET_EVENT_AT(std::min(line_due, other_due));
    } else {
        // Held requests, the line event, the timer and the frame events, in that order, on the
        // machine itself. The timer's count is brought up to before this instruction, whose
        // cycles (with those of an interrupt entry made here) it then adds as it always did.
        m.step_cycles = cycles;
        SAVE_REGISTERS();
        if (m.timer_running) m.prescaler += cycles_run() - cycles - timer_from;
        timer_from = cycles_run();

        // Held requests.
        if (m.ext_irq_pending) external_interrupt();
        if (m.timer_irq_pending) timer_interrupt();

        // Line event: per-line interrupt and the event counter.
        if (m.line_clock > kCyclesPerLine - 1) {
            m.line_clock -= kCyclesPerLine;
            if (m.quirks.line_interrupts && (m.vdc_regs[kVdcControl] & kControlLineInterrupt)) {
                external_interrupt();
            }
            if (m.counter_running && m.in_vblank == 0) {
                if (++m.timer == 0) {
                    m.timer_flag = 1;
                    timer_interrupt();
                    draw_band();
                }
            }
        }

        // Timer: one increment every 31 cycles, interrupt entries included.
        if (m.timer_running) {
            m.prescaler += m.step_cycles;
            if (m.prescaler > 31) {
                m.prescaler -= 31;
                if (++m.timer == 0) {
                    m.timer_flag = 1;
                    timer_interrupt();
                }
            }
        }

        // Frame events.
        if (m.in_vblank == 0) {
            if (m.frame_clock > kVblankStartClock) {
                start_vblank();
                frame_over = m.frame_clock > m.frame_end_clock;
            }
        } else if (m.frame_clock > m.frame_end_clock) {
            frame_over = true;
        }
        LOAD();
    }
    if constexpr (kLimited) ++executed;
    if (frame_over) goto done;
    if constexpr (kLimited) {
        if (executed >= limit) goto done;
    }
    DISPATCH();

done:
    SAVE();
    total_cycles += static_cast<uint64_t>(cycles_run());
#undef JUMP_IF
#undef ADD_TO_ACC
#undef NEXT_AS
#undef DISPATCH
#undef LOAD
#undef SCHEDULE
#undef SAVE
#undef SAVE_REGISTERS
#undef SET_EVENT_AT

    if (frame_over) {
        end_frame();
        if (m.quirks.split_frame_end) end_frame_late();
    }
    return executed;
}

}  // namespace

void run_frame() {
    execute<false>(0);
}

int run_instructions(int count) {
    return count > 0 ? execute<true>(count) : 0;
}

}  // namespace zelvik
