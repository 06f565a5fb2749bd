// SPDX-License-Identifier: Zlib
// The game run: BIOS and cartridge, region, resets, the frame loop and the teardown.
#include "core/sdl/game_run.h"

#include <SDL3/SDL.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/cartridge.h"
#include "core/console_key_presses.h"
#include "core/cpu.h"
#include "core/host.h"
#include "core/machine.h"
#include "core/sdl/audio_output.h"
#include "core/sdl/play_timeline.h"
#include "core/sdl/sdl_host.h"
#include "core/sdl/video_output.h"
#include "core/timing.h"

namespace zelvik {
namespace {

constexpr const char* kErrorTitle = "Zelvik Core";

GameRunShell default_shell;
GameRunShell* current_shell = &default_shell;

// Installs a host for as long as it lives and then puts the previous one back.
class HostScope {
  public:
    explicit HostScope(Host& h) : previous(&host()) { set_host(&h); }
    ~HostScope() { set_host(previous); }
    HostScope(const HostScope&) = delete;
    HostScope& operator=(const HostScope&) = delete;

  private:
    Host* previous;
};

}  // namespace

void GameRunShell::show_error(const char* title, const char* text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, text, nullptr);
}

void resume_real_time() {
    reprime_audio();
    restart_pacing();
}

void set_game_run_shell(GameRunShell* shell) {
    current_shell = shell ? shell : &default_shell;
}

bool run_game(const std::string& rom_path, Region region, const std::string& bios_path,
              bool scanlines, GameSession* session) {
    CartridgeImage cartridge;
    // A file that cannot be read is reported after the BIOS, as "Failed to load ROM.".
    read_cartridge_file(rom_path.c_str(), cartridge);
    return run_game(cartridge, region, Region::kAuto, bios_path, scanlines, session);
}

bool run_game(const CartridgeImage& cartridge, Region region, Region auto_region,
              const std::string& bios_path, bool scanlines, GameSession* session) {
    Machine& m = machine;
    prepare_run(scanlines);

    uint8_t bios[kBiosSize];
    if (!read_bios(bios_path.c_str(), bios)) {
        const std::string text = "Failed to load BIOS:\n" + bios_path;
        current_shell->show_error(kErrorTitle, text.c_str());
        return false;
    }
    install_bios(bios);
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), bios, kBiosSize);
    std::printf("Zelvik: BIOS loaded: %s  CRC=%08lX\n", bios_path.c_str(), crc);

    if (!load_cartridge_image(cartridge)) {
        current_shell->show_error(kErrorTitle, "Failed to load ROM.");
        return false;
    }

    m.quit_requested = 0;
    // A reset asked in the poll that also ended the previous game was never served.
    m.reset_requested = 0;
    if (region == Region::kPal) {
        std::printf("Zelvik: Region setting: PAL\n");
    } else if (region == Region::kNtsc) {
        std::printf("Zelvik: Region setting: NTSC\n");
    } else {
        std::printf("Zelvik: Region setting: AUTO\n");
        region = Region::kAuto;
    }
    m.region = region;
    m.auto_region = auto_region;
    if (region == Region::kAuto && auto_region == Region::kPal) {
        std::printf("Zelvik: AUTO region: PAL, as the cartridge's region tag says\n");
    } else if (region == Region::kAuto && auto_region == Region::kNtsc) {
        std::printf("Zelvik: AUTO region: NTSC, as the cartridge's region tag says\n");
    }

    reset_cpu();
    reset_machine();

    m.sound_irq_flag = 0;
    if (m.sound_enabled) open_audio();

    // Presses of an earlier run, or made in the library, must not reach this game.
    console_key_presses().clear();
    {
        SdlHost sdl_host;
        sdl_host.session = session;
        HostScope scope(sdl_host);
        PlayTimeline timeline(sdl_host);
        release_fast_forward_controls();
        set_fast_forward(false);
        if (session) session->game_started();
        // The sound starts from a filled queue and the first frame from now, at real time.
        resume_real_time();
        do {
            if (m.reset_requested) {
                m.reset_requested = 0;
                reset_cpu();
                reset_machine();
                break_timeline();
            }
            timeline.run_frame();
            if (session) session->between_frames();
        } while (!m.quit_requested);
        set_fast_forward(false);
        if (session) session->game_ended();
    }
    console_key_presses().clear();

    close_audio();
    m.sound_enabled = 0;
    // The console's textures go; the renderer stays with the front-end that lent it.
    release_core_textures();
    return true;
}

}  // namespace zelvik
