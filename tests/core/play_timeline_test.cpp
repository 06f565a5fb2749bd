// SPDX-License-Identifier: Zlib
// Rewind and run-ahead in a real game run (SDL's offscreen video and dummy audio drivers): a
// program made here counts its frames and shows the count and its fire button in its sprite.
// Holding the rewind key runs it backwards a frame per frame under the overlay "Rewind" and
// letting go plays on from there; run-ahead shows a press one and two frames sooner while the
// machine between frames stays on the real timeline.
#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/cpu.h"
#include "core/machine.h"
#include "core/sdl/game_run.h"
#include "core/sdl/play_timeline.h"
#include "core/sdl/sdl_host.h"
#include "core/sdl/video_output.h"
#include "core/sound.h"
#include "support/asm8048.h"
#include "support/game_watchdog.h"
#include "support/machine_setup.h"
#include "support/temp_folder.h"

namespace zelvik {
namespace {

// Counts frames in internal RAM 0x1F (R7 of bank 1) at every vertical blank. Reads joystick 1
// there too: its fire button, two blanks later, turns the
// sprite from colour 12 to colour 15 (the reply of a game that looks at its input in one frame
// and draws the answer in the next).
constexpr const char* kProgram = R"(
        .org 0
        jmp start
        .org 3
        jmp vsync
        .org 0x400
start:  mov a,#0xB7         ; P1: the video chip on the bus
        outl p1,a
        mov r0,#0x80        ; sprite 0: a full 8 x 8 block
        mov r2,#8
shape:  mov a,#0xFF
        movx @r0,a
        inc r0
        djnz r2,shape
        mov r0,#0x00        ; sprite 0 Y
        mov a,#0x40
        movx @r0,a
        mov r0,#0x01        ; X
        mov a,#0x20
        movx @r0,a
        mov r0,#0x02
        mov a,#0x08
        movx @r0,a
        en i
loop:   jmp loop

vsync:  sel rb1
        mov r6,a
        inc r7
        mov a,#0xBB         ; P1: the joysticks on the bus
        outl p1,a
        mov a,#0xF1         ; joystick 1
        outl p2,a
        ins a,bus
        cpl a
        anl a,#0x10         ; 0x10 while fire is held
        xch a,r5            ; r5: this blank's fire, a: the last one's
        mov r4,a            ; r4: the last blank's fire
        mov a,#0xB7
        outl p1,a
        mov a,r3            ; r3: the fire of two blanks ago decides the colour
        mov r0,#0x02
        jz released
        mov a,#0x38
        jmp colour
released:
        mov a,#0x08
colour: movx @r0,a
        mov a,r4
        mov r3,a
        mov a,r6
        retr
)";

constexpr int kCountAddress = 24 + 7;
constexpr SDL_Keycode kFireKey = SDLK_F10;

SDL_Event key_event(SDL_Keycode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_EVENT_KEY_DOWN : SDL_EVENT_KEY_UP;
    event.key.key = key;
    event.key.down = down;
    return event;
}

// A session that runs `step` after every frame shown, numbered from 1, and ends the game once
// `frames` were shown.
class ScriptedSession : public GameSession {
  public:
    bool take_event(const SDL_Event&) override { return false; }
    void between_frames() override {
        ++shown;
        if (step) step(shown);
        if (shown >= frames) machine.quit_requested = 1;
    }
    int frames = 0;
    int shown = 0;
    std::function<void(int)> step;
};

// The colour index of the sprite in the picture: 12 released, 15 fire.
int sprite_colour_shown() {
    // Y 0x40 is frame-buffer line 64; X 0x20 starts at byte 2 x 0x20 + 4.
    return machine.frame_buffer[66 * kFrameWidth + 2 * 0x20 + 4 + 6];
}

class PlayTimelineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO)) << SDL_GetError();
        window = SDL_CreateWindow("Zelvik", 640, 480, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        renderer = SDL_CreateRenderer(window, nullptr);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        attach_window(window, renderer);
        SDL_FlushEvents(SDL_EVENT_FIRST, SDL_EVENT_LAST);
        const test::Assembly program = test::assemble(kProgram);
        ASSERT_TRUE(program.ok()) << program.error;
        const std::string bytes(program.bytes.begin(), program.bytes.end());
        bios = (folder / "bios.bin").string();
        rom = (folder / "game.bin").string();
        ASSERT_TRUE(test::write_file(bios, bytes.substr(0, 1024)));
        ASSERT_TRUE(test::write_file(rom, bytes.substr(0x400, 2048)));
        set_controller_handler([](const SDL_Event& event) {
            if ((event.type == SDL_EVENT_KEY_DOWN || event.type == SDL_EVENT_KEY_UP) &&
                event.key.key == kFireKey) {
                machine.joysticks[0].fire = event.type == SDL_EVENT_KEY_DOWN ? 1 : 0;
            }
        });
    }

    void TearDown() override {
        set_time_controls(TimeControls{});
        set_controller_handler(nullptr);
        machine.joysticks[0] = {};
        detach_window();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }

    void play(ScriptedSession& session) {
        machine.joysticks[0] = {};
        test::GameWatchdog watchdog(std::chrono::seconds(60));
        testing::internal::CaptureStdout();
        EXPECT_TRUE(run_game(rom, Region::kNtsc, bios, false, &session));
        testing::internal::GetCapturedStdout();
    }

    // Frames shown from the one whose poll takes a press of fire (1) to the first that shows it.
    int frames_until_press_shows(int run_ahead) {
        set_time_controls({true, 30, run_ahead});
        ScriptedSession session;
        session.frames = 40;
        int pressed_after = 0;
        int seen_at = 0;
        session.step = [&](int shown) {
            if (shown == 20) {
                ASSERT_EQ(sprite_colour_shown(), 12);
                SDL_Event press = key_event(kFireKey, true);
                SDL_PushEvent(&press);
                pressed_after = shown;
            } else if (pressed_after > 0 && seen_at == 0 && sprite_colour_shown() == 15) {
                seen_at = shown;
            }
        };
        play(session);
        return seen_at == 0 ? -1 : seen_at - pressed_after;
    }

    test::TempFolder folder;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string bios;
    std::string rom;
};

