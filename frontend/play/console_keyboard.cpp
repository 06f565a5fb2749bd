// SPDX-License-Identifier: Zlib
// The on-screen console keyboard: its rows, its geometry over the game picture, the cursor and
// the presses, and its drawing with SDL's debug font (no textures of its own, so nothing is
// made or freed per frame).
#include "frontend/play/console_keyboard.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/console_key_presses.h"
#include "core/controls.h"
#include "frontend/play/controller_ports.h"

namespace zelvik {
namespace {

constexpr OnScreenKey kDigits[] = {
    {"1", 28, 1}, {"2", 29, 1}, {"3", 30, 1}, {"4", 31, 1}, {"5", 32, 1},
    {"6", 33, 1}, {"7", 34, 1}, {"8", 35, 1}, {"9", 36, 1}, {"0", 27, 1},
};
constexpr OnScreenKey kUpperLetters[] = {
    {"Q", 17, 1}, {"W", 23, 1}, {"E", 5, 1}, {"R", 18, 1}, {"T", 20, 1},
    {"Y", 25, 1}, {"U", 21, 1}, {"I", 9, 1}, {"O", 15, 1}, {"P", 16, 1},
};
constexpr OnScreenKey kMiddleLetters[] = {
    {"A", 1, 1}, {"S", 19, 1}, {"D", 4, 1},  {"F", 6, 1},  {"G", 7, 1},
    {"H", 8, 1}, {"J", 10, 1}, {"K", 11, 1}, {"L", 12, 1},
};
constexpr OnScreenKey kLowerLetters[] = {
    {"Z", 26, 1}, {"X", 24, 1}, {"C", 3, 1}, {"V", 22, 1}, {"B", 2, 1}, {"N", 14, 1}, {"M", 13, 1},
};
constexpr OnScreenKey kLastRow[] = {
    {"SPACE", 37, 4},
    {".", 39, 1},
    {"/", 40, 1},
    {"RETURN", 38, 3},
};

struct Row {
    const OnScreenKey* keys;
    int length;
};
constexpr Row kRows[kKeyboardRowCount] = {
    {kDigits, 10}, {kUpperLetters, 10}, {kMiddleLetters, 9}, {kLowerLetters, 7}, {kLastRow, 4},
};
// The widest row, in key units.
constexpr int kRowUnits = 10;

int row_units(int row) {
    int units = 0;
    for (int c = 0; c < kRows[row].length; ++c) units += kRows[row].keys[c].units;
    return units;
}

// Where the key's middle lies along its row, in key units from the keyboard's left edge.
float key_middle_units(int row, int column) {
    float left = (kRowUnits - row_units(row)) / 2.0f;
    for (int c = 0; c < column; ++c) left += static_cast<float>(kRows[row].keys[c].units);
    return left + kRows[row].keys[column].units / 2.0f;
}

bool inside(const SDL_FRect& r, float x, float y) {
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

constexpr SDL_Color kPanel = {16, 16, 24, 150};
constexpr SDL_Color kKey = {200, 200, 200, 150};
constexpr SDL_Color kCursor = {185, 35, 35, 230};  // the selection red of the front-end
constexpr SDL_Color kHeld = {255, 230, 120, 240};
constexpr SDL_Color kLabel = {255, 255, 255, 255};
constexpr SDL_Color kHeldLabel = {0, 0, 0, 255};
// Height kept free at the picture's bottom for the overlay message (its box starts 34 pixels
// above the bottom).
constexpr float kMessageLine = 40.0f;
// SDL's debug font: 8 x 8 pixels a character.
constexpr float kDebugGlyph = 8.0f;

void fill(SDL_Renderer* renderer, const SDL_FRect& r, SDL_Color c) {
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer, &r);
}

}  // namespace

int keyboard_row_length(int row) {
    if (row < 0 || row >= kKeyboardRowCount) return 0;
    return kRows[row].length;
}

const OnScreenKey* keyboard_key(int row, int column) {
    if (column < 0 || column >= keyboard_row_length(row)) return nullptr;
    return &kRows[row].keys[column];
}

const char* console_key_label(int code) {
    for (int row = 0; row < kKeyboardRowCount; ++row) {
        for (int column = 0; column < keyboard_row_length(row); ++column) {
            if (keyboard_key(row, column)->code == code) return keyboard_key(row, column)->label;
        }
    }
    return nullptr;
}

SDL_FRect keyboard_panel_rect(const SDL_FRect& picture) {
    const float margin = std::floor(picture.w * 0.02f);
    const float h = std::floor(picture.h * 0.42f);
    // The line of the overlay message stays free below the panel.
    const float below = std::max(margin, kMessageLine);
    return {picture.x + margin, picture.y + picture.h - h - below, picture.w - 2 * margin, h};
}

SDL_FRect keyboard_key_rect(const SDL_FRect& picture, int row, int column) {
    const OnScreenKey* key = keyboard_key(row, column);
    if (!key) return {0, 0, 0, 0};
    const SDL_FRect panel = keyboard_panel_rect(picture);
    const float pad = std::floor(panel.h * 0.05f);
    const float gap = std::max(1.0f, std::floor(panel.w * 0.008f));
    const float unit = (panel.w - 2 * pad - (kRowUnits - 1) * gap) / kRowUnits;
    const float height = (panel.h - 2 * pad - (kKeyboardRowCount - 1) * gap) / kKeyboardRowCount;
    const float units_before = key_middle_units(row, column) - key->units / 2.0f;
    // Half units of a centred row's indent fall between whole keys; gaps follow the units.
    const float x = panel.x + pad + units_before * (unit + gap);
    const float y = panel.y + pad + row * (height + gap);
    return {std::floor(x), std::floor(y), std::floor(key->units * unit + (key->units - 1) * gap),
            std::floor(height)};
}

void ConsoleKeyboard::show() {
    open = true;
}

void ConsoleKeyboard::close() {
    release();
    open = false;
}

void ConsoleKeyboard::reset() {
    close();
    row = 0;
    column = 0;
}

void ConsoleKeyboard::move(int rows, int columns) {
    release();
    if (rows != 0) {
        const float middle = key_middle_units(row, column);
        row = ((row + rows) % kKeyboardRowCount + kKeyboardRowCount) % kKeyboardRowCount;
        // The key of the new row nearest the old one's middle; of two equally near, the right
        // one, as a typewriter's rows step to the right going down.
        int nearest = 0;
        for (int c = 1; c < kRows[row].length; ++c) {
            if (std::fabs(key_middle_units(row, c) - middle) <=
                std::fabs(key_middle_units(row, nearest) - middle)) {
                nearest = c;
            }
        }
        column = nearest;
    }
    if (columns != 0) {
        const int length = kRows[row].length;
        column = ((column + columns) % length + length) % length;
    }
}

void ConsoleKeyboard::press() {
    if (held != 0) return;
    held = kRows[row].keys[column].code;
    console_key_presses().press(held, kOnScreenKeyboardSource);
}

void ConsoleKeyboard::release() {
    if (held == 0) return;
    console_key_presses().release(held, kOnScreenKeyboardSource);
    held = 0;
}

bool ConsoleKeyboard::click(float x, float y, const SDL_FRect& picture) {
    for (int r = 0; r < kKeyboardRowCount; ++r) {
        for (int c = 0; c < kRows[r].length; ++c) {
            if (!inside(keyboard_key_rect(picture, r, c), x, y)) continue;
            release();
            row = r;
            column = c;
            press();
            return true;
        }
    }
    return false;
}

void ConsoleKeyboard::draw(SDL_Renderer* renderer, const SDL_FRect& picture) const {
    if (!open || !renderer) return;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &blend);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    fill(renderer, keyboard_panel_rect(picture), kPanel);

