// SPDX-License-Identifier: Zlib
// The controller ports with SDL's own virtual gamepads: key sets, slots as gamepads come and
// go, D-pad and stick together with keys, the stick threshold, and the port swap.
#include "frontend/play/controller_ports.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/machine.h"
#include "core/sdl/sdl_host.h"
#include "core/sdl/video_output.h"
#include "frontend/app_fixture.h"

namespace zelvik {
namespace {

std::vector<std::string>* log_sink = nullptr;

void SDLCALL record_log(void*, int, SDL_LogPriority, const char* message) {
    if (log_sink) log_sink->push_back(message);
}

class Ports : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMEPAD)) << SDL_GetError();
        SDL_GetLogOutputFunction(&previous_log, &previous_log_data);
        log_sink = &log;
        SDL_SetLogOutputFunction(record_log, nullptr);
        machine.joysticks[0] = {};
        machine.joysticks[1] = {};
        drain();
    }

    void TearDown() override {
        for (SDL_JoystickID id : attached) SDL_DetachVirtualJoystick(id);
        ports = ControllerPorts{};  // closes the gamepads before SDL goes
        SDL_SetLogOutputFunction(previous_log, previous_log_data);
        log_sink = nullptr;
        SDL_Quit();
    }

    // Takes every queued event and shows it to the ports, as the loops do.
    void drain() {
        SDL_PumpEvents();
        SDL_Event event;
        while (SDL_PollEvent(&event)) ports.controller_event(event);
    }

    SDL_JoystickID plug(const char* name) {
        SDL_VirtualJoystickDesc desc;
        SDL_INIT_INTERFACE(&desc);
        desc.type = SDL_JOYSTICK_TYPE_GAMEPAD;
        desc.naxes = SDL_GAMEPAD_AXIS_COUNT;
        desc.nbuttons = SDL_GAMEPAD_BUTTON_COUNT;
        desc.name = name;
        const SDL_JoystickID id = SDL_AttachVirtualJoystick(&desc);
        EXPECT_NE(id, 0u) << SDL_GetError();
        attached.push_back(id);
        drain();
        return id;
    }

    void unplug(SDL_JoystickID id) {
        SDL_DetachVirtualJoystick(id);
        std::erase(attached, id);
        drain();
    }

    // The virtual device behind slot `slot` (0 or 1), driven like a real one.
    SDL_Joystick* device(int slot) {
        SDL_Gamepad* pad = ports.slot_pads[slot].get();
        EXPECT_NE(pad, nullptr);
        return pad ? SDL_GetGamepadJoystick(pad) : nullptr;
    }

    void button(int slot, SDL_GamepadButton b, bool down) {
        SDL_SetJoystickVirtualButton(device(slot), b, down);
        drain();
    }

    void axis(int slot, SDL_GamepadAxis a, Sint16 value) {
        SDL_SetJoystickVirtualAxis(device(slot), a, value);
        drain();
    }

    void key(SDL_Keycode k, bool down, bool repeat = false) {
        SDL_Event event{};
        event.type = down ? SDL_EVENT_KEY_DOWN : SDL_EVENT_KEY_UP;
        event.key.key = k;
        event.key.down = down;
        event.key.repeat = repeat;
        ports.controller_event(event);
    }

    bool logged(const std::string& line) const {
        return std::find(log.begin(), log.end(), line) != log.end();
    }

    ControllerPorts ports;
    std::vector<std::string> log;
    std::vector<SDL_JoystickID> attached;
    SDL_LogOutputFunction previous_log = nullptr;
    void* previous_log_data = nullptr;
};

bool idle(const JoystickState& s) {
    return !s.up && !s.down && !s.left && !s.right && !s.fire;
}

// Field of a JoystickState by control: 0 up, 1 down, 2 left, 3 right, 4 fire.
uint8_t control(const JoystickState& s, int c) {
    const uint8_t values[5] = {s.up, s.down, s.left, s.right, s.fire};
    return values[c];
}

