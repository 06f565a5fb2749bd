// SPDX-License-Identifier: Zlib
// Allocations counted over the frames of a cartridge run in this process.
#include "bench/emulation_bench.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "bench/allocation_counter.h"
#include "bench/quiet_stdout.h"
#include "core/cartridge.h"
#include "core/cpu.h"
#include "core/machine.h"
#include "core/null_host.h"

namespace zelvik::bench {

bool boot_bench_cartridge(const BenchOptions& options, NullHost& null_host) {
    std::ifstream in(options.bios, std::ios::binary);
    const std::vector<uint8_t> bios((std::istreambuf_iterator<char>(in)), {});
    if (bios.size() < static_cast<size_t>(kBiosSize)) {
        std::fprintf(stderr, "zelvik-bench: cannot read the BIOS %s\n", options.bios.c_str());
        return false;
    }
    Machine& m = machine;
    m.limit_speed = 0;
    m.sound_enabled = 1;
    m.speed_percent = 100;
    m.region = Region::kNtsc;
    install_bios(bios.data());
    null_host.record_audio = false;  // the samples are not kept, as the audio stream takes them
    {
        QuietStdout quiet;  // the cartridge report and the video mode lines
        if (!load_cartridge(options.rom.c_str())) {
            std::fprintf(stderr, "zelvik-bench: cannot load the cartridge %s\n",
                         options.rom.c_str());
            return false;
        }
        set_host(&null_host);
        reset_cpu();
        reset_machine();
    }
    m.limit_speed = 0;
    return true;
}

BenchResult bench_emulation_allocations(const BenchOptions& options, const std::string& command) {
    NullHost null_host;
    if (!boot_bench_cartridge(options, null_host)) return BenchResult::kFailed;
    constexpr int kFrames = 600;
    for (int i = 0; i < 10; ++i) run_frame();
    const uint64_t before = allocation_count();
    for (int i = 0; i < kFrames; ++i) run_frame();
    const uint64_t allocations = allocation_count() - before;
    set_host(nullptr);
    std::printf("%-22s %8llu in %d frames of %s (budget: none at all: %s) | %s\n",
                "emulation allocations:", static_cast<unsigned long long>(allocations), kFrames,
                options.rom.c_str(), allocations == 0 ? "met" : "MISSED", command.c_str());
    std::fflush(stdout);
    return allocations == 0 ? BenchResult::kMet : BenchResult::kMissed;
}

}  // namespace zelvik::bench