    // Labels in the debug font, scaled by whole steps to about half the key's height.
    const float key_height = keyboard_key_rect(picture, 0, 0).h;
    const float scale = std::max(1.0f, std::floor(key_height / (2.0f * kDebugGlyph)));
    for (int r = 0; r < kKeyboardRowCount; ++r) {
        for (int c = 0; c < kRows[r].length; ++c) {
            const SDL_FRect k = keyboard_key_rect(picture, r, c);
            const OnScreenKey& key = kRows[r].keys[c];
            const bool at_cursor = r == row && c == column;
            const bool pressed = at_cursor && held != 0;
            fill(renderer, k, pressed ? kHeld : at_cursor ? kCursor : kKey);
            const SDL_Color text = pressed ? kHeldLabel : kLabel;
            const float text_w = static_cast<float>(std::strlen(key.label)) * kDebugGlyph * scale;
            const float text_x = k.x + (k.w - text_w) / 2.0f;
            const float text_y = k.y + (k.h - kDebugGlyph * scale) / 2.0f;
            SDL_SetRenderScale(renderer, scale, scale);
            SDL_SetRenderDrawColor(renderer, text.r, text.g, text.b, text.a);
            SDL_RenderDebugText(renderer, text_x / scale, text_y / scale, key.label);
            SDL_SetRenderScale(renderer, 1.0f, 1.0f);
        }
    }
    SDL_SetRenderDrawBlendMode(renderer, blend);
}

}  // namespace zelvik