TEST_F(Ports, KeySetsDriveTheirJoystick) {
    struct KeyCase {
        SDL_Keycode key;
        int joystick;
        int control;
    };
    const KeyCase cases[] = {
        {SDLK_UP, 0, 0},    {SDLK_KP_8, 0, 0},   {SDLK_DOWN, 0, 1},  {SDLK_KP_5, 0, 1},
        {SDLK_LEFT, 0, 2},  {SDLK_KP_4, 0, 2},   {SDLK_RIGHT, 0, 3}, {SDLK_KP_6, 0, 3},
        {SDLK_RCTRL, 0, 4}, {SDLK_RSHIFT, 0, 4}, {SDLK_W, 1, 0},     {SDLK_S, 1, 1},
        {SDLK_A, 1, 2},     {SDLK_D, 1, 3},      {SDLK_SPACE, 1, 4},
    };
    for (const KeyCase& c : cases) {
        key(c.key, true);
        for (int j = 0; j < 2; ++j) {
            for (int k = 0; k < 5; ++k) {
                const bool expected = j == c.joystick && k == c.control;
                EXPECT_EQ(control(machine.joysticks[j], k), expected ? 1 : 0)
                    << SDL_GetKeyName(c.key) << " joystick " << j << " control " << k;
            }
        }
        key(c.key, true, true);  // a repeat keeps it held
        EXPECT_EQ(control(machine.joysticks[c.joystick], c.control), 1) << SDL_GetKeyName(c.key);
        key(c.key, false);
        EXPECT_EQ(control(machine.joysticks[c.joystick], c.control), 0) << SDL_GetKeyName(c.key);
    }
    // Keys outside the sets change nothing.
    key(SDLK_LCTRL, true);
    key(SDLK_KP_2, true);
    key(SDLK_Q, true);
    EXPECT_TRUE(idle(machine.joysticks[0]));
    EXPECT_TRUE(idle(machine.joysticks[1]));
}

TEST_F(Ports, SlotsFollowGamepadsComingAndGoing) {
    const SDL_JoystickID first = plug("First Pad");
    const SDL_JoystickID second = plug("Second Pad");
    EXPECT_EQ(ports.slot_ids[0], first);
    EXPECT_EQ(ports.slot_ids[1], second);
    EXPECT_TRUE(logged("Gamepad 1 connected: First Pad"));
    EXPECT_TRUE(logged("Gamepad 2 connected: Second Pad"));

    // A third gamepad finds both slots taken and is not opened.
    const SDL_JoystickID third = plug("Third Pad");
    EXPECT_NE(ports.slot_ids[0], third);
    EXPECT_NE(ports.slot_ids[1], third);
    EXPECT_FALSE(logged("Gamepad 1 connected: Third Pad"));

    button(0, SDL_GAMEPAD_BUTTON_DPAD_UP, true);
    button(0, SDL_GAMEPAD_BUTTON_SOUTH, true);
    axis(0, SDL_GAMEPAD_AXIS_LEFTX, -20000);
    button(1, SDL_GAMEPAD_BUTTON_DPAD_DOWN, true);
    EXPECT_EQ(machine.joysticks[0].up, 1);
    EXPECT_EQ(machine.joysticks[0].fire, 1);
    EXPECT_EQ(machine.joysticks[0].left, 1);
    EXPECT_EQ(machine.joysticks[1].down, 1);

    // Unplugging slot 1 forgets what its gamepad held and leaves slot 2 in place.
    unplug(first);
    EXPECT_TRUE(logged("Gamepad 1 disconnected"));
    EXPECT_EQ(ports.slot_ids[0], 0u);
    EXPECT_EQ(ports.slot_pads[0], nullptr);
    EXPECT_EQ(ports.slot_ids[1], second);
    EXPECT_TRUE(idle(machine.joysticks[0]));
    EXPECT_EQ(machine.joysticks[1].down, 1);

    // The third gamepad was not remembered; the next one added takes slot 1.
    EXPECT_EQ(ports.slot_ids[0], 0u);
    const SDL_JoystickID fourth = plug("Fourth Pad");
    EXPECT_EQ(ports.slot_ids[0], fourth);
    EXPECT_TRUE(logged("Gamepad 1 connected: Fourth Pad"));
    EXPECT_EQ(ports.slot_ids[1], second);

    // A second report of a gamepad already in a slot changes nothing.
    SDL_Event again{};
    again.type = SDL_EVENT_GAMEPAD_ADDED;
    again.gdevice.which = second;
    ports.controller_event(again);
    EXPECT_EQ(ports.slot_ids[0], fourth);
    EXPECT_EQ(ports.slot_ids[1], second);
}

