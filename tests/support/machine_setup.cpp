// SPDX-License-Identifier: Zlib
// Machine setup for tests.
#include "support/machine_setup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "core/machine.h"
#include "support/asm8048.h"

namespace zelvik::test {

void clear_machine() {
    machine.~Machine();
    new (&machine) Machine{};
}

void boot_image(const std::vector<uint8_t>& image) {
    clear_machine();
    const size_t n = std::min<size_t>(image.size(), kRomBankSize);
    for (auto& bank : machine.rom_banks) std::memcpy(bank, image.data(), n);
    machine.bank_mode = kBankSingle;
    reset_cpu();
    reset_machine();
    machine.limit_speed = 0;
}

void boot_program(std::string_view source) {
    boot_image(assemble_or_fail(source));
}

ScopedHost::ScopedHost() {
    set_host(&host);
}
ScopedHost::~ScopedHost() {
    set_host(nullptr);
}

}  // namespace zelvik::test
