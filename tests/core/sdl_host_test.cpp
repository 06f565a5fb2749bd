// SPDX-License-Identifier: Zlib
// The game run's SDL host: the vertical-blank event poll, the host keys behind the console
// key codes, and the console key presses of the on-screen keyboard and mapped gamepad buttons
// that the keyboard scan reads like host keys, on SDL's offscreen driver.
#include "core/sdl/sdl_host.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/console_key_presses.h"
#include "core/controls.h"
#include "core/host.h"
#include "core/machine.h"
#include "core/sdl/video_output.h"
#include "core/timing.h"

namespace zelvik {
namespace {

class GamePoll : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO)) << SDL_GetError();
        SDL_FlushEvents(SDL_EVENT_FIRST, SDL_EVENT_LAST);
        machine.quit_requested = 0;
        machine.reset_requested = 0;
        set_controller_handler([this](const SDL_Event& event) { seen.push_back(event.type); });
    }
    void TearDown() override {
        set_controller_handler(nullptr);
        machine.quit_requested = 0;
        machine.reset_requested = 0;
        SDL_Quit();
    }

    std::vector<Uint32> seen;
};

SDL_Event key_down(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_EVENT_KEY_DOWN;
    event.key.key = key;
    event.key.down = true;
    return event;
}

SDL_Event pad_button(Uint32 type, Uint8 button) {
    SDL_Event event{};
    event.type = type;
    event.gbutton.which = 7;
    event.gbutton.button = button;
    event.gbutton.down = type == SDL_EVENT_GAMEPAD_BUTTON_DOWN;
    return event;
}

SDL_Event of_type(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

TEST_F(GamePoll, EventsAskForQuitOrResetAndAllReachTheControllers) {
    struct Case {
        const char* what;
        SDL_Event event;
        int quit;
        int reset;
        const char* printed;
    };
    const Case cases[] = {
        {"window close", of_type(SDL_EVENT_QUIT), 1, 0, ""},
        {"Escape", key_down(SDLK_ESCAPE), 1, 0, ""},
        {"F5", key_down(SDLK_F5), 0, 1, ""},
        {"gamepad east", pad_button(SDL_EVENT_GAMEPAD_BUTTON_DOWN, SDL_GAMEPAD_BUTTON_EAST), 0, 1,
         "GAMEPAD B: RESET\n"},
        {"gamepad back", pad_button(SDL_EVENT_GAMEPAD_BUTTON_DOWN, SDL_GAMEPAD_BUTTON_BACK), 1, 0,
         "GAMEPAD BACK: RETURN TO BROWSER\n"},
        {"east released", pad_button(SDL_EVENT_GAMEPAD_BUTTON_UP, SDL_GAMEPAD_BUTTON_EAST), 0, 0,
         ""},
        {"gamepad south", pad_button(SDL_EVENT_GAMEPAD_BUTTON_DOWN, SDL_GAMEPAD_BUTTON_SOUTH), 0, 0,
         ""},
        {"F4", key_down(SDLK_F4), 0, 0, ""},
        {"Return", key_down(SDLK_RETURN), 0, 0, ""},
    };
    for (const Case& c : cases) {
        machine.quit_requested = 0;
        machine.reset_requested = 0;
        seen.clear();
        SDL_Event event = c.event;
        ASSERT_TRUE(SDL_PushEvent(&event)) << SDL_GetError();

        testing::internal::CaptureStdout();
        SdlHost().poll_events();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed) << c.what;

        EXPECT_EQ(machine.quit_requested, c.quit) << c.what;
        EXPECT_EQ(machine.reset_requested, c.reset) << c.what;
        EXPECT_NE(std::find(seen.begin(), seen.end(), c.event.type), seen.end())
            << c.what << " must reach the controller handler";
    }
}

TEST_F(GamePoll, OnePollTakesEveryPendingEvent) {
    SDL_Event events[] = {key_down(SDLK_F5), key_down(SDLK_UP), key_down(SDLK_F5),
                          key_down(SDLK_ESCAPE)};
    ASSERT_EQ(SDL_PeepEvents(events, 4, SDL_ADDEVENT, 0, 0), 4) << SDL_GetError();
    SdlHost().poll_events();
    EXPECT_EQ(machine.quit_requested, 1);
    EXPECT_EQ(machine.reset_requested, 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), SDL_EVENT_KEY_DOWN), 4);
    SDL_Event left;
    EXPECT_FALSE(SDL_PeepEvents(&left, 1, SDL_PEEKEVENT, SDL_EVENT_KEY_DOWN, SDL_EVENT_KEY_DOWN));
}

