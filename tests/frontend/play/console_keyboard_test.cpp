// SPDX-License-Identifier: Zlib
// The on-screen console keyboard on its own: it offers every console key a host key stands
// for, once; its keys lie inside its panel and the panel inside the picture, without overlaps,
// over a grid of window sizes; the cursor's moves; presses reaching the console key presses;
// and its drawing over a picture on the offscreen renderer.
#include "frontend/play/console_keyboard.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/console_key_presses.h"
#include "core/controls.h"
#include "core/sdl/video_output.h"

namespace zelvik {
namespace {

bool contains(const SDL_FRect& outer, const SDL_FRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

bool overlap(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(ConsoleKeyboard, OffersEveryConsoleKeyWithAHostKeyOnce) {
    std::multiset<int> codes;
    for (int r = 0; r < kKeyboardRowCount; ++r) {
        for (int c = 0; c < keyboard_row_length(r); ++c) codes.insert(keyboard_key(r, c)->code);
    }
    std::multiset<int> expected;
    for (int code = 1; code <= kConsoleKeyCount; ++code) {
        if (console_host_key(code) != 0) expected.insert(code);
    }
    EXPECT_EQ(codes, expected);
    // Digits first, then the typewriter's letter rows, then Space . / Return.
    EXPECT_STREQ(keyboard_key(0, 0)->label, "1");
    EXPECT_STREQ(keyboard_key(0, 9)->label, "0");
    EXPECT_STREQ(keyboard_key(1, 0)->label, "Q");
    EXPECT_STREQ(keyboard_key(2, 0)->label, "A");
    EXPECT_STREQ(keyboard_key(3, 6)->label, "M");
    EXPECT_STREQ(keyboard_key(4, 0)->label, "SPACE");
    EXPECT_STREQ(keyboard_key(4, 3)->label, "RETURN");
    EXPECT_EQ(keyboard_key(5, 0), nullptr);
    EXPECT_EQ(keyboard_key(0, 10), nullptr);
}

TEST(ConsoleKeyboard, KeysFitTheirPanelAtEverySize) {
    for (int w = 800; w <= 3840; w += 152) {
        for (int h = 600; h <= 2160; h += 156) {
            const SDL_FRect picture = picture_rect(w, h);
            const SDL_FRect panel = keyboard_panel_rect(picture);
            SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
            ASSERT_TRUE(contains(picture, panel));
            std::vector<SDL_FRect> keys;
            for (int r = 0; r < kKeyboardRowCount; ++r) {
                for (int c = 0; c < keyboard_row_length(r); ++c) {
                    const SDL_FRect k = keyboard_key_rect(picture, r, c);
                    EXPECT_TRUE(contains(panel, k)) << r << "," << c;
                    // Room for the label in the debug font at its smallest.
                    EXPECT_GE(k.w, 8.0f * SDL_strlen(keyboard_key(r, c)->label)) << r << "," << c;
                    EXPECT_GE(k.h, 12.0f);
                    for (const SDL_FRect& other : keys) EXPECT_FALSE(overlap(k, other));
                    keys.push_back(k);
                }
            }
        }
    }
}

TEST(ConsoleKeyboard, CursorMovesWrapAndKeepTheColumnNearby) {
    ConsoleKeyboard keyboard;
    keyboard.reset();
    keyboard.move(0, -1);
    EXPECT_EQ(keyboard.cursor_column(), 9) << "left of 1 is 0";
    keyboard.move(0, 1);
    EXPECT_EQ(keyboard.cursor_column(), 0);
    keyboard.move(0, 4);  // 5
    keyboard.move(1, 0);  // T
    EXPECT_STREQ(keyboard_key(keyboard.cursor_row(), keyboard.cursor_column())->label, "T");
    keyboard.move(1, 0);  // F and G are equally near below T: the right one
    EXPECT_STREQ(keyboard_key(keyboard.cursor_row(), keyboard.cursor_column())->label, "G");
    keyboard.move(1, 0);
    EXPECT_STREQ(keyboard_key(keyboard.cursor_row(), keyboard.cursor_column())->label, "V");
    keyboard.move(1, 0);
    EXPECT_STREQ(keyboard_key(keyboard.cursor_row(), keyboard.cursor_column())->label, ".");
    keyboard.move(0, -1);
    EXPECT_STREQ(keyboard_key(keyboard.cursor_row(), keyboard.cursor_column())->label, "SPACE");
    keyboard.move(1, 0);
    EXPECT_EQ(keyboard.cursor_row(), 0) << "down from the last row wraps to the digits";
    keyboard.move(-1, 0);
    EXPECT_EQ(keyboard.cursor_row(), 4);
}

TEST(ConsoleKeyboard, PressesLastUntilReleasedAndAMoveLetsGo) {
    ConsoleKeyPresses& presses = console_key_presses();
    presses.clear();
    ConsoleKeyboard keyboard;
    keyboard.reset();
    keyboard.show();
    keyboard.move(0, 2);
    keyboard.press();
    const int three = console_key_code("3");
    EXPECT_EQ(keyboard.held_code(), three);
    for (int frame = 0; frame < 5; ++frame) presses.end_frame();
    EXPECT_TRUE(presses.held(three));
    keyboard.move(0, 1);  // moving lets the key go
    EXPECT_EQ(keyboard.held_code(), 0);
    EXPECT_FALSE(presses.held(three));
    keyboard.press();
    keyboard.close();
    EXPECT_FALSE(keyboard.is_open());
    for (int frame = 0; frame < kMinimumPressFrames; ++frame) presses.end_frame();
    EXPECT_FALSE(presses.held(console_key_code("4")));
    presses.clear();
}

TEST(ConsoleKeyboard, DrawsHalfTransparentOverThePicture) {
    ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO)) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("keyboard", 800, 600, 0);
    ASSERT_NE(window, nullptr);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, nullptr);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    const SDL_FRect picture = picture_rect(800, 600);

