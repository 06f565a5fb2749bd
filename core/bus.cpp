// SPDX-License-Identifier: Zlib
// MOVX routing by port 1.
#include "core/bus.h"

#include "core/cartridge.h"
#include "core/machine.h"
#include "core/vdc.h"

namespace zelvik {

uint8_t external_read(uint8_t address) {
    const uint8_t p1 = machine.p1;
    if ((p1 & 0x48) == 0) return vdc_read(address);
    if ((p1 & 0x10) == 0) {
        if (machine.megarom && address >= 0x80) {
            const uint8_t a = address & 0x83;
            return a == 0x83 ? 0xFF : machine.ext_ram[a];
        }
        return machine.ext_ram[address];
    }
    if ((p1 & 0x20) == 0) return 0;
    if (machine.megarom && (p1 & 0x42) == 0) return read_megarom(address);
    return 0;
}

void external_write(uint8_t address, uint8_t value) {
    const uint8_t p1 = machine.p1;
    if ((p1 & 0x08) == 0) {
        vdc_write(address, value);
        return;
    }
    if ((p1 & 0x50) != 0) return;
    if (address < 0x80) {
        machine.ext_ram[address] = value;
    } else {
        write_bank_latch(value);
    }
}

}  // namespace zelvik
