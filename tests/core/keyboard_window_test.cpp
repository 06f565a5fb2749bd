// SPDX-License-Identifier: Zlib
// Console keys from the real keyboard state: under a private X server, keys pressed into the
// window reach IN A,P2's row scan through SDL's keyboard state and the game run's host.
#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/controls.h"
#include "core/host.h"
#include "core/machine.h"
#include "core/sdl/sdl_host.h"
#include "support/xvfb.h"

namespace zelvik {
namespace {

class KeyboardWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!xvfb.available()) {
            if (test::find_program("Xvfb").empty()) GTEST_SKIP() << "Xvfb is not installed";
            FAIL() << "Xvfb is installed but did not start";
        }
        SDL_SetHintWithPriority(SDL_HINT_VIDEO_DRIVER, "x11", SDL_HINT_OVERRIDE);
        const std::string display = xvfb.display();
        SDL_SetHintWithPriority("SDL_VIDEO_X11_DISPLAY", display.c_str(), SDL_HINT_OVERRIDE);
        setenv("DISPLAY", display.c_str(), 1);
        ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO)) << SDL_GetError();
        window = SDL_CreateWindow("Zelvik keys", 400, 300, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        SDL_ShowWindow(window);
        SDL_SyncWindow(window);
        set_host(&sdl_host);
        // No window manager: the keyboard follows the pointer, so put it over the window.
        xdo("mousemove --sync 200 150");
    }

    void TearDown() override {
        set_host(nullptr);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        SDL_ResetHint(SDL_HINT_VIDEO_DRIVER);
        SDL_ResetHint("SDL_VIDEO_X11_DISPLAY");
    }

    void xdo(const std::string& args) { test::run_on_display(xvfb.display(), "xdotool " + args); }

    // Lets SDL take the X events that the key presses caused until `done` holds (60 s at
    // most: on a busy machine the X server may be slow to deliver them).
    bool pump_until(const std::function<bool()>& done) {
        const Uint64 deadline = SDL_GetTicks() + 60000;
        while (!done()) {
            if (SDL_GetTicks() >= deadline) return false;
            SDL_PumpEvents();
            SDL_Delay(10);
        }
        return true;
    }

    // Row `row` of the key matrix, scanned as IN A,P2 does.
    uint8_t scan(int row) {
        machine.p1 = 0x00;
        machine.p2 = static_cast<uint8_t>(row);
        return read_port2();
    }

    test::Xvfb xvfb;
    SDL_Window* window = nullptr;
    SdlHost sdl_host;
};

TEST_F(KeyboardWindow, HeldHostKeysAnswerTheRowScan) {
    EXPECT_EQ(scan(4), 0xF4);

    xdo("keydown a");
    ASSERT_TRUE(pump_until([] { return host_key_pressed(1); }))
        << "the X server did not deliver the key to the window";
    EXPECT_EQ(scan(4), 0xE4);  // a: row 4, column 0

    xdo("keydown z");
    EXPECT_TRUE(pump_until([this] { return scan(4) == 0xC4; }))  // z, the later column, wins
        << "row 4 reads " << int{scan(4)};

    // The keys go in this order, so once Return is down the releases have been seen.
    xdo("keyup a keyup z keydown Return");
    EXPECT_TRUE(pump_until([this] { return scan(5) == 0x05; }))  // Return: row 5, column 7
        << "row 5 reads " << int{scan(5)};
    EXPECT_FALSE(host_key_pressed(1));
    EXPECT_EQ(scan(4), 0xF4);

    xdo("keyup Return");
    EXPECT_TRUE(pump_until([this] { return scan(5) == 0xF5; })) << "row 5 reads " << int{scan(5)};
}

// The console's own keys from the PC keys that type them, with and without Shift, on the X
// server's US layout: each lands on its row and column only, and Shift turns "=" into "+" and
// "8" into "*" (times) as the PC keyboard would, while a shifted letter stays the letter.
TEST_F(KeyboardWindow, TheConsolesOwnKeysComeFromThePcKeysThatTypeThem) {
    struct Case {
        const char* keys;  // xdotool's names, "+" joining a chord
        int row;
        uint8_t read;   // that row scanned
        int other_row;  // a row that must read no key
    };
    const Case cases[] = {
        {"KP_Add", 2, 0xE2, 5},  {"shift+equal", 2, 0xE2, 5}, {"equal", 5, 0x85, 2},
        {"minus", 5, 0xE5, 2},   {"KP_Subtract", 5, 0xE5, 2}, {"KP_Multiply", 5, 0xC5, 1},
        {"shift+8", 5, 0xC5, 1}, {"KP_Divide", 5, 0xA5, 1},   {"Delete", 5, 0x25, 4},
        {"slash", 1, 0x41, 5},   {"shift+slash", 1, 0x41, 5}, {"8", 1, 0xE1, 5},
        {"shift+a", 4, 0xE4, 5},
    };
    for (const Case& c : cases) {
        xdo(std::string("keydown ") + c.keys);
        EXPECT_TRUE(pump_until([&] { return scan(c.row) == c.read; }))
            << c.keys << ": row " << c.row << " reads " << int{scan(c.row)};
        EXPECT_EQ(scan(c.other_row), 0xF0 | c.other_row) << c.keys;
        xdo(std::string("keyup ") + c.keys);
        EXPECT_TRUE(pump_until([&] { return scan(c.row) == (0xF0 | c.row); }))
            << c.keys << " let go: row " << c.row << " reads " << int{scan(c.row)};
    }
}

}  // namespace
}  // namespace zelvik
