// SPDX-License-Identifier: Zlib
// The one machine and its two resets.
#include "core/machine.h"

#include <cstdio>
#include <cstring>

#include "core/timing.h"

namespace zelvik {

Machine machine;

void set_ntsc_timing() {
    machine.frame_end_clock = kNtscFrameCycles;
    machine.frame_rate = 60;
    std::printf("Zelvik: Active video mode: NTSC (%d FPS)\n", 60);
}

void set_pal_timing() {
    machine.frame_end_clock = kPalFrameCycles;
    machine.frame_rate = 50;
    std::printf("Zelvik: Active video mode: PAL (%d FPS)\n", 50);
}

void prepare_run(bool scanlines) {
    Machine& m = machine;
    m.bank_mode = 0;
    m.rom_crc = 0;
    m.megarom = 0;
    m.three_k = 0;
    m.exrom = 0;
    m.openb = 0;
    m.limit_speed = 0;
    m.sound_enabled = 1;
    m.speed_percent = 100;
    m.scanlines = scanlines ? 1 : 0;
}

void reset_cpu() {
    Machine& m = machine;
    m.pc = 0;
    m.sp = 8;
    m.bank_select = 0;
    m.register_base = 0;
    m.p1 = 0xFF;
    m.p2 = 0xFF;
    m.f0 = 0;
    m.carry = 0;
    m.aux_carry = 0;
    m.memory_bank = 0;
    m.saved_memory_bank = 0;
    m.timer_running = 0;
    m.counter_running = 0;
    m.ext_irq_enabled = 0;
    m.timer_irq_enabled = 0;
    m.in_interrupt = 0;
    m.ext_irq_pending = 0;
    m.timer_irq_pending = 0;
}

void reset_machine() {
    Machine& m = machine;
    m.limit_speed = 1;
    m.last_line = 0;
    m.rom_bank = 0;
    m.in_vblank = 0;
    m.frame_clock = 0;
    m.line_clock = 0;
    m.timer = 0;
    m.speed_percent = 100;
    m.bank_latch = 0;

    std::memset(m.vdc_regs, 0, sizeof m.vdc_regs);
    std::memset(m.ext_ram, 0, sizeof m.ext_ram);
    std::memset(m.internal_ram, 0, sizeof m.internal_ram);
    std::memset(m.colour_lines, 0, sizeof m.colour_lines);
    std::memset(m.sound_lines, 0, sizeof m.sound_lines);
    m.snap_table.clear();

    m.quirks = GameQuirks{};

    set_ntsc_timing();
    // The cartridge's own region first, so that a timing row of the table still wins.
    if (m.region == Region::kAuto && m.auto_region == Region::kPal) set_pal_timing();
    apply_game_quirks();

    if (m.region == Region::kPal) {
        set_pal_timing();
    } else if (m.region == Region::kNtsc) {
        set_ntsc_timing();
    }

    std::memset(m.collision_buffer, 0, sizeof m.collision_buffer);
    m.collision_first_line = 0;
    m.collision_end_line = 0;
    std::memset(m.collision_latches, 0, sizeof m.collision_latches);
}

}  // namespace zelvik
