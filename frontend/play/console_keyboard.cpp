// SPDX-License-Identifier: Zlib
// The on-screen console keyboard: its rows, its geometry over the game picture, the cursor and
// the presses, and its drawing with the front-end's text (its legends are kept as textures by
// the text renderer, so nothing is made or freed per frame once they are drawn).
#include "frontend/play/console_keyboard.h"

#include <algorithm>
#include <cmath>

#include "core/console_key_presses.h"
#include "core/controls.h"
#include "frontend/play/controller_ports.h"
#include "frontend/play/play_text.h"

namespace zelvik {
namespace {

constexpr OnScreenKey kDigits[] = {
    {"0", 27, 2}, {"1", 28, 2}, {"2", 29, 2}, {"3", 30, 2}, {"4", 31, 2},
    {"5", 32, 2}, {"6", 33, 2}, {"7", 34, 2}, {"8", 35, 2}, {"9", 36, 2},
};
// The console's own keys: + - x / = YES NO CLEAR ENTER.
constexpr OnScreenKey kCommands[] = {
    {"+", 41, 2},         {"\u2212", 42, 2},   {"\u00d7", 43, 2}, {"\u00f7", 44, 2}, {"=", 45, 2},
    {"YES", 25, 2, true}, {"NO", 14, 2, true}, {"CLEAR", 46, 3},  {"ENTER", 38, 3},
};
constexpr OnScreenKey kUpperLetters[] = {
    {"Q", 17, 2}, {"W", 23, 2}, {"E", 5, 2}, {"R", 18, 2}, {"T", 20, 2},
    {"Y", 25, 2}, {"U", 21, 2}, {"I", 9, 2}, {"O", 15, 2}, {"P", 16, 2},
};
constexpr OnScreenKey kMiddleLetters[] = {
    {"A", 1, 2}, {"S", 19, 2}, {"D", 4, 2},  {"F", 6, 2},  {"G", 7, 2},
    {"H", 8, 2}, {"J", 10, 2}, {"K", 11, 2}, {"L", 12, 2},
};
constexpr OnScreenKey kLowerLetters[] = {
    {"Z", 26, 2}, {"X", 24, 2}, {"C", 3, 2},  {"V", 22, 2}, {"B", 2, 2},
    {"N", 14, 2}, {"M", 13, 2}, {".", 39, 2}, {"?", 40, 2},
};
constexpr OnScreenKey kSpaceBar[] = {
    {"SPACE", 37, 12},
};

struct Row {
    const OnScreenKey* keys;
    int length;
};
constexpr Row kRows[kKeyboardRowCount] = {
    {kDigits, 10},       {kCommands, 9},     {kUpperLetters, 10},
    {kMiddleLetters, 9}, {kLowerLetters, 9}, {kSpaceBar, 1},
};
// The widest row, in half keys.
constexpr int kRowHalves = 20;

constexpr int row_halves(int row) {
    int halves = 0;
    for (int c = 0; c < kRows[row].length; ++c) halves += kRows[row].keys[c].halves;
    return halves;
}

constexpr bool rows_fit() {
    int keys = 0;
    for (int r = 0; r < kKeyboardRowCount; ++r) {
        if (row_halves(r) > kRowHalves) return false;
        keys += kRows[r].length;
    }
    return keys == kKeyboardKeyCount;
}
static_assert(rows_fit(), "48 keys, no row wider than ten keys");

// Where the key's middle lies along its row, in key widths from the keyboard's left edge.
float key_middle_units(int row, int column) {
    float left = static_cast<float>(kRowHalves - row_halves(row)) / 4.0f;
    for (int c = 0; c < column; ++c) left += static_cast<float>(kRows[row].keys[c].halves) / 2.0f;
    return left + static_cast<float>(kRows[row].keys[column].halves) / 4.0f;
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
// The part of the picture's height the keyboard takes.
constexpr float kPanelShare = 0.46f;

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
            const OnScreenKey* key = keyboard_key(row, column);
            if (key->code == code && !key->second) return key->label;
        }
    }
    return nullptr;
}

SDL_FRect keyboard_panel_rect(const SDL_FRect& picture) {
    const float margin = std::floor(picture.w * 0.02f);
    const float h = std::floor(picture.h * kPanelShare);
    // The line of the overlay message stays free below the panel.
    const float below = std::max(margin, std::ceil(picture.h * kMessageBandShare));
    return {picture.x + margin, picture.y + picture.h - h - below, picture.w - 2 * margin, h};
}

SDL_FRect keyboard_key_rect(const SDL_FRect& picture, int row, int column) {
    const OnScreenKey* key = keyboard_key(row, column);
    if (!key) return {0, 0, 0, 0};
    const SDL_FRect panel = keyboard_panel_rect(picture);
    const float pad = std::floor(panel.h * 0.04f);
    const float gap = std::max(1.0f, std::floor(panel.w * 0.008f));
    constexpr float kRowUnits = kRowHalves / 2.0f;
    const float unit = (panel.w - 2 * pad - (kRowUnits - 1) * gap) / kRowUnits;
    const float height = (panel.h - 2 * pad - (kKeyboardRowCount - 1) * gap) / kKeyboardRowCount;
    const float units = static_cast<float>(key->halves) / 2.0f;
    const float units_before = key_middle_units(row, column) - units / 2.0f;
    // Half units of a centred row's indent fall between whole keys; gaps follow the units.
    const float x = panel.x + pad + units_before * (unit + gap);
    const float y = panel.y + pad + static_cast<float>(row) * (height + gap);
    return {std::floor(x), std::floor(y), std::floor(units * unit + (units - 1) * gap),
            std::floor(height)};
}

float keyboard_label_size(const SDL_FRect& picture) {
    return std::max(8.0f, std::floor(keyboard_key_rect(picture, 0, 0).h * 0.5f));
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
    column = 1;  // "1": most cartridges start by asking for a digit from 1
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

void ConsoleKeyboard::draw(SDL_Renderer* renderer, const SDL_FRect& picture,
                           TextRenderer* text) const {
    if (!open || !renderer) return;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &blend);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    fill(renderer, keyboard_panel_rect(picture), kPanel);

    const float size = keyboard_label_size(picture);
    for (int r = 0; r < kKeyboardRowCount; ++r) {
        for (int c = 0; c < kRows[r].length; ++c) {
            const SDL_FRect k = keyboard_key_rect(picture, r, c);
            const OnScreenKey& key = kRows[r].keys[c];
            const bool at_cursor = r == row && c == column;
            const bool pressed = at_cursor && held != 0;
            fill(renderer, k, pressed ? kHeld : at_cursor ? kCursor : kKey);
            const SDL_Color label = pressed ? kHeldLabel : kLabel;
            SDL_SetRenderDrawColor(renderer, label.r, label.g, label.b, label.a);
            const float label_w = play_text_width(renderer, text, size, key.label);
            const float label_h = text ? play_line_height(size) : 8.0f;
            draw_play_text(renderer, text, std::floor(k.x + (k.w - label_w) / 2.0f),
                           std::floor(k.y + (k.h - label_h) / 2.0f), size, key.label);
        }
    }
    SDL_SetRenderDrawBlendMode(renderer, blend);
}

}  // namespace zelvik
