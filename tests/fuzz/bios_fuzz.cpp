// SPDX-License-Identifier: Zlib
// BIOS files of any content and length, run by the headless runner: it reads the file (a file
// shorter than 1024 bytes is turned away), loads a small cartridge and runs a few frames.
// The cartridge answers the BIOS's calls into it with a loop that keeps interrupts on and
// touches the VDC, the external RAM and port 1, so the BIOS meets a busy console.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "core/machine.h"
#include "fuzz/fuzz_files.h"
#include "tools/headless_options.h"
#include "tools/headless_run.h"

namespace {

// 2 KiB cartridge: at 0x400 (where the BIOS enters a game) an endless loop that enables both
// interrupts, starts the timer, selects the VDC and writes its control register, then the
// external RAM, and jumps back. The rest of the image is zero (NOP).
std::vector<uint8_t> test_cartridge() {
    std::vector<uint8_t> image(2048, 0);
    const uint8_t loop[] = {
        0x05,        // 0x400 EN I
        0x25,        // 0x401 EN TCNTI
        0x55,        // 0x402 STRT T
        0x99, 0xB7,  // 0x403 ANL P1,#0xB7   (VDC selected)
        0xB8, 0xA0,  // 0x405 MOV R0,#0xA0
        0x23, 0x28,  // 0x407 MOV A,#0x28
        0x90,        // 0x409 MOVX @R0,A
        0x89, 0x08,  // 0x40A ORL P1,#0x08   (external RAM)
        0xB8, 0x10,  // 0x40C MOV R0,#0x10
        0x90,        // 0x40E MOVX @R0,A
        0x84, 0x00,  // 0x40F JMP 0x400     (A8-A10 in the opcode's top bits)
    };
    std::copy(std::begin(loop), std::end(loop), image.begin());
    return image;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zelvik;
    static const auto bios_path = fuzz::scratch_folder() / "bios.bin";
    static const auto rom_path = [] {
        const auto path = fuzz::scratch_folder() / "cartridge.bin";
        fuzz::write_bytes(path, test_cartridge());
        return path;
    }();
    fuzz::write_bytes(bios_path, data, size);

    machine.~Machine();
    new (&machine) Machine{};

    HeadlessOptions options;
    options.bios_path = bios_path.string();
    options.rom_path = rom_path.string();
    options.frames = 3;
    options.region = size > 0 && (data[size - 1] & 1) ? Region::kPal : Region::kAuto;
    const int status = run_headless(options);
    ZELVIK_FUZZ_EXPECT(status == (size >= 1024 ? 0 : 1));
    return 0;
}
