// SPDX-License-Identifier: Zlib
// The whole state of the emulated console in one record: the 8048's registers and memories,
// the external RAM and the VDC register file on its bus, the program banks, the clocks that
// place every instruction on a scan line, the per-line tables read by drawing and sound, and
// the flags through which the game run steers the core. There is exactly one `Machine`
// (`machine`); the core's routines work on it directly and none of them is re-entrant.
#pragma once

#include <cstdint>
#include <memory>

#include "core/game_quirks.h"
#include "core/noise_generator.h"
#include "core/region.h"
#include "core/snap_table.h"
#include "core/vdc_constants.h"

namespace zelvik {

// Frame buffer geometry: 250 lines of 340 bytes, one colour index (0-15) per byte.
inline constexpr int kFrameWidth = 340;
inline constexpr int kFrameHeight = 250;
inline constexpr int kFrameBytes = kFrameWidth * kFrameHeight;  // 85000
// Size of the MegaROM data image.
inline constexpr int kMegaRomSize = 1 << 20;
// Program banks of 4 KiB.
inline constexpr int kRomBankCount = 8;
inline constexpr int kRomBankSize = 4096;

// One joystick as the console reads it; each field is 0 or 1 (1 = pressed).
struct JoystickState {
    uint8_t up;
    uint8_t down;
    uint8_t left;
    uint8_t right;
    uint8_t fire;
};

// Bank-switching modes of a cartridge (field `bank_mode`).
enum BankMode : int {
    kBankSingle = 1,   // one bank or a MegaROM: bank 0 always
    kBankTwo = 2,      // P1 bit 0 = 0 selects bank 1
    kBankFour = 3,     // bank = (NOT P1) & 3
    kBankLatched = 4,  // bank 0 while P1 bit 0 is 1, else `bank_latch`
};

struct Machine {
    // --- 8048 registers and flags ---
    uint16_t pc;  // only the low 12 bits address the current bank
    uint8_t acc;
    uint8_t carry;               // 0 or 1
    uint8_t aux_carry;           // 0 or 0x40 (its PSW position)
    uint8_t f0;                  // 0 or 0x20 (its PSW position)
    uint8_t f1;                  // 0 or 1, not part of the PSW
    uint8_t bank_select;         // 0 or 0x10 (its PSW position)
    uint8_t register_base;       // 0 or 24: internal-RAM address of R0
    uint8_t sp;                  // 8..23: next free stack byte
    uint8_t psw;                 // last composed PSW
    uint16_t memory_bank;        // 0 or 0x800: A11 of JMP and CALL targets
    uint16_t saved_memory_bank;  // restored into `memory_bank` by RETR
    uint8_t p1;
    uint8_t p2;
    uint8_t timer;
    uint8_t timer_flag;
    uint8_t timer_running;
    uint8_t counter_running;
    int prescaler;  // cycles toward the next timer increment (period 31)
    uint8_t ext_irq_enabled;
    uint8_t timer_irq_enabled;
    uint8_t in_interrupt;     // 0 none, 1 external, 2 timer
    uint8_t ext_irq_pending;  // held requests (game quirk `hold_interrupts`)
    uint8_t timer_irq_pending;
    int int_line_cycles;  // cycles for which /INT stays asserted (JNI)
    int step_cycles;      // cycles of the current instruction (+2 for an interrupt entry)

    // --- memories ---
    uint8_t internal_ram[64];
    uint8_t ext_ram[256];  // only 0x00-0x7F are writable
    uint8_t vdc_regs[256];
    uint8_t rom_banks[kRomBankCount][kRomBankSize];
    int rom_bank;                         // 0..7: the bank that fetch, MOVP and MOVP3 read
    int bank_latch;                       // 0..7, bank mode 4
    std::unique_ptr<uint8_t[]> mega_rom;  // kMegaRomSize bytes once a MegaROM was loaded

    // --- clocks and frame state ---
    int frame_clock;      // machine cycles since the start of the frame
    int line_clock;       // 0..20
    int in_vblank;        // 0/1
    int frame_end_clock;  // 5964 NTSC, 7259 PAL, or a per-game value
    int frame_rate;       // 60 or 50
    int limit_speed;      // pacing on
    int speed_percent;    // 100

    // --- video state ---
    uint8_t colour_lines[kLineTableSize];  // colour register bits 0-6 | P1 bit 7, per line
    uint8_t sound_lines[kLineTableSize];   // sound control register, per line
    SnapTable snap_table;                  // values seen per line, for line snapping
    uint8_t frame_buffer[kFrameBytes];     // colour index of every pixel
    // Object bits of every pixel since the collision register was last read. Only the lines
    // collision_first_line..collision_end_line - 1 can hold a bit; a snapshot visits only them.
    uint8_t collision_buffer[kFrameBytes];
    int collision_first_line;
    int collision_end_line;
    // One latch per object bit: index i belongs to bit 1 << i (index 0 = 0x01 ... 7 = 0x80).
    uint8_t collision_latches[8];
    int last_line;   // first frame-buffer line not yet drawn (0..250)
    int band_start;  // byte offsets into `frame_buffer` of the band being drawn
    int band_end;
    uint8_t latched_x;  // beam position latches (VDC 0xA5, 0xA4)
    uint8_t latched_y;
    int sound_irq_flag;    // VDC status bit 2
    NoiseGenerator noise;  // the sound's noise bit; not touched by the resets

    // --- control and cartridge state ---
    int quit_requested;
    int reset_requested;
    Region region;
    // What AUTO runs the game as when the timing table has no row for it: kPal or kNtsc as the
    // cartridge's region calls for, kAuto for NTSC.
    Region auto_region;
    uint32_t rom_crc;
    int bank_mode;  // BankMode
    int megarom;    // 1 for a MegaROM image
    int three_k;    // image split into 3 KiB banks
    int openb;      // image carries the "OPNB" marker (reported only)
    int exrom;      // extended-ROM layout; never turned on, reported as 0
    int sound_enabled;
    int scanlines;
    GameQuirks quirks;
    JoystickState joysticks[2];
};

// The one machine. Zero-filled before the first reset, as any static object is.
extern Machine machine;

// PSW as MOV A,PSW reads it: CY, AC, F0, BS, bit 3 set, (sp - 8) / 2 in bits 0-2.
inline uint8_t compose_psw(const Machine& m) {
    return static_cast<uint8_t>((m.carry << 7) | m.aux_carry | m.f0 | m.bank_select | 0x08 |
                                (((m.sp - 8) >> 1) & 7));
}

// CPU part of a reset: pc, sp, register and memory banks, ports, timer/counter run flags and
// interrupt state. Leaves acc, f1, timer_flag, prescaler and int_line_cycles alone.
void reset_cpu();

// The machine reset: clocks, tables and memories, game quirks, timing for the region, with the
// "Zelvik: Active video mode: ..." lines. Leaves rom_banks, frame_buffer, the beam latches and
// sound_irq_flag alone.
void reset_machine();

// The settings a game run starts from, before its BIOS and cartridge are loaded: no bank
// switching or CRC yet, sound on, full speed without pacing, scan lines as asked.
void prepare_run(bool scanlines);

// NTSC and PAL timing, each with its log line.
void set_ntsc_timing();
void set_pal_timing();

}  // namespace zelvik
