// SPDX-License-Identifier: Zlib
// The machine's registers, memories, banks, clocks and per-line tables, and its latches and
// noise generator, once, in the order both forms of saved state keep them: a visitor writes, reads
// or counts them, so no two lists of the same fields can disagree.
#pragma once

namespace zelvik {

template <class M, class Visitor>
void visit_machine_fields(M& m, Visitor& v) {
    // CPU
    v.u16(m.pc);
    v.u8(m.acc);
    v.u8(m.carry);
    v.u8(m.aux_carry);
    v.u8(m.f0);
    v.u8(m.f1);
    v.u8(m.bank_select);
    v.u8(m.register_base);
    v.u8(m.sp);
    v.u8(m.psw);
    v.u16(m.memory_bank);
    v.u16(m.saved_memory_bank);
    v.u8(m.p1);
    v.u8(m.p2);
    v.u8(m.timer);
    v.u8(m.timer_flag);
    v.u8(m.timer_running);
    v.u8(m.counter_running);
    v.i32(m.prescaler);
    v.u8(m.ext_irq_enabled);
    v.u8(m.timer_irq_enabled);
    v.u8(m.in_interrupt);
    v.u8(m.ext_irq_pending);
    v.u8(m.timer_irq_pending);
    v.i32(m.int_line_cycles);
    v.i32(m.step_cycles);
    // memories and banks
    v.bytes(m.internal_ram, sizeof m.internal_ram);
    v.bytes(m.ext_ram, sizeof m.ext_ram);
    v.bytes(m.vdc_regs, sizeof m.vdc_regs);
    v.i32(m.rom_bank);
    v.i32(m.bank_latch);
    // clocks
    v.i32(m.frame_clock);
    v.i32(m.line_clock);
    v.i32(m.in_vblank);
    v.i32(m.frame_end_clock);
    v.i32(m.frame_rate);
    // video: the per-line tables
    v.bytes(m.colour_lines, sizeof m.colour_lines);
    v.bytes(m.sound_lines, sizeof m.sound_lines);
}

// The collision latches, the band and beam latch, the sound flag and the noise generator: what
// both forms keep after their own parts.
template <class M, class Visitor>
void visit_latch_and_noise_fields(M& m, Visitor& v) {
    v.bytes(m.collision_latches, sizeof m.collision_latches);
    v.i32(m.last_line);
    v.i32(m.band_start);
    v.i32(m.band_end);
    v.u8(m.latched_x);
    v.u8(m.latched_y);
    v.i32(m.sound_irq_flag);
    // sound noise
    for (auto& word : m.noise.table) v.u32(word);
    v.u8(m.noise.front);
    v.u8(m.noise.rear);
}

}  // namespace zelvik