TEST_F(Ports, AGamepadThatCannotBeOpenedLeavesItsSlotFree) {
    SDL_Event added{};
    added.type = SDL_EVENT_GAMEPAD_ADDED;
    added.gdevice.which = 4242;  // no such device
    ports.controller_event(added);
    EXPECT_EQ(ports.slot_ids[0], 0u);
    EXPECT_EQ(ports.slot_pads[0], nullptr);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().rfind("Failed to open gamepad: ", 0), 0u) << log.back();

    // Buttons of a gamepad that is in no slot change nothing.
    SDL_Event press{};
    press.type = SDL_EVENT_GAMEPAD_BUTTON_DOWN;
    press.gbutton.which = 4242;
    press.gbutton.button = SDL_GAMEPAD_BUTTON_SOUTH;
    press.gbutton.down = true;
    ports.controller_event(press);
    EXPECT_EQ(machine.joysticks[0].fire, 0);
    EXPECT_EQ(machine.joysticks[1].fire, 0);
}

TEST_F(Ports, KeyAndDpadHeldTogether) {
    plug("Pad");
    key(SDLK_RIGHT, true);
    button(0, SDL_GAMEPAD_BUTTON_DPAD_RIGHT, true);
    key(SDLK_RIGHT, false);
    EXPECT_EQ(machine.joysticks[0].right, 1) << "the D-pad still holds it";
    button(0, SDL_GAMEPAD_BUTTON_DPAD_RIGHT, false);
    EXPECT_EQ(machine.joysticks[0].right, 0);

    // The stick and the D-pad of one gamepad also add up.
    axis(0, SDL_GAMEPAD_AXIS_LEFTY, 30000);
    button(0, SDL_GAMEPAD_BUTTON_DPAD_DOWN, true);
    axis(0, SDL_GAMEPAD_AXIS_LEFTY, 0);
    EXPECT_EQ(machine.joysticks[0].down, 1);
}

TEST_F(Ports, StickThreshold) {
    plug("Pad");
    struct StickCase {
        Sint16 value;
        bool negative;  // left on X, up on Y
        bool positive;  // right on X, down on Y
    };
    const StickCase cases[] = {
        {-32768, true, false}, {-12001, true, false}, {-12000, false, false}, {0, false, false},
        {12000, false, false}, {12001, false, true},  {32767, false, true},
    };
    for (const StickCase& c : cases) {
        axis(0, SDL_GAMEPAD_AXIS_LEFTX, c.value);
        EXPECT_EQ(machine.joysticks[0].left, c.negative) << "x " << c.value;
        EXPECT_EQ(machine.joysticks[0].right, c.positive) << "x " << c.value;
        axis(0, SDL_GAMEPAD_AXIS_LEFTY, c.value);
        EXPECT_EQ(machine.joysticks[0].up, c.negative) << "y " << c.value;
        EXPECT_EQ(machine.joysticks[0].down, c.positive) << "y " << c.value;
        axis(0, SDL_GAMEPAD_AXIS_LEFTX, 0);
        axis(0, SDL_GAMEPAD_AXIS_LEFTY, 0);
    }
    // The right stick and the triggers are not joysticks.
    axis(0, SDL_GAMEPAD_AXIS_RIGHTX, -32768);
    axis(0, SDL_GAMEPAD_AXIS_RIGHTY, 32767);
    axis(0, SDL_GAMEPAD_AXIS_LEFT_TRIGGER, 32767);
    EXPECT_TRUE(idle(machine.joysticks[0]));
}

