// SPDX-License-Identifier: Zlib
// The 8048 interpreter. One switch over the opcode; the program counter, accumulator, program
// bank, register bank and the three clocks live in locals and are written back to the machine
// before, and read again after, every call that can look at or change them (ports, bus,
// interrupts, drawing, the frame events).
#include "core/cpu.h"

#include <algorithm>
#include <array>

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

// The interpreter loop. With kLimited it also returns after `limit` instructions.
template <bool kLimited>
int execute(int limit) {
    Machine& m = machine;
    int executed = 0;
    bool frame_over = false;

    // Hot registers and clocks.
    uint16_t pc;
    uint8_t acc;
    const uint8_t* rom;
    uint8_t* regs;
    uint8_t* const ram = m.internal_ram;
    // The clocks run with the count of cycles executed here: frame_clock is
    // frame_base + cycles_run, line_clock is line_base + cycles_run, and /INT stays asserted
    // (JNI) while cycles_run is below int_line_until. A line or frame event is due once
    // cycles_run passes event_at, which a held interrupt request also brings forward.
    int64_t cycles_run = 0;
    int64_t frame_base;
    int64_t line_base;
    int64_t int_line_until;
    int64_t event_at;

#define SAVE()                                                                                   \
    do {                                                                                         \
        m.pc = pc;                                                                               \
        m.acc = acc;                                                                             \
        m.frame_clock = static_cast<int>(frame_base + cycles_run);                               \
        m.line_clock = static_cast<int>(line_base + cycles_run);                                 \
        m.int_line_cycles = static_cast<int>(std::max<int64_t>(int_line_until - cycles_run, 0)); \
    } while (0)
#define LOAD()                                                                          \
    do {                                                                                \
        pc = m.pc;                                                                      \
        acc = m.acc;                                                                    \
        rom = m.rom_banks[m.rom_bank];                                                  \
        regs = ram + m.register_base;                                                   \
        frame_base = m.frame_clock - cycles_run;                                        \
        line_base = m.line_clock - cycles_run;                                          \
        int_line_until = cycles_run + m.int_line_cycles;                                \
        /* The frame event: the vertical-blank start, or in the blank the frame end. */ \
        event_at = std::min<int64_t>(                                                   \
            (kCyclesPerLine - 1) - line_base,                                           \
            (m.in_vblank == 0 ? kVblankStartClock : m.frame_end_clock) - frame_base);   \
        if (m.ext_irq_pending | m.timer_irq_pending) event_at = -1;                     \
    } while (0)

    LOAD();

    for (;;) {
        const uint8_t op = rom[pc & 0xFFF];
        ++pc;
        const int cycles = kCycles[op];
        m.step_cycles = cycles;
        // The byte after the opcode: immediate data or a jump operand, for the two-byte
        // instructions that use it.
        const uint8_t operand = rom[pc & 0xFFF];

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

        switch (op) {
            // --- accumulator arithmetic and logic ---
            case 0x03:
                ADD_TO_ACC(operand, 0);
                ++pc;
                break;
            case 0x13:
                ADD_TO_ACC(operand, m.carry);
                ++pc;
                break;
            case 0x60:
            case 0x61:
                ADD_TO_ACC(ram[regs[op & 1] & 0x3F], 0);
                break;
            case 0x70:
            case 0x71:
                ADD_TO_ACC(ram[regs[op & 1] & 0x3F], m.carry);
                break;
            case 0x68:
            case 0x69:
            case 0x6A:
            case 0x6B:
            case 0x6C:
            case 0x6D:
            case 0x6E:
            case 0x6F:
                ADD_TO_ACC(regs[op & 7], 0);
                break;
            case 0x78:
            case 0x79:
            case 0x7A:
            case 0x7B:
            case 0x7C:
            case 0x7D:
            case 0x7E:
            case 0x7F:
                ADD_TO_ACC(regs[op & 7], m.carry);
                break;
            case 0x43:
                acc |= operand;
                ++pc;
                break;
            case 0x40:
            case 0x41:
                acc |= ram[regs[op & 1] & 0x3F];
                break;
            case 0x48:
            case 0x49:
            case 0x4A:
            case 0x4B:
            case 0x4C:
            case 0x4D:
            case 0x4E:
            case 0x4F:
                acc |= regs[op & 7];
                break;
            case 0x53:
                acc &= operand;
                ++pc;
                break;
            case 0x50:
            case 0x51:
                acc &= ram[regs[op & 1] & 0x3F];
                break;
            case 0x58:
            case 0x59:
            case 0x5A:
            case 0x5B:
            case 0x5C:
            case 0x5D:
            case 0x5E:
            case 0x5F:
                acc &= regs[op & 7];
                break;
            case 0xD3:
                acc ^= operand;
                ++pc;
                break;
            case 0xD0:
            case 0xD1:
                acc ^= ram[regs[op & 1] & 0x3F];
                break;
            case 0xD8:
            case 0xD9:
            case 0xDA:
            case 0xDB:
            case 0xDC:
            case 0xDD:
            case 0xDE:
            case 0xDF:
                acc ^= regs[op & 7];
                break;
            case 0x17:
                ++acc;
                break;
            case 0x07:
                --acc;
                break;
            case 0x27:
                acc = 0;
                break;
            case 0x37:
                acc = static_cast<uint8_t>(~acc);
                break;
            case 0x47:
                acc = static_cast<uint8_t>((acc << 4) | (acc >> 4));
                break;
            case 0x57:  // DA A
                if ((acc & 0x0F) > 9 || m.aux_carry) {
                    if (acc > 0xF9) m.carry = 1;
                    acc = static_cast<uint8_t>(acc + 6);
                }
                if ((acc >> 4) > 9 || m.carry) {
                    acc = static_cast<uint8_t>(acc + 0x60);
                    m.carry = 1;
                }
                break;
            case 0x77:
                acc = static_cast<uint8_t>((acc >> 1) | (acc << 7));
                break;    // RR A
            case 0x67: {  // RRC A
                const uint8_t c = acc & 1;
                acc = static_cast<uint8_t>((acc >> 1) | (m.carry << 7));
                m.carry = c;
                break;
            }
            case 0xE7:
                acc = static_cast<uint8_t>((acc << 1) | (acc >> 7));
                break;    // RL A
            case 0xF7: {  // RLC A
                const uint8_t c = acc >> 7;
                acc = static_cast<uint8_t>((acc << 1) | m.carry);
                m.carry = c;
                break;
            }

            // --- data moves ---
            case 0x23:
                acc = operand;
                ++pc;
                break;
            case 0xF0:
            case 0xF1:
                acc = ram[regs[op & 1] & 0x3F];
                break;
            case 0xF8:
            case 0xF9:
            case 0xFA:
            case 0xFB:
            case 0xFC:
            case 0xFD:
            case 0xFE:
            case 0xFF:
                acc = regs[op & 7];
                break;
            case 0xA0:
            case 0xA1:
                ram[regs[op & 1] & 0x3F] = acc;
                break;
            case 0xA8:
            case 0xA9:
            case 0xAA:
            case 0xAB:
            case 0xAC:
            case 0xAD:
            case 0xAE:
            case 0xAF:
                regs[op & 7] = acc;
                break;
            case 0xB0:
            case 0xB1:
                ram[regs[op & 1] & 0x3F] = operand;
                ++pc;
                break;
            case 0xB8:
            case 0xB9:
            case 0xBA:
            case 0xBB:
            case 0xBC:
            case 0xBD:
            case 0xBE:
            case 0xBF:
                regs[op & 7] = operand;
                ++pc;
                break;
            case 0x20:
            case 0x21: {
                uint8_t& cell = ram[regs[op & 1] & 0x3F];
                const uint8_t t = cell;
                cell = acc;
                acc = t;
                break;
            }
            case 0x28:
            case 0x29:
            case 0x2A:
            case 0x2B:
            case 0x2C:
            case 0x2D:
            case 0x2E:
            case 0x2F: {
                const uint8_t t = regs[op & 7];
                regs[op & 7] = acc;
                acc = t;
                break;
            }
            case 0x30:
            case 0x31: {  // XCHD A,@Ri
                uint8_t& cell = ram[regs[op & 1] & 0x3F];
                const uint8_t t = cell;
                cell = static_cast<uint8_t>((cell & 0xF0) | (acc & 0x0F));
                acc = static_cast<uint8_t>((acc & 0xF0) | (t & 0x0F));
                break;
            }
            case 0x10:
            case 0x11:
                ++ram[regs[op & 1] & 0x3F];
                break;
            case 0x18:
            case 0x19:
            case 0x1A:
            case 0x1B:
            case 0x1C:
            case 0x1D:
            case 0x1E:
            case 0x1F:
                ++regs[op & 7];
                break;
            case 0xC8:
            case 0xC9:
            case 0xCA:
            case 0xCB:
            case 0xCC:
            case 0xCD:
            case 0xCE:
            case 0xCF:
                --regs[op & 7];
                break;
            case 0xC7:  // MOV A,PSW
                m.psw = compose_psw(m);
                acc = m.psw;
                break;
            case 0xD7:  // MOV PSW,A
                m.psw = acc;
                m.carry = acc >> 7;
                m.aux_carry = acc & 0x40;
                m.f0 = acc & 0x20;
                set_register_bank(m, acc & 0x10);
                regs = ram + m.register_base;
                m.sp = static_cast<uint8_t>((acc & 7) * 2 + 8);
                break;
            case 0xA3:  // MOVP A,@A
                acc = rom[(pc & 0xF00) | acc];
                break;
            case 0xE3:  // MOVP3 A,@A
                acc = rom[0x300 | acc];
                break;

            // --- flags and selects ---
            case 0x97:
                m.carry = 0;
                break;
            case 0xA7:
                m.carry ^= 1;
                break;
            case 0x85:
                m.f0 = 0;
                break;
            case 0x95:
                m.f0 ^= 0x20;
                break;
            case 0xA5:
                m.f1 = 0;
                break;
            case 0xB5:
                m.f1 ^= 1;
                break;
            case 0xC5:
                set_register_bank(m, 0);
                regs = ram;
                break;
            case 0xD5:
                set_register_bank(m, 0x10);
                regs = ram + 24;
                break;
            case 0xE5:
                m.memory_bank = 0;
                m.saved_memory_bank = 0;
                break;
            case 0xF5:  // SEL MB1: inside an interrupt it takes effect at RETR
                m.saved_memory_bank = 0x800;
                if (m.in_interrupt == 0) m.memory_bank = 0x800;
                break;

            // --- timer, counter and interrupt control ---
            case 0x42:
                acc = m.timer;
                break;
            case 0x62:
                m.timer = acc;
                break;
            case 0x55:
                m.timer_running = 1;
                break;
            case 0x45:
                m.counter_running = 1;
                break;
            case 0x65:
                m.timer_running = 0;
                m.counter_running = 0;
                break;
            case 0x25:
                m.timer_irq_enabled = 1;
                break;
            case 0x35:
                m.timer_irq_enabled = 0;
                m.timer_irq_pending = 0;
                break;
            case 0x05:
                m.ext_irq_enabled = 1;
                break;
            case 0x15:
                m.ext_irq_enabled = 0;
                break;
            case 0x75:
                break;  // ENT0 CLK

            // --- ports, bus and expander ---
            case 0x09:
                acc = m.p1;
                break;
            case 0x0A:
                SAVE();
                m.acc = read_port2();
                LOAD();
                break;
            case 0x39:
                SAVE();
                write_port1(acc);
                LOAD();
                break;
            case 0x89:
                SAVE();
                write_port1(m.p1 | operand);
                LOAD();
                ++pc;
                break;
            case 0x99:
                SAVE();
                write_port1(m.p1 & operand);
                LOAD();
                ++pc;
                break;
            case 0x3A:
                m.p2 = acc;
                break;
            case 0x8A:
                m.p2 |= operand;
                ++pc;
                break;
            case 0x9A:
                m.p2 &= operand;
                ++pc;
                break;
            case 0x08: {
                SAVE();
                const uint8_t value = read_joystick();
                LOAD();
                acc = value;
                break;
            }
            case 0x80:
            case 0x81: {
                const uint8_t address = regs[op & 1];
                SAVE();
                const uint8_t value = external_read(address);
                LOAD();
                acc = value;
                break;
            }
            case 0x90:
            case 0x91:
                SAVE();
                external_write(regs[op & 1], acc);
                LOAD();
                break;
            case 0x02:
                break;  // OUTL BUS,A
            case 0x88:
            case 0x98:
                ++pc;
                break;  // ORL/ANL BUS,#data
            case 0x0C:
            case 0x0D:
            case 0x0E:
            case 0x0F:
                acc = 0xFF;
                break;  // MOVD A,Pp
            case 0x3C:
            case 0x3D:
            case 0x3E:
            case 0x3F:  // MOVD Pp,A
            case 0x8C:
            case 0x8D:
            case 0x8E:
            case 0x8F:  // ORLD Pp,A
            case 0x9C:
            case 0x9D:
            case 0x9E:
            case 0x9F:  // ANLD Pp,A
                break;

            // --- jumps, calls and returns ---
            case 0x04:
            case 0x24:
            case 0x44:
            case 0x64:
            case 0x84:
            case 0xA4:
            case 0xC4:
            case 0xE4:
                pc = static_cast<uint16_t>(m.memory_bank | ((op & 0xE0) << 3) | operand);
                break;
            case 0x14:
            case 0x34:
            case 0x54:
            case 0x74:
            case 0x94:
            case 0xB4:
            case 0xD4:
            case 0xF4:
                push_return(m, static_cast<uint16_t>(pc + 1));
                pc = static_cast<uint16_t>(m.memory_bank | ((op & 0xE0) << 3) | operand);
                break;
            case 0x83: {  // RET
                const uint8_t high = stack_prev(m.sp);
                const uint8_t low = stack_prev(high);
                pc = static_cast<uint16_t>(((ram[high] & 0x0F) << 8) | ram[low]);
                m.sp = low;
                break;
            }
            case 0x93: {  // RETR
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
                break;
            }
            case 0xB3: {  // JMPP @A
                const unsigned page = pc & 0xF00;
                pc = static_cast<uint16_t>(page | rom[page | acc]);
                break;
            }
            case 0xE8:
            case 0xE9:
            case 0xEA:
            case 0xEB:
            case 0xEC:
            case 0xED:
            case 0xEE:
            case 0xEF:
                JUMP_IF(--regs[op & 7] != 0);
                break;
            case 0xF6:
                JUMP_IF(m.carry);
                break;
            case 0xE6:
                JUMP_IF(!m.carry);
                break;
            case 0xC6:
                JUMP_IF(acc == 0);
                break;
            case 0x96:
                JUMP_IF(acc != 0);
                break;
            case 0x12:
            case 0x32:
            case 0x52:
            case 0x72:
            case 0x92:
            case 0xB2:
            case 0xD2:
            case 0xF2:
                JUMP_IF(acc & (1 << (op >> 5)));
                break;
            case 0xB6:
                JUMP_IF(m.f0);
                break;
            case 0x76:
                JUMP_IF(m.f1);
                break;
            case 0x16: {  // JTF clears the flag whether or not it jumps
                const bool flag = m.timer_flag != 0;
                m.timer_flag = 0;
                JUMP_IF(flag);
                break;
            }
            case 0x86:
                JUMP_IF(int_line_until > cycles_run);
                break;  // JNI
            case 0x26:
                JUMP_IF(true);
                break;  // JNT0: T0 reads 0
            case 0x36:
                ++pc;
                break;  // JT0
            case 0x56:
                JUMP_IF(line_base + cycles_run > kT1HighLineClock ||
                        frame_base + cycles_run > kVblankStartClock);
                break;
            case 0x46:
                JUMP_IF(!(line_base + cycles_run > kT1HighLineClock ||
                          frame_base + cycles_run > kVblankStartClock));
                break;

            default:  // NOP and the opcodes the 8048 does not define
                break;
        }
#undef JUMP_IF
#undef ADD_TO_ACC

        // Clocks.
        cycles_run += cycles;

        if (cycles_run > event_at) {
            // Something is due: held requests, the line event, the timer and the frame events,
            // in that order, on the machine itself.
            SAVE();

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
        } else if (m.timer_running) {
            // Timer alone, as above.
            m.prescaler += m.step_cycles;
            if (m.prescaler > 31) {
                m.prescaler -= 31;
                if (++m.timer == 0) {
                    m.timer_flag = 1;
                    SAVE();
                    timer_interrupt();
                    LOAD();
                }
            }
        }
        ++executed;
        if (frame_over) break;
        if constexpr (kLimited) {
            if (executed >= limit) break;
        }
    }
    SAVE();
    total_cycles += static_cast<uint64_t>(cycles_run);
#undef SAVE
#undef LOAD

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
