// SPDX-License-Identifier: Zlib
// The on-screen console keyboard on its own: the console's 48 keys in its groups and legends,
// each drawn key pressing its matrix point through the row scan; its keys lie inside its panel
// and the panel inside the picture, without overlaps, over a grid of window sizes; the
// cursor's moves; presses reaching the console key presses; and its drawing over a picture on
// the offscreen renderer.
#include "frontend/play/console_keyboard.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/console_key_presses.h"
#include "core/controls.h"
#include "core/host.h"
#include "core/machine.h"
#include "core/sdl/sdl_host.h"
#include "core/sdl/video_output.h"
#include "frontend/play/play_controls.h"
#include "frontend/ui/text_renderer.h"

namespace zelvik {
namespace {

bool contains(const SDL_FRect& outer, const SDL_FRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

bool overlap(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The rows' legends, joined by spaces.
std::string row_legends(int row) {
    std::string legends;
    for (int c = 0; c < keyboard_row_length(row); ++c) {
        if (c > 0) legends += ' ';
        legends += keyboard_key(row, c)->label;
    }
    return legends;
}

TEST(ConsoleKeyboard, HasTheConsoles48KeysInItsGroups) {
    EXPECT_EQ(row_legends(0), "0 1 2 3 4 5 6 7 8 9");
    EXPECT_EQ(row_legends(1), "+ \u2212 \u00d7 \u00f7 = YES NO CLEAR ENTER");
    EXPECT_EQ(row_legends(2), "Q W E R T Y U I O P");
    EXPECT_EQ(row_legends(3), "A S D F G H J K L");
    EXPECT_EQ(row_legends(4), "Z X C V B N M . ?");
    EXPECT_EQ(row_legends(5), "SPACE");
    EXPECT_EQ(keyboard_row_length(6), 0);
    EXPECT_EQ(keyboard_key(0, 10), nullptr);
    // Every console key code is on it; YES and NO are Y and N once more.
    std::multiset<int> codes;
    for (int r = 0; r < kKeyboardRowCount; ++r) {
        for (int c = 0; c < keyboard_row_length(r); ++c) codes.insert(keyboard_key(r, c)->code);
    }
    EXPECT_EQ(codes.size(), 48u);
    for (int code = 1; code <= kConsoleKeyCount; ++code) {
        const bool shared = code == console_key_code("y") || code == console_key_code("n");
        EXPECT_EQ(codes.count(code), shared ? 2u : 1u) << console_key_name(code);
    }
    EXPECT_STREQ(console_key_label(console_key_code("y")), "Y");
    EXPECT_STREQ(console_key_label(console_key_code("slash")), "?");
    EXPECT_STREQ(console_key_label(console_key_code("return")), "ENTER");
    EXPECT_EQ(console_key_label(0), nullptr);
}

// Where each legend's key closes the console's matrix: the key matrix in legends.
// clang-format off
const char* const kMatrixLegends[6][8] = {
    {"0", "1", "2", "3", "4", "5", "6", "7"},
    {"8", "9", "", "", "SPACE", "?", "L", "P"},
    {"+", "W", "E", "R", "T", "U", "I", "O"},
    {"Q", "S", "D", "F", "G", "H", "J", "K"},
    {"A", "Z", "X", "C", "V", "B", "M", "."},
    {"\u2212", "\u00d7", "\u00f7", "=", "Y", "N", "CLEAR", "ENTER"},
};
// clang-format on

struct MatrixPoint {
    int row = -1;
    int column = -1;
    bool operator==(const MatrixPoint&) const = default;
};

MatrixPoint point_of_legend(const std::string& legend) {
    if (legend == "YES") return point_of_legend("Y");
    if (legend == "NO") return point_of_legend("N");
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 8; ++c) {
            if (legend == kMatrixLegends[r][c]) return {r, c};
        }
    }
    return {};
}

// The matrix point the row scan reports for what is held now (one key), through the game
// run's host.
MatrixPoint scanned_point() {
    SdlHost host;
    set_host(&host);
    MatrixPoint point;
    for (int row = 0; row < 6; ++row) {
        machine.p1 = 0xFB;
        machine.p2 = static_cast<uint8_t>(row);
        const uint8_t p2 = read_port2();
        if ((p2 & 0x10) == 0) point = {row, 7 - (p2 >> 5)};
    }
    set_host(nullptr);
    return point;
}

std::string shown(const MatrixPoint& p) {
    return "row " + std::to_string(p.row) + " column " + std::to_string(p.column);
}

// Each of the 48 legends as the drawing placed it, clicked in its middle, presses the console
// key of its matrix point, at the smallest window and at a television's size.
TEST(ConsoleKeyboard, EachDrawnKeyPressesItsMatrixPoint) {
    ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO)) << SDL_GetError();
    for (const auto& [w, h] : {std::pair{800, 600}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        SDL_Window* window = SDL_CreateWindow("keyboard", w, h, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        SDL_Renderer* renderer = SDL_CreateRenderer(window, nullptr);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        TextRenderer text;
        std::vector<TextRenderer::DrawnText> drawn;
        text.drawn_texts = &drawn;
        const SDL_FRect picture = picture_rect(w, h);
        ConsoleKeyboard keyboard;
        keyboard.reset();
        keyboard.show();
        keyboard.draw(renderer, picture, &text);
        ASSERT_EQ(drawn.size(), 48u);
        // Readable from a sofa: the legends grow with the window.
        EXPECT_GE(keyboard_label_size(picture), h >= 1080 ? 30.0f : 16.0f);

        ConsoleKeyPresses& presses = console_key_presses();
        std::set<std::string> legends;
        for (const TextRenderer::DrawnText& label : drawn) {
            SCOPED_TRACE(label.text);
            legends.insert(label.text);
            const float x = label.rect.x + label.rect.w / 2.0f;
            const float y = label.rect.y + label.rect.h / 2.0f;
            presses.clear();
            ASSERT_TRUE(keyboard.click(x, y, picture));
            const SDL_FRect key =
                keyboard_key_rect(picture, keyboard.cursor_row(), keyboard.cursor_column());
            EXPECT_TRUE(contains(key, label.rect)) << "the legend fits its key";
            EXPECT_EQ(shown(scanned_point()), shown(point_of_legend(label.text)));
            keyboard.release();
        }
        EXPECT_EQ(legends.size(), 48u) << "every legend once";
        presses.clear();
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
    }
    SDL_Quit();
}

// A click lands on the key drawn under it in every picture setting: the Sharp settings place
// a smaller picture than Smooth, and the keys with it.
TEST(ConsoleKeyboard, ClicksFollowThePictureSetting) {
    ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO)) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("keyboard", 1000, 700, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateRenderer(window, nullptr);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    attach_window(window, renderer);
    for (PictureMode mode : kPictureModes) {
        core_video().picture = mode;
        const SDL_FRect drawn_over = current_picture_area();
        if (mode != PictureMode::kSmooth) {
            ASSERT_LT(drawn_over.w, picture_rect(1000, 700).w) << "a smaller Sharp picture";
        }
        PlayControls controls;
        controls.reset();
        controls.keyboard.show();
        const SDL_FRect five = keyboard_key_rect(drawn_over, 0, 5);
        SDL_Event click{};
        click.type = SDL_EVENT_MOUSE_BUTTON_DOWN;
        click.button.button = SDL_BUTTON_LEFT;
        click.button.down = true;
        click.button.x = five.x + 2.0f;
        click.button.y = five.y + 2.0f;
        EXPECT_TRUE(controls.take_event(click)) << static_cast<int>(mode);
        EXPECT_EQ(controls.keyboard.held_code(), console_key_code("5")) << static_cast<int>(mode);
        controls.reset();
    }
    core_video().picture = PictureMode::kSmooth;
    console_key_presses().clear();
    detach_window();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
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
    struct Move {
        int rows;
        int columns;
        const char* lands_on;
    };
    // Of two keys equally near below, the right one, as a typewriter's rows step right.
    const Move moves[] = {
        {0, 0, "1"},   {0, -1, "0"},     {0, -1, "9"},     {0, 1, "0"},      {0, 5, "5"},
        {1, 0, "YES"}, {1, 0, "Y"},      {1, 0, "H"},      {1, 0, "N"},      {1, 0, "SPACE"},
        {1, 0, "5"},   {-1, 0, "SPACE"}, {0, 1, "SPACE"},  {-1, 0, "B"},     {0, 4, "?"},
        {-1, 0, "L"},  {-1, 0, "P"},     {-1, 0, "ENTER"}, {0, -1, "CLEAR"}, {-1, 0, "7"},
    };
    for (const Move& m : moves) {
        keyboard.move(m.rows, m.columns);
        EXPECT_STREQ(keyboard_key(keyboard.cursor_row(), keyboard.cursor_column())->label,
                     m.lands_on);
    }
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
    const SDL_FRect cursor = keyboard_key_rect(picture, 0, 1);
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