TEST_F(Ports, NorthButtonSwapsThePortsAndBack) {
    plug("Pad One");
    plug("Pad Two");
    key(SDLK_W, true);
    key(SDLK_UP, true);
    button(0, SDL_GAMEPAD_BUTTON_DPAD_LEFT, true);

    const Uint64 before = SDL_GetTicks();
    button(1, SDL_GAMEPAD_BUTTON_NORTH, true);
    EXPECT_TRUE(ports.ports_swapped);
    EXPECT_TRUE(logged("CONTROLLER PORTS SWAPPED"));
    EXPECT_STREQ(core_video().overlay_text, "CONTROLLER PORTS SWAPPED");
    EXPECT_GE(core_video().overlay_until, before + 1800);
    EXPECT_LE(core_video().overlay_until, SDL_GetTicks() + 1800);
    // Slot 1 now drives joystick 1, beside W/A/S/D; the arrow keys stay with joystick 0.
    EXPECT_EQ(machine.joysticks[1].left, 1);
    EXPECT_EQ(machine.joysticks[1].up, 1);
    EXPECT_EQ(machine.joysticks[0].left, 0);
    EXPECT_EQ(machine.joysticks[0].up, 1);

    button(1, SDL_GAMEPAD_BUTTON_NORTH, false);  // a release does not swap
    EXPECT_TRUE(ports.ports_swapped);

    button(0, SDL_GAMEPAD_BUTTON_NORTH, true);  // either gamepad swaps
    EXPECT_FALSE(ports.ports_swapped);
    EXPECT_TRUE(logged("CONTROLLER PORTS NORMAL"));
    EXPECT_STREQ(core_video().overlay_text, "CONTROLLER PORTS NORMAL");
    EXPECT_EQ(machine.joysticks[0].left, 1);
    EXPECT_EQ(machine.joysticks[1].left, 0);
    EXPECT_EQ(machine.joysticks[1].up, 1);
}

class PortsInApp : public test::AppFixture {};

SDL_Event key_event(SDL_Keycode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_EVENT_KEY_DOWN : SDL_EVENT_KEY_UP;
    event.key.key = key;
    event.key.down = down;
    return event;
}

TEST_F(PortsInApp, TheFrontEndLoopAndTheGamePollBothFeedThePorts) {
    start_windowed();
    machine.joysticks[0] = {};
    machine.joysticks[1] = {};

    SDL_Event up = key_event(SDLK_UP, true);
    ASSERT_TRUE(SDL_PushEvent(&up));
    app->run_loop_pass();
    EXPECT_TRUE(app->controller_ports.arrow_keys[0]);
    EXPECT_EQ(machine.joysticks[0].up, 1);

    // During a game the core's vertical-blank poll takes the events and hands them on.
    SDL_Event events[] = {key_event(SDLK_UP, false), key_event(SDLK_W, true)};
    ASSERT_EQ(SDL_PeepEvents(events, 2, SDL_ADDEVENT, 0, 0), 2);
    SdlHost().poll_events();
    EXPECT_EQ(machine.joysticks[0].up, 0);
    EXPECT_EQ(machine.joysticks[1].up, 1);
}

