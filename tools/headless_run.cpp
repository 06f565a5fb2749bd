// SPDX-License-Identifier: Zlib
// The headless run and its report.
#include "tools/headless_run.h"

#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <vector>

#include "core/cartridge.h"
#include "core/cpu.h"
#include "core/machine.h"
#include "core/null_host.h"
#include "core/save_state.h"
#include "core/utf8_file.h"
#include "library/atomic_write.h"
#include "tools/capture_files.h"

namespace zelvik {
namespace {

// Takes every frame of sound as if the audio queue were empty, keeping a running CRC and,
// only when a WAVE file is wanted, the samples themselves.
class HeadlessHost : public NullHost {
  public:
    explicit HeadlessHost(bool keep) : keep_samples(keep) { record_audio = false; }

    void append_audio(const uint8_t* samples, std::size_t count) override {
        NullHost::append_audio(samples, count);
        crc = crc32(crc, samples, static_cast<uInt>(count));
        if (keep_samples) kept.insert(kept.end(), samples, samples + count);
    }

    bool keep_samples;
    uLong crc = crc32(0L, Z_NULL, 0);
    std::vector<uint8_t> kept;
};

void print_hex(const char* key, const uint8_t* bytes, int count) {
    std::printf("%s=", key);
    for (int i = 0; i < count; ++i) std::printf("%02X", bytes[i]);
    std::printf("\n");
}

void print_state() {
    const Machine& m = machine;
    std::printf("pc=%04X\n", m.pc);
    std::printf("acc=%02X\n", m.acc);
    std::printf("psw=%02X\n", compose_psw(m));
    std::printf("sp=%02X\n", m.sp);
    std::printf("p1=%02X\n", m.p1);
    std::printf("p2=%02X\n", m.p2);
    std::printf("timer=%02X\n", m.timer);
    std::printf("f1=%d\n", m.f1 ? 1 : 0);
    std::printf("rom_bank=%d\n", m.rom_bank);
    std::printf("in_interrupt=%d\n", m.in_interrupt);
    print_hex("internal_ram", m.internal_ram, sizeof m.internal_ram);
    print_hex("ext_ram", m.ext_ram, sizeof m.ext_ram);
    print_hex("vdc_regs", m.vdc_regs, sizeof m.vdc_regs);
    print_hex("collision_latches", m.collision_latches, sizeof m.collision_latches);
}

void hold(HeadlessHost& host, const HeldInput& input) {
    if (input.key_code > 0) host.keys[static_cast<size_t>(input.key_code)] = true;
    if (input.joystick >= 0) {
        JoystickState& j = machine.joysticks[input.joystick];
        uint8_t* controls[] = {&j.up, &j.down, &j.left, &j.right, &j.fire};
        *controls[input.control] = 1;
    }
}

// Releases everything and holds the next pick of a fixed xorshift sequence, so that long runs
// meet many input combinations and still give the same result every time.
void hold_next_pick(HeadlessHost& host, uint32_t& seed) {
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    host.keys.fill(false);
    const int key = static_cast<int>(seed % 48);  // 1..46 a key, others none
    if (key >= 1 && key <= 46) hold(host, {key, -1, -1});
    for (int joystick = 0; joystick < 2; ++joystick) {
        JoystickState& j = machine.joysticks[joystick];
        const uint32_t bits = seed >> (8 + 5 * joystick);
        j.up = bits & 1;
        j.down = (bits >> 1) & 1;
        j.left = (bits >> 2) & 1;
        j.right = (bits >> 3) & 1;
        j.fire = (bits >> 4) & 1;
    }
}

// Restores the state file at `path`; false (with one line on standard error) when it cannot be
// read or is refused, and the machine is then as it was.
bool restore_state_file(const std::string& path) {
    std::vector<uint8_t> bytes;
    bool read = false;
    if (std::FILE* f = open_utf8_file(path.c_str(), "rb")) {
        // A file larger than any state is read only far enough to be refused.
        uint8_t buffer[65536];
        size_t n;
        while (bytes.size() < kMaxStateFileBytes &&
               (n = std::fread(buffer, 1,
                               std::min(sizeof buffer, kMaxStateFileBytes - bytes.size()), f)) >
                   0) {
            bytes.insert(bytes.end(), buffer, buffer + n);
        }
        read = !std::ferror(f);
        std::fclose(f);
    }
    if (!read) {
        std::fprintf(stderr, "zelvik-headless: cannot read the state %s\n", path.c_str());
        return false;
    }
    const LoadStateResult result = load_state(bytes);
    if (result != LoadStateResult::kLoaded) {
        std::fprintf(stderr, "zelvik-headless: cannot load the state %s: it %s\n", path.c_str(),
                     load_state_refusal(result));
        return false;
    }
    return true;
}

}  // namespace

int run_headless(const HeadlessOptions& options) {
    Machine& m = machine;
    prepare_run(false);

    uint8_t bios[kBiosSize];
    if (!read_bios(options.bios_path.c_str(), bios)) {
        std::fprintf(stderr, "zelvik-headless: cannot load the BIOS %s (1024 bytes needed)\n",
                     options.bios_path.c_str());
        return 1;
    }
    install_bios(bios);
    if (!load_cartridge(options.rom_path.c_str())) {
        std::fprintf(stderr, "zelvik-headless: cannot load the cartridge %s\n",
                     options.rom_path.c_str());
        return 1;
    }
    m.quit_requested = 0;
    if (options.region == Region::kPal) {
        std::printf("Zelvik: Region setting: PAL\n");
    } else if (options.region == Region::kNtsc) {
        std::printf("Zelvik: Region setting: NTSC\n");
    } else {
        std::printf("Zelvik: Region setting: AUTO\n");
    }
    m.region = options.region;

    HeadlessHost host_impl(!options.audio_out.empty());
    if (host_impl.keep_samples && options.frames > 0) {
        host_impl.kept.reserve(static_cast<size_t>(options.frames) * kMaxSoundBytesPerFrame);
    }
    set_host(&host_impl);

    reset_cpu();
    reset_machine();
    m.limit_speed = 0;
    m.sound_irq_flag = 0;
    if (!options.load_state.empty() && !restore_state_file(options.load_state)) {
        set_host(nullptr);
        return 1;
    }
    for (const HeldInput& input : options.held) hold(host_impl, input);
    std::fflush(stdout);

    const uint64_t cycles_before = executed_cycles();
    const auto start = std::chrono::steady_clock::now();
    uint32_t seed = 0x2545F491u;
    for (long frame = 0; frame < options.frames; ++frame) {
        if (options.change_inputs > 0 && frame % options.change_inputs == 0) {
            hold_next_pick(host_impl, seed);
        }
        run_frame();
    }
    const auto stop = std::chrono::steady_clock::now();
    set_host(nullptr);

    const double seconds = std::chrono::duration<double>(stop - start).count();
    const double fps = seconds > 0 ? static_cast<double>(options.frames) / seconds : 0.0;
    const uLong frame_crc = crc32(crc32(0L, Z_NULL, 0), m.frame_buffer, kFrameBytes);

    std::printf("frames=%ld\n", options.frames);
    std::printf("cycles=%llu\n",
                static_cast<unsigned long long>(executed_cycles() - cycles_before));
    std::printf("rom_crc=%08X\n", static_cast<unsigned>(m.rom_crc));
    std::printf("frame_crc=%08X\n", static_cast<unsigned>(frame_crc));
    std::printf("audio_crc=%08X\n", static_cast<unsigned>(host_impl.crc));
    std::printf("seconds=%.6f\n", seconds);
    std::printf("frames_per_second=%.1f\n", fps);
    if (options.state) print_state();
    std::fflush(stdout);

    if (!options.save_state.empty()) {
        const std::vector<uint8_t> state = save_state();
        const FileWriteResult written = write_file_atomically(
            options.save_state,
            std::string_view(reinterpret_cast<const char*>(state.data()), state.size()));
        if (!written.ok) {
            std::fprintf(stderr, "zelvik-headless: cannot write the state %s: %s\n",
                         options.save_state.c_str(), written.error.c_str());
            return 1;
        }
    }
    if (!options.frame_out.empty() && !write_frame_ppm(options.frame_out, m.frame_buffer)) {
        std::fprintf(stderr, "zelvik-headless: cannot write %s\n", options.frame_out.c_str());
        return 1;
    }
    if (!options.audio_out.empty() && !write_wav(options.audio_out, host_impl.kept)) {
        std::fprintf(stderr, "zelvik-headless: cannot write %s\n", options.audio_out.c_str());
        return 1;
    }
    return 0;
}

}  // namespace zelvik