TEST_F(PlayTimelineTest, HoldingRewindRunsTheGameBackwardsAndLettingGoPlaysOn) {
    ScriptedSession session;
    session.frames = 110;
    std::vector<int> counts;
    std::vector<bool> overlay;
    session.step = [&](int shown) {
        counts.push_back(machine.internal_ram[kCountAddress]);
        overlay.push_back(std::strcmp(core_video().overlay_text, kRewindText) == 0);
        SDL_Event event{};
        if (shown == 50) event = key_event(SDLK_BACKSPACE, true);
        if (shown == 80) event = key_event(SDLK_BACKSPACE, false);
        if (event.type != 0) SDL_PushEvent(&event);
    };
    play(session);
    ASSERT_EQ(counts.size(), 110u);
    // The poll in frame 51 sees the key (counts[50]): frame 52 shows the same state again, and
    // every frame after it is one step further back, until the poll in frame 81 sees it go.
    for (int i = 1; i <= 50; ++i) EXPECT_EQ(counts[i], counts[i - 1] + 1) << i;
    EXPECT_EQ(counts[51], counts[50]);
    for (int i = 52; i <= 80; ++i) EXPECT_EQ(counts[i], counts[i - 1] - 1) << i;
    for (int i = 81; i < 110; ++i) EXPECT_EQ(counts[i], counts[i - 1] + 1) << i;
    EXPECT_EQ(counts[80], counts[50] - 29);
    for (int i = 51; i <= 80; ++i) EXPECT_TRUE(overlay[i]) << i;
    EXPECT_FALSE(overlay[50]);
    EXPECT_FALSE(overlay[85]);
}

TEST_F(PlayTimelineTest, RewindStopsAtTheOldestStateAndCanBeTurnedOff) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        set_time_controls({on, 10, 0});
        ScriptedSession session;
        session.frames = 40;
        std::vector<int> counts;
        session.step = [&](int shown) {
            counts.push_back(machine.internal_ram[kCountAddress]);
            if (shown == 10) {
                SDL_Event hold = key_event(SDLK_BACKSPACE, true);
                SDL_PushEvent(&hold);
            }
        };
        play(session);
        if (on) {
            // Back to the first state kept (after frame 1), where the game stands still.
            EXPECT_EQ(counts.back(), counts[1]);
            EXPECT_EQ(counts[counts.size() - 2], counts.back());
        } else {
            EXPECT_EQ(counts.back(), counts[0] + 39);
        }
    }
}