    ConsoleKeyboard keyboard;
    keyboard.reset();
    auto pixel_at = [&](float x, float y) {
        SDL_SetRenderDrawColor(renderer, 0, 200, 0, 255);  // a green game picture
        SDL_RenderClear(renderer);
        keyboard.draw(renderer, picture);
        const SDL_Rect spot = {static_cast<int>(x), static_cast<int>(y), 1, 1};
        SDL_Surface* read = SDL_RenderReadPixels(renderer, &spot);
        EXPECT_NE(read, nullptr) << SDL_GetError();
        Uint8 r = 0, g = 0, b = 0, a = 0;
        if (read) SDL_ReadSurfacePixel(read, 0, 0, &r, &g, &b, &a);
        SDL_DestroySurface(read);
        return SDL_Color{r, g, b, a};
    };
    const SDL_FRect cursor = keyboard_key_rect(picture, 0, 0);
    const SDL_FRect other = keyboard_key_rect(picture, 2, 4);
    const SDL_FRect panel = keyboard_panel_rect(picture);

    SDL_Color closed = pixel_at(cursor.x + 2, cursor.y + 2);
    EXPECT_EQ(closed.g, 200) << "closed, nothing is drawn";
    keyboard.show();
    const SDL_Color at_cursor = pixel_at(cursor.x + 2, cursor.y + 2);
    const SDL_Color at_key = pixel_at(other.x + 2, other.y + 2);
    const SDL_Color between = pixel_at(panel.x + 1, panel.y + 1);
    EXPECT_GT(at_cursor.r, at_cursor.g) << "the cursor is red";
    // Grey keys over green: red rises from 0 but stays below the key's own 200.
    EXPECT_GT(at_key.r, 0);
    EXPECT_LT(at_key.r, 200) << "the picture shows through a key";
    EXPECT_GT(between.g, 0) << "and through the panel";
    EXPECT_LT(between.g, 200);

    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
}

}  // namespace
}  // namespace zelvik