TEST_F(GamePoll, WithoutAHandlerThePollStillWorks) {
    set_controller_handler(nullptr);
    SDL_Event event = key_down(SDLK_ESCAPE);
    ASSERT_TRUE(SDL_PushEvent(&event));
    SdlHost().poll_events();
    EXPECT_EQ(machine.quit_requested, 1);
}

TEST_F(GamePoll, ConsoleKeysMapToHostScancodes) {
    struct Case {
        int code;
        SDL_Scancode scancode;
    };
    const Case cases[] = {
        {1, SDL_SCANCODE_A},        {26, SDL_SCANCODE_Z},       {27, SDL_SCANCODE_0},
        {28, SDL_SCANCODE_1},       {36, SDL_SCANCODE_9},       {37, SDL_SCANCODE_SPACE},
        {38, SDL_SCANCODE_RETURN},  {39, SDL_SCANCODE_PERIOD},  {40, SDL_SCANCODE_SLASH},
        {0, SDL_SCANCODE_UNKNOWN},  {41, SDL_SCANCODE_UNKNOWN}, {46, SDL_SCANCODE_UNKNOWN},
        {47, SDL_SCANCODE_UNKNOWN}, {-3, SDL_SCANCODE_UNKNOWN},
    };
    for (const Case& c : cases) EXPECT_EQ(console_key_scancode(c.code), c.scancode) << c.code;
    // Nothing is held on the offscreen driver; codes without a key read as released too.
    for (int code = -1; code <= 47; ++code) EXPECT_FALSE(host_key_pressed(code)) << code;
    EXPECT_FALSE(SdlHost().key_pressed(1));
}

// The column the keyboard scan reports for matrix row `row`, or -1 for none.
int scanned_column(int row) {
    machine.p1 = 0xFB;  // scan on: P1 bit 2 clear
    machine.p2 = static_cast<uint8_t>(0xF0 | row);
    const uint8_t p2 = read_port2();
    if (p2 & 0x10) return -1;
    return 7 - (p2 >> 5);
}

class OnScreenKeys : public GamePoll {
  protected:
    void SetUp() override {
        GamePoll::SetUp();
        console_key_presses().clear();
        set_host(&sdl_host);
    }
    void TearDown() override {
        set_host(nullptr);
        console_key_presses().clear();
        GamePoll::TearDown();
    }

    SdlHost sdl_host;
};

TEST_F(OnScreenKeys, ATapIsScannedForThreeFramesLikeAHostKey) {
    const int three = console_key_code("3");  // row 0, column 3
    EXPECT_EQ(scanned_column(0), -1);

    // Pressed and let go within one vertical blank: the next three frames still see it.
    console_key_presses().press(three, 0);
    console_key_presses().release(three, 0);
    for (int frame = 1; frame <= kMinimumPressFrames; ++frame) {
        EXPECT_EQ(scanned_column(0), 3) << "frame " << frame;
        EXPECT_TRUE(sdl_host.key_pressed(three));
        sdl_host.poll_events();
    }
    EXPECT_EQ(scanned_column(0), -1);
    EXPECT_FALSE(sdl_host.key_pressed(three));
}

TEST_F(OnScreenKeys, AHeldKeyStaysUntilEverySourceLetsGo) {
    const int period = console_key_code("period");  // row 4, column 7
    ConsoleKeyPresses& presses = console_key_presses();
    presses.press(period, 0);
    presses.press(period, 5);
    for (int frame = 0; frame < 10; ++frame) sdl_host.poll_events();
    EXPECT_EQ(scanned_column(4), 7) << "held beyond the minimum while a source holds it";

    presses.release(period, 0);
    sdl_host.poll_events();
    EXPECT_EQ(scanned_column(4), 7) << "the other source still holds it";
    presses.release_source(5);
    EXPECT_EQ(scanned_column(4), -1) << "the minimum frames have long passed";

    // Another key of the row held with it: the later column wins, as with host keys.
    presses.press(console_key_code("a"), 1);
    presses.press(console_key_code("x"), 1);
    EXPECT_EQ(scanned_column(4), 2);
    presses.release_source(1);
    for (int frame = 0; frame < kMinimumPressFrames; ++frame) sdl_host.poll_events();
    EXPECT_EQ(scanned_column(4), -1);

    // Codes and sources outside their ranges change nothing.
    presses.press(0, 0);
    presses.press(kConsoleKeyCount + 1, 0);
    presses.press(1, kPressSourceCount);
    presses.press(1, -1);
    for (int code = -1; code <= kConsoleKeyCount + 1; ++code) EXPECT_FALSE(presses.held(code));
}