TEST_F(PortsInApp, ARemappedJoystickKeyDrivesTheJoystickAndTheOldKeyNoLonger) {
    Settings settings = windowed_settings();
    ASSERT_TRUE(settings.keys.assign(KeyAction::kJoystick2Fire, SDLK_TAB));
    ASSERT_TRUE(settings.keys.assign(KeyAction::kJoystick1Left, SDLK_J));
    ASSERT_TRUE(save_settings((folder / "zelvik.cfg").string(), settings).ok);
    ASSERT_TRUE(app->startup());
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_EVENT_FIRST, SDL_EVENT_LAST);
    machine.joysticks[0] = {};
    machine.joysticks[1] = {};

    // In the front-end loop and in the game's poll alike.
    SDL_Event tab = key_event(SDLK_TAB, true);
    ASSERT_TRUE(SDL_PushEvent(&tab));
    app->run_loop_pass();
    EXPECT_EQ(machine.joysticks[1].fire, 1);
    SDL_Event events[] = {key_event(SDLK_TAB, false), key_event(SDLK_SPACE, true),
                          key_event(SDLK_J, true), key_event(SDLK_LEFT, true)};
    ASSERT_EQ(SDL_PeepEvents(events, 2, SDL_ADDEVENT, 0, 0), 2);
    SdlHost().poll_events();
    EXPECT_EQ(machine.joysticks[1].fire, 0) << "Space no longer fires";
    ASSERT_EQ(SDL_PeepEvents(events + 2, 1, SDL_ADDEVENT, 0, 0), 1);
    SdlHost().poll_events();
    EXPECT_EQ(machine.joysticks[0].left, 1);
    SDL_Event up = key_event(SDLK_J, false);
    ASSERT_TRUE(SDL_PushEvent(&up));
    ASSERT_EQ(SDL_PeepEvents(events + 3, 1, SDL_ADDEVENT, 0, 0), 1);
    SdlHost().poll_events();
    EXPECT_EQ(machine.joysticks[0].left, 0) << "the left arrow no longer moves joystick 1";
    EXPECT_EQ(key_names(app->settings.keys.keys(KeyAction::kJoystick1Left)), "J, Keypad 4");
}

TEST_F(PortsInApp, TabGivenToAJoystickNoLongerFastForwards) {
    Settings settings = windowed_settings();
    ASSERT_TRUE(settings.keys.assign(KeyAction::kJoystick2Fire, SDLK_TAB));
    // The fast-forward key took the joystick's old key in the swap.
    const SDL_Keycode fast_forward_key = settings.keys.keys(KeyAction::kFastForward)[0];
    ASSERT_EQ(fast_forward_key, SDLK_SPACE);
    ASSERT_TRUE(save_settings((folder / "zelvik.cfg").string(), settings).ok);
    ASSERT_TRUE(app->startup());
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_EVENT_FIRST, SDL_EVENT_LAST);
    release_fast_forward_controls();
    machine.joysticks[1] = {};

    SDL_Event tab = key_event(SDLK_TAB, true);
    ASSERT_TRUE(SDL_PushEvent(&tab));
    SdlHost().poll_events();
    EXPECT_EQ(machine.joysticks[1].fire, 1);
    EXPECT_FALSE(fast_forward_held()) << "Tab fires only";

    SDL_Event held = key_event(fast_forward_key, true);
    ASSERT_TRUE(SDL_PushEvent(&held));
    SdlHost().poll_events();
    EXPECT_TRUE(fast_forward_held());
    SDL_Event released = key_event(fast_forward_key, false);
    ASSERT_TRUE(SDL_PushEvent(&released));
    SdlHost().poll_events();
    EXPECT_FALSE(fast_forward_held());
    release_fast_forward_controls();
}

TEST_F(PortsInApp, ARemappedResetKeyResetsAndF5NoLonger) {
    Settings settings = windowed_settings();
    ASSERT_TRUE(settings.keys.assign(KeyAction::kReset, SDLK_F9));
    ASSERT_TRUE(save_settings((folder / "zelvik.cfg").string(), settings).ok);
    ASSERT_TRUE(app->startup());
    SDL_FlushEvents(SDL_EVENT_FIRST, SDL_EVENT_LAST);
    for (SDL_Keycode key : {SDLK_F5, SDLK_F9}) {
        machine.reset_requested = 0;
        SDL_Event press = key_event(key, true);
        ASSERT_TRUE(SDL_PushEvent(&press));
        SdlHost().poll_events();
        EXPECT_EQ(machine.reset_requested, key == SDLK_F9 ? 1 : 0) << SDL_GetKeyName(key);
    }
    machine.reset_requested = 0;
}

}  // namespace
}  // namespace zelvik
