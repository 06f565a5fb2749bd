// SPDX-License-Identifier: Zlib
// VDC register file, line tables and band drawing (stand-in bodies: plain register storage,
// no drawing yet).
#include "core/vdc.h"

#include "core/machine.h"

namespace zelvik {

const uint32_t palette[16] = {
    0x000000, 0x0E3DD4, 0x00981B, 0x00BBD9, 0xC70008, 0xCC16B3, 0x9D8710, 0xE1DEE1,
    0x5F6E6B, 0x6AA1FF, 0x3DF07A, 0x31FFFF, 0xFF4255, 0xFF98FF, 0xD9AD5D, 0xFFFFFF,
};

uint8_t vdc_read(uint8_t address) { return machine.vdc_regs[address]; }

void vdc_write(uint8_t address, uint8_t value) { machine.vdc_regs[address] = value; }

void vdc_port1_written(uint8_t) {}

int match_line(int line, int, int) { return line < 0 ? 0 : (line > 499 ? 499 : line); }

void draw_band() {}

}  // namespace zelvik