SDL_Event trigger(SDL_JoystickID pad, Sint16 value,
                  SDL_GamepadAxis axis = SDL_GAMEPAD_AXIS_RIGHT_TRIGGER) {
    SDL_Event event{};
    event.type = SDL_EVENT_GAMEPAD_AXIS_MOTION;
    event.gaxis.which = pad;
    event.gaxis.axis = axis;
    event.gaxis.value = value;
    return event;
}

TEST_F(GamePoll, FastForwardWhileTabOrARightTriggerIsHeld) {
    release_fast_forward_controls();
    SdlHost host;
    auto poll_with = [&](SDL_Event event) {
        SDL_PushEvent(&event);
        host.poll_events();
    };
    SDL_Event tab_up = key_down(SDLK_TAB);
    tab_up.type = SDL_EVENT_KEY_UP;
    tab_up.key.down = false;

    poll_with(key_down(SDLK_TAB));
    EXPECT_TRUE(fast_forward());
    EXPECT_STREQ(core_video().overlay_text, kFastForwardText);
    poll_with(tab_up);
    EXPECT_FALSE(fast_forward());
    EXPECT_STREQ(core_video().overlay_text, "") << "the overlay goes with it";

    // Two pads: fast-forward lasts until the last trigger is let go; a light touch or a trigger
    // let go only a little changes nothing.
    poll_with(trigger(3, 9000));
    EXPECT_FALSE(fast_forward());
    poll_with(trigger(3, 30000));
    EXPECT_TRUE(fast_forward());
    poll_with(trigger(4, 32767));
    poll_with(trigger(3, 12000));
    EXPECT_TRUE(fast_forward());
    poll_with(trigger(3, 0));
    EXPECT_TRUE(fast_forward());
    SDL_Event removed{};
    removed.type = SDL_EVENT_GAMEPAD_REMOVED;
    removed.gdevice.which = 4;
    poll_with(removed);
    EXPECT_FALSE(fast_forward());

    // Leaving the window lets Tab go.
    poll_with(key_down(SDLK_TAB));
    EXPECT_TRUE(fast_forward());
    poll_with(of_type(SDL_EVENT_WINDOW_FOCUS_LOST));
    EXPECT_FALSE(fast_forward());
    EXPECT_EQ(machine.quit_requested, 0);
    EXPECT_EQ(machine.reset_requested, 0);
}

// Rewind follows Backspace (or its remapped keys) and the left trigger the same way; neither
// the right trigger nor Tab touches it, and rewind's controls leave fast-forward alone.
TEST_F(GamePoll, RewindWhileBackspaceOrALeftTriggerIsHeld) {
    release_fast_forward_controls();
    SdlHost host;
    auto poll_with = [&](SDL_Event event) {
        SDL_PushEvent(&event);
        host.poll_events();
    };
    auto released = [](SDL_Keycode key) {
        SDL_Event event = key_down(key);
        event.type = SDL_EVENT_KEY_UP;
        event.key.down = false;
        return event;
    };
    poll_with(key_down(SDLK_BACKSPACE));
    EXPECT_TRUE(rewind_held());
    EXPECT_FALSE(fast_forward());
    poll_with(released(SDLK_BACKSPACE));
    EXPECT_FALSE(rewind_held());

    poll_with(trigger(5, 30000));
    EXPECT_FALSE(rewind_held()) << "the right trigger is fast-forward's";
    poll_with(trigger(5, 0));
    poll_with(trigger(5, 30000, SDL_GAMEPAD_AXIS_LEFT_TRIGGER));
    EXPECT_TRUE(rewind_held());
    poll_with(trigger(5, 12000, SDL_GAMEPAD_AXIS_LEFT_TRIGGER));
    EXPECT_TRUE(rewind_held());
    poll_with(trigger(5, 0, SDL_GAMEPAD_AXIS_LEFT_TRIGGER));
    EXPECT_FALSE(rewind_held());

    GameRunKeys keys;
    keys.rewind[0] = SDLK_R;
    set_game_run_keys(keys);
    poll_with(key_down(SDLK_BACKSPACE));
    EXPECT_FALSE(rewind_held());
    poll_with(key_down(SDLK_R));
    EXPECT_TRUE(rewind_held());
    poll_with(of_type(SDL_EVENT_WINDOW_FOCUS_LOST));
    EXPECT_FALSE(rewind_held());
    set_game_run_keys(GameRunKeys{});
}

}  // namespace
}  // namespace zelvik
