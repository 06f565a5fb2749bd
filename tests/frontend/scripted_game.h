// SPDX-License-Identifier: Zlib
// A real game run driven by a script. The game is a BIOS and a cartridge made here: the
// cartridge scans row 0 of the console keyboard (the digits 0-7) over and over and keeps the
// port it read in internal RAM, so a test can tell which key the program sees. The script's
// steps run inside the game's vertical-blank polls, where a test may plug SDL virtual gamepads
// in and out and press their buttons; each step waits for a condition on what the machine or
// the front-end did, never for a time. A timer keeps user events coming so that every poll
// hands the script an event to act on. When the last step is done, or a step is still not done
// after kStepFrameLimit emulated frames, the script presses Escape.
#pragma once

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/cpu.h"
#include "core/machine.h"
#include "core/sdl/game_run.h"
#include "core/sdl/sdl_host.h"
#include "frontend/app/frontend_app.h"
#include "support/asm8048.h"
#include "support/game_watchdog.h"
#include "support/temp_folder.h"

namespace zelvik::test {

// Internal RAM address where the cartridge keeps the last port-2 value it read.
inline constexpr int kScanResultAddress = 0x20;

// A BIOS that jumps to the cartridge at 0x400.
inline std::string jump_to_cartridge_bios() {
    std::string bios(1024, '\0');
    bios[0] = static_cast<char>(0x84);  // JMP 0x400
    return bios;
}

// A 2 KiB cartridge that scans keyboard row 0 forever; `tag` makes its CRC its own.
inline std::string keyboard_scan_cartridge(char tag) {
    const std::vector<uint8_t> image = assemble_or_fail(R"(
        .org 0x400
    scan:
        anl p1,#0xFB      ; keyboard scan on
        mov a,#0xF0       ; row 0
        outl p2,a
        in a,p2
        mov r0,#0x20
        mov @r0,a
        jmp scan
    )");
    std::string rom(image.begin() + 0x400, image.begin() + 0xC00);
    rom.back() = tag;
    return rom;
}

// The digit key of row 0 the program saw last (0-7), or -1 for none.
inline int scanned_digit() {
    const uint8_t p2 = machine.internal_ram[kScanResultAddress];
    if (p2 & 0x10) return -1;
    return 7 - (p2 >> 5);
}

// Emulated frames as the cycle counter tells them: the count moves only while frames run.
inline uint64_t frames_run() {
    const int frame = machine.frame_end_clock > 0 ? machine.frame_end_clock : 7259;
    return executed_cycles() / static_cast<uint64_t>(frame);
}

// An SDL virtual joystick that SDL opens as a gamepad.
inline SDL_JoystickID attach_virtual_pad(const char* name) {
    SDL_VirtualJoystickDesc desc;
    SDL_INIT_INTERFACE(&desc);
    desc.type = SDL_JOYSTICK_TYPE_GAMEPAD;
    desc.naxes = SDL_GAMEPAD_AXIS_COUNT;
    desc.nbuttons = SDL_GAMEPAD_BUTTON_COUNT;
    desc.name = name;
    const SDL_JoystickID id = SDL_AttachVirtualJoystick(&desc);
    EXPECT_NE(id, 0u) << SDL_GetError();
    return id;
}

// Presses or releases a button of the virtual pad `id`; the event follows at the next poll.
inline void set_pad_button(SDL_JoystickID id, SDL_GamepadButton button, bool down) {
    SDL_Joystick* stick = SDL_GetJoystickFromID(id);
    if (!stick) stick = SDL_OpenJoystick(id);  // stays open until the device goes
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    ASSERT_TRUE(SDL_SetJoystickVirtualButton(stick, button, down)) << SDL_GetError();
}

// A step returns true when it is done; it is asked again at every event until it is.
using GameStep = std::function<bool()>;
// Emulated frames a step may wait before the script gives up (a fault, not a slow machine).
inline constexpr uint64_t kStepFrameLimit = 1000;

class GameScript {
  public:
    // The folder gets BIOS/test.bin; each ROM of `roms` goes to ROMS under its name.
    GameScript(FrontendApp& app, const std::filesystem::path& folder) : app(app) {
        EXPECT_TRUE(write_file(folder / "BIOS" / "test.bin", jump_to_cartridge_bios()));
        set_game_run_shell(&shell);
    }
    ~GameScript() {
        set_game_run_shell(nullptr);
        set_controller_handler(
            [this](const SDL_Event& event) { app.controller_ports.controller_event(event); });
    }

    // Plays the app's selected game with its real game run until the steps are done; the
    // names of the steps not reached are returned (empty when all ran).
    std::vector<std::string> play(std::vector<std::pair<std::string, GameStep>> script) {
        steps = std::move(script);
        next = 0;
        escaped = false;
        step_started = frames_run();
        set_controller_handler([this](const SDL_Event& event) {
            app.controller_ports.controller_event(event);
            if (event.type == SDL_EVENT_USER) step();
        });
        const SDL_TimerID timer = SDL_AddTimer(2, push_tick, nullptr);
        EXPECT_NE(timer, 0u) << SDL_GetError();
        {
            test::GameWatchdog watchdog(std::chrono::seconds(600));
            testing::internal::CaptureStdout();
            app.start_selected_game();
            output = testing::internal::GetCapturedStdout();
        }
        SDL_RemoveTimer(timer);
        SDL_FlushEvent(SDL_EVENT_USER);
        std::vector<std::string> missed;
        for (std::size_t i = next; i < steps.size(); ++i) missed.push_back(steps[i].first);
        return missed;
    }

    std::string output;  // what the game run printed

  private:
    struct Shell : GameRunShell {
        void show_error(const char* title, const char* text) override {
            ADD_FAILURE() << title << ": " << text;
        }
    };

    static Uint32 SDLCALL push_tick(void*, SDL_TimerID, Uint32 interval) {
        SDL_Event tick{};
        tick.type = SDL_EVENT_USER;
        SDL_PushEvent(&tick);
        return interval;
    }

    void step() {
        if (next < steps.size() && steps[next].second()) {
            ++next;
            step_started = frames_run();
        }
        const bool stuck = frames_run() > step_started + kStepFrameLimit;
        if ((next == steps.size() || stuck) && !escaped) {
            escaped = true;
            SDL_Event escape{};
            escape.type = SDL_EVENT_KEY_DOWN;
            escape.key.key = SDLK_ESCAPE;
            escape.key.down = true;
            SDL_PushEvent(&escape);
        }
    }

    FrontendApp& app;
    Shell shell;
    std::vector<std::pair<std::string, GameStep>> steps;
    std::size_t next = 0;
    uint64_t step_started = 0;
    bool escaped = false;
};

}  // namespace zelvik::test
