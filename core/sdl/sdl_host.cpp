// SPDX-License-Identifier: Zlib
// The game run's SDL host: events at the vertical blank, keyboard state, audio, presentation.
#include "core/sdl/sdl_host.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <utility>

#include "core/console_key_presses.h"
#include "core/controls.h"
#include "core/machine.h"
#include "core/sdl/audio_output.h"
#include "core/sdl/video_output.h"
#include "core/timing.h"

namespace zelvik {
namespace {

// The console's host keys are plain characters, and SDL's key codes for them are their ASCII
// values, which is what the core's key table hands out.
static_assert(SDLK_A == 'a' && SDLK_Z == 'z' && SDLK_0 == '0' && SDLK_9 == '9');
static_assert(SDLK_SPACE == ' ' && SDLK_RETURN == '\r' && SDLK_PERIOD == '.' && SDLK_SLASH == '/');

ControllerHandler& controller_handler() {
    static ControllerHandler handler;
    return handler;
}

GameRunKeys& game_run_keys() {
    static GameRunKeys keys;
    return keys;
}

bool is_reset_key(SDL_Keycode key) {
    const GameRunKeys& keys = game_run_keys();
    return key != 0 && (key == keys.reset[0] || key == keys.reset[1]);
}

// Trigger thresholds of fast-forward and rewind: held from half way, released below a quarter.
constexpr Sint16 kTriggerPressed = 16384;
constexpr Sint16 kTriggerReleased = 8192;

// A control held for as long as it acts, as the events tell it: its key (one of two, 0 unused),
// and the gamepads whose trigger `axis` is held (a few at most; more are not followed).
struct HeldControl {
    SDL_GamepadAxis axis;
    bool key = false;
    std::array<SDL_JoystickID, 8> triggers{};
    int trigger_count = 0;

    explicit HeldControl(SDL_GamepadAxis trigger) : axis(trigger) {}

    bool held() const { return key || trigger_count > 0; }

    void set_trigger(SDL_JoystickID pad, bool on) {
        SDL_JoystickID* end = triggers.data() + trigger_count;
        SDL_JoystickID* found = std::find(triggers.data(), end, pad);
        if (on && found == end && trigger_count < static_cast<int>(triggers.size())) {
            triggers[static_cast<std::size_t>(trigger_count++)] = pad;
        } else if (!on && found != end) {
            *found = triggers[static_cast<std::size_t>(--trigger_count)];
        }
    }

    void see(const SDL_Event& event, const SDL_Keycode (&keys)[2]) {
        switch (event.type) {
            case SDL_EVENT_KEY_DOWN:
            case SDL_EVENT_KEY_UP:
                if (event.key.key != 0 && (event.key.key == keys[0] || event.key.key == keys[1])) {
                    key = event.type == SDL_EVENT_KEY_DOWN;
                }
                break;
            case SDL_EVENT_GAMEPAD_AXIS_MOTION:
                if (event.gaxis.axis != axis) break;
                if (event.gaxis.value >= kTriggerPressed) set_trigger(event.gaxis.which, true);
                if (event.gaxis.value < kTriggerReleased) set_trigger(event.gaxis.which, false);
                break;
            case SDL_EVENT_GAMEPAD_REMOVED:
                set_trigger(event.gdevice.which, false);
                break;
            case SDL_EVENT_WINDOW_FOCUS_LOST:
                key = false;
                break;
            default:
                break;
        }
    }
};

HeldControl& fast_forward_controls() {
    static HeldControl controls(SDL_GAMEPAD_AXIS_RIGHT_TRIGGER);
    return controls;
}

HeldControl& rewind_controls() {
    static HeldControl controls(SDL_GAMEPAD_AXIS_LEFT_TRIGGER);
    return controls;
}

}  // namespace

void request_return_to_library() {
    std::printf("GAMEPAD BACK: RETURN TO BROWSER\n");
    machine.quit_requested = 1;
}

void set_game_run_keys(const GameRunKeys& keys) {
    game_run_keys() = keys;
}

void set_controller_handler(ControllerHandler handler) {
    controller_handler() = std::move(handler);
}

SDL_Scancode console_key_scancode(int code) {
    const SDL_Keycode key = console_host_key(code);
    if (key == 0) return SDL_SCANCODE_UNKNOWN;
    return SDL_GetScancodeFromKey(key, nullptr);
}

bool host_key_pressed(int code) {
    const SDL_Scancode scancode = console_key_scancode(code);
    if (scancode == SDL_SCANCODE_UNKNOWN) return false;
    int count = 0;
    const bool* state = SDL_GetKeyboardState(&count);
    return state && scancode < count && state[scancode];
}

void handle_game_event(const SDL_Event& event) {
    switch (event.type) {
        case SDL_EVENT_QUIT:
            machine.quit_requested = 1;
            break;
        case SDL_EVENT_KEY_DOWN:
            if (event.key.key == SDLK_ESCAPE) machine.quit_requested = 1;
            if (is_reset_key(event.key.key)) machine.reset_requested = 1;
            break;
        case SDL_EVENT_GAMEPAD_BUTTON_DOWN:
            if (event.gbutton.button == SDL_GAMEPAD_BUTTON_EAST) {
                std::printf("GAMEPAD B: RESET\n");
                machine.reset_requested = 1;
            } else if (event.gbutton.button == SDL_GAMEPAD_BUTTON_BACK) {
                request_return_to_library();
            }
            break;
        default:
            break;
    }
    fast_forward_controls().see(event, game_run_keys().fast_forward);
    rewind_controls().see(event, game_run_keys().rewind);
    const ControllerHandler& handler = controller_handler();
    if (handler) handler(event);
}

bool fast_forward_held() {
    return fast_forward_controls().held();
}

bool rewind_held() {
    return rewind_controls().held();
}

void release_fast_forward_controls() {
    fast_forward_controls() = HeldControl(SDL_GAMEPAD_AXIS_RIGHT_TRIGGER);
    rewind_controls() = HeldControl(SDL_GAMEPAD_AXIS_LEFT_TRIGGER);
}

void SdlHost::poll_events() {
    if (!polls) return;
    console_key_presses().end_frame();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (session && session->take_event(event)) continue;
        handle_game_event(event);
    }
    SDL_PumpEvents();

    const bool held = fast_forward_held();
    CoreVideo& video = core_video();
    if (held) {
        // Shown for as long as it is held.
        if (!fast_forward()) set_fast_forward(true);
        show_overlay_message(kFastForwardText);
    } else if (fast_forward()) {
        set_fast_forward(false);
        if (std::strcmp(video.overlay_text, kFastForwardText) == 0) video.overlay_text[0] = '\0';
        prime_audio();
    }
}

bool SdlHost::key_pressed(int code) {
    return host_key_pressed(code) || console_key_presses().held(code);
}

bool SdlHost::has_audio_stream() {
    return audio_stream() != nullptr;
}

int SdlHost::audio_queued_bytes() {
    return zelvik::audio_queued_bytes();
}

void SdlHost::append_audio(const uint8_t* samples, std::size_t count) {
    if (sounds) append_audio_samples(samples, static_cast<int>(count));
}

void SdlHost::present_frame() {
    if (!presents) return;
    const Uint64 now = SDL_GetTicksNS();
    if (fast_forward() && machine.frame_rate > 0 &&
        now - last_present_ns < SDL_NS_PER_SECOND / static_cast<Uint64>(machine.frame_rate)) {
        return;
    }
    last_present_ns = now;
    zelvik::present_frame();
}

}  // namespace zelvik