// A reset (or a loaded state) is a jump: rewind goes back to it and no further, never into the
// frames before it.
TEST_F(PlayTimelineTest, RewindGoesBackNoFurtherThanAReset) {
    set_time_controls({true, 10, 0});
    ScriptedSession session;
    session.frames = 60;
    std::vector<int> counts;
    session.step = [&](int shown) {
        counts.push_back(machine.internal_ram[kCountAddress]);
        if (shown == 30) machine.reset_requested = 1;
        if (shown == 40) {
            SDL_Event hold = key_event(SDLK_BACKSPACE, true);
            SDL_PushEvent(&hold);
        }
    };
    play(session);
    ASSERT_EQ(counts.size(), 60u);
    // Frame 31 is the first after the reset; holding rewind ends where the new run began.
    EXPECT_LT(counts[30], counts[29]);
    EXPECT_EQ(counts.back(), counts[counts.size() - 2]);
    EXPECT_LE(counts.back(), counts[31]);
    // Never into the frames before the reset, whose counts are all higher.
    for (int i = 42; i < 60; ++i) EXPECT_LT(counts[i], counts[29]) << i;
}

TEST_F(PlayTimelineTest, RunAheadShowsAPressSoonerAndKeepsTheRealTimeline) {
    const int plain = frames_until_press_shows(0);
    const int one = frames_until_press_shows(1);
    const int two = frames_until_press_shows(2);
    // The press is polled in the first frame and drawn three frames later.
    EXPECT_EQ(plain, 4);
    EXPECT_EQ(one, plain - 1);
    EXPECT_EQ(two, plain - 2);

    // Between frames the machine is the real one: the count goes up by one per frame shown,
    // while the picture is two frames further.
    set_time_controls({true, 30, 2});
    ScriptedSession session;
    session.frames = 30;
    std::vector<int> counts;
    session.step = [&](int) { counts.push_back(machine.internal_ram[kCountAddress]); };
    play(session);
    for (size_t f = 1; f < counts.size(); ++f) EXPECT_EQ(counts[f], counts[f - 1] + 1) << f;
}

// The game run's host with a queue that always wants sound, noting which samples and pictures
// reached it while the timeline let them through.
class CountingHost : public SdlHost {
  public:
    bool has_audio_stream() override { return true; }
    int audio_queued_bytes() override { return 0; }
    void append_audio(const uint8_t*, std::size_t count) override {
        (sounds ? heard : dropped) += count;
    }
    void present_frame() override { (presents ? shown : hidden) += 1; }

    std::size_t heard = 0;
    std::size_t dropped = 0;
    int shown = 0;
    int hidden = 0;
};

// Only the real frames are heard and one picture a frame is shown: with run-ahead the frames
// ahead are dropped and hidden but the last, and while rewinding nothing is heard.
TEST(PlayTimelineSound, OnlyTheRealTimelineIsHeard) {
    ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO)) << SDL_GetError();
    const test::Assembly program = test::assemble(kProgram);
    ASSERT_TRUE(program.ok()) << program.error;
    for (const int run_ahead : {0, 1, 2}) {
        SCOPED_TRACE(run_ahead);
        test::boot_image(program.bytes);
        machine.sound_enabled = 1;
        CountingHost host;
        set_host(&host);
        set_time_controls({true, 30, run_ahead});
        {
            PlayTimeline timeline(host);
            for (int i = 0; i < 20; ++i) timeline.run_frame();
            EXPECT_EQ(host.heard, 20u * kSamplesPerFrame);
            EXPECT_EQ(host.dropped, static_cast<std::size_t>(20 * run_ahead * kSamplesPerFrame));
            EXPECT_EQ(host.shown, 20);
            EXPECT_EQ(host.hidden, 20 * run_ahead);

            SDL_Event hold{};
            hold.type = SDL_EVENT_KEY_DOWN;
            hold.key.key = SDLK_BACKSPACE;
            hold.key.down = true;
            SDL_PushEvent(&hold);
            timeline.run_frame();  // its poll sees the key
            const std::size_t heard = host.heard;
            for (int i = 0; i < 10; ++i) timeline.run_frame();
            EXPECT_TRUE(timeline.rewinding());
            EXPECT_EQ(host.heard, heard) << "silent while rewinding";
            SDL_Event let_go = hold;
            let_go.type = SDL_EVENT_KEY_UP;
            let_go.key.down = false;
            SDL_PushEvent(&let_go);
            timeline.run_frame();
            timeline.run_frame();
            EXPECT_FALSE(timeline.rewinding());
            EXPECT_EQ(host.heard, heard + kSamplesPerFrame);
        }
        set_host(nullptr);
    }
    set_time_controls(TimeControls{});
    release_fast_forward_controls();
    test::clear_machine();
    SDL_Quit();
}

}  // namespace
}  // namespace zelvik
