// SPDX-License-Identifier: Zlib
// Cartridge images with any BIOS: the image is written to a file and loaded as the game run
// loads it, then the machine is reset and runs a few frames of whatever the image and the BIOS
// hold, with keys and joysticks held, is reset again and runs once more.
//
// Input: layout byte, options byte, quirk byte, 1024 BIOS bytes (zeros past the end of the
// input), then the image. The layout byte picks the file size: 0 writes the image bytes exactly as
// given (every size the loader must turn away), any other value repeats them to one of the sizes
// the loader takes, so that short inputs reach every bank layout. A non-zero quirk byte runs the
// image under one of the per-game rows that change timing, line rules or drawing, as if its CRC
// were that game's.
#include <cstdint>
#include <cstring>
#include <iterator>
#include <new>
#include <vector>

#include "core/cartridge.h"
#include "core/cpu.h"
#include "core/machine.h"
#include "core/null_host.h"
#include "fuzz/fuzz_files.h"
#include "fuzz/fuzz_input.h"

namespace {

using namespace zelvik;

// CRCs of per-game rows with the unusual rules: long frames, late frame end, held
// interrupts, line offsets and snapping, sound line clock, sprite shift, reversed banks.
constexpr uint32_t kQuirkCrcs[] = {0x81C20196, 0x2DCB77F0, 0xA7344D1F, 0x3BFEF56B, 0xA57E1724,
                                   0x0C2E4811, 0x1C750349, 0xD38153F6, 0xA57D84F3, 0xD0BC4EE6,
                                   0x26517E77, 0x551E38A2, 0x5216771A, 0x0D2D721D};

constexpr size_t kShapedSizes[] = {2048,  3072,  4096,  5120,  6144,  8192, 10240,
                                   12288, 16384, 18432, 24576, 32768, 65536};

std::vector<uint8_t> shape_image(const std::vector<uint8_t>& bytes, uint8_t layout) {
    if (layout == 0) return bytes;
    const size_t size = kShapedSizes[(layout - 1) % std::size(kShapedSizes)];
    std::vector<uint8_t> image(size, 0);
    if (!bytes.empty()) {
        for (size_t i = 0; i < size; ++i) image[i] = bytes[i % bytes.size()];
    }
    return image;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzInput in(data, size);
    const uint8_t layout = in.byte();
    const uint8_t options = in.byte();
    const uint8_t quirk = in.byte();
    const std::vector<uint8_t> bios = in.block(kBiosSize);
    const std::vector<uint8_t> image = shape_image(in.rest(), layout);

    static const auto path = fuzz::scratch_folder() / "cartridge.bin";
    fuzz::write_bytes(path, image);

    // A fresh machine for every case, so that a finding replays on its own.
    machine.~Machine();
    new (&machine) Machine{};
    static NullHost null_host;
    null_host.record_audio = false;
    null_host.keys = {};
    set_host(&null_host);

    // As the game run prepares, loads and starts a game.
    machine.sound_enabled = 1;
    machine.speed_percent = 100;
    install_bios(bios.data());
    if (!load_cartridge(path.c_str())) {
        set_host(nullptr);
        return 0;
    }
    if (quirk != 0) machine.rom_crc = kQuirkCrcs[(quirk - 1) % std::size(kQuirkCrcs)];
    machine.region = (options & 3) == 1   ? Region::kPal
                     : (options & 3) == 2 ? Region::kNtsc
                                          : Region::kAuto;
    reset_cpu();
    reset_machine();
    machine.limit_speed = 0;

    // Held inputs: one console key and one control of each joystick.
    null_host.keys[1 + (options >> 2) % 46] = (options & 0x80) != 0;
    machine.joysticks[0].fire = (options >> 4) & 1;
    machine.joysticks[1].up = (options >> 5) & 1;
    machine.joysticks[1].left = (options >> 6) & 1;

    const int frames = 2 + ((options >> 2) & 3);
    for (int frame = 0; frame < frames; ++frame) run_frame();
    reset_cpu();
    reset_machine();
    machine.limit_speed = 0;
    run_frame();

    set_host(nullptr);
    return 0;
}
