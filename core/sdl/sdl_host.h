// SPDX-License-Identifier: Zlib
// The host of a game run on SDL: the vertical-blank event poll (quit, Escape, F5 and the
// gamepad's reset and return buttons, with every event also shown to the controller handler of
// the front-end), fast-forward while Tab or a gamepad's right trigger is held, rewind's key and
// the left trigger followed for the game run, the console
// keys (the keyboard state together with the presses of the on-screen keyboard and of mapped
// gamepad buttons), the audio stream, the presentation of a frame, ticks and delays.
#pragma once

#include <SDL3/SDL.h>

#include <functional>

#include "core/host.h"
#include "core/sdl/game_session.h"

namespace zelvik {

// Sees every SDL event that the game run takes at its vertical blanks; the front-end installs
// its controller ports here, so the joysticks follow the keys and gamepads during a game.
using ControllerHandler = std::function<void(const SDL_Event&)>;

// Installs `handler` (an empty one removes it).
void set_controller_handler(ControllerHandler handler);

// The gamepad's way back to the library: its log line and the request to end the game.
void request_return_to_library();

// The host keys of the game run's own hotkeys; 0 marks an unused place. The front-end sets
// them from its key bindings; Escape always leaves the game.
struct GameRunKeys {
    SDL_Keycode reset[2] = {SDLK_F5, 0};
    // Held for fast-forward, beside the gamepad's right trigger.
    SDL_Keycode fast_forward[2] = {SDLK_TAB, 0};
    // Held to run the game backwards, beside the gamepad's left trigger.
    SDL_Keycode rewind[2] = {SDLK_BACKSPACE, 0};
};
void set_game_run_keys(const GameRunKeys& keys);

// Whether the host key behind console key code `code` is held now, from SDL's keyboard state.
// A code without a host key, or a key without a scancode, reads as released.
bool host_key_pressed(int code);

// The scancode of the host key behind console key code `code`, as SDL's current key map
// gives it; SDL_SCANCODE_UNKNOWN for codes without a host key.
SDL_Scancode console_key_scancode(int code);

// One event of the vertical-blank poll: window close and Escape ask to quit, the reset key (F5
// unless remapped) and the gamepad's east button ask for a reset, the gamepad's back button
// asks to quit (both gamepad buttons with their log lines), Tab and the gamepads' right
// triggers are followed for fast-forward; then the controller handler sees the event, whatever
// it was.
void handle_game_event(const SDL_Event& event);

// Whether Tab or a gamepad's right trigger is held, as the events seen so far say. A trigger
// counts as held from half way and as released below a quarter.
bool fast_forward_held();

// Whether Backspace or a gamepad's left trigger is held (with the same thresholds).
bool rewind_held();

// Forgets held fast-forward and rewind controls (the start of a game run).
void release_fast_forward_controls();

// The overlay text while fast-forward is on.
inline constexpr const char* kFastForwardText = "Fast-forward";

class SdlHost : public Host {
  public:
    // Ends the frame of the console key presses, takes every pending event through the
    // session (when one is set) and, unless the session took it, handle_game_event; then pumps
    // the queue. Then fast-forward follows its controls: on, it shows its overlay; off, real
    // time returns at once (the pacing counts from now) and the audio queue is topped up again.
    void poll_events() override;

    bool has_audio_stream() override;
    int audio_queued_bytes() override;
    void append_audio(const uint8_t* samples, std::size_t count) override;

    // While fast-forward is on, only one frame per real-time period is shown: the others would
    // cost their drawing and could not be seen.
    void present_frame() override;

    // Held on the host keyboard or pressed on-screen or by a mapped gamepad button.
    bool key_pressed(int code) override;

    uint64_t ticks_ms() override { return SDL_GetTicks(); }
    int64_t ticks_tenths_ms() override { return static_cast<int64_t>(SDL_GetTicksNS() / 100000); }
    void delay_ms(uint32_t ms) override {
        if (sleeps) SDL_Delay(ms);
    }
    void sleep_ns(uint64_t ns) override {
        if (sleeps) SDL_DelayNS(ns);
    }

    GameSession* session = nullptr;  // sees the polled events first when set

    // Turned off by the game run for frames that nobody sees or hears (run-ahead, rewind):
    // without `polls` the vertical blank takes no events, without `sounds` the samples are
    // dropped, without `presents` the frame is not shown, without `sleeps` delays return at
    // once.
    bool polls = true;
    bool sounds = true;
    bool presents = true;
    bool sleeps = true;

  private:
    Uint64 last_present_ns = 0;
};

}  // namespace zelvik
