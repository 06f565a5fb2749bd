// SPDX-License-Identifier: Zlib
// Helpers that put the one machine into a known state for a test and run programs on it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/null_host.h"

namespace zelvik::test {

// Returns the machine to the all-zero state it has at program start (frees a MegaROM image).
void clear_machine();

// Clears the machine, copies `image` (up to 4096 bytes) into every program bank from address
// 0, performs reset_cpu + reset_machine and turns pacing off. Execution starts at 0.
void boot_image(const std::vector<uint8_t>& image);

// Assembles `source` and boots it; records a test failure when it does not assemble.
void boot_program(std::string_view source);

// Installs a NullHost for the lifetime of the object and removes it again afterwards.
class ScopedHost {
  public:
    ScopedHost();
    ~ScopedHost();
    ScopedHost(const ScopedHost&) = delete;
    ScopedHost& operator=(const ScopedHost&) = delete;

    NullHost host;
};

}  // namespace zelvik::test
