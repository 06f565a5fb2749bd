// SPDX-License-Identifier: Zlib
// The Controls page: its rows, their geometry, choosing a row and assigning a key by pressing
// it.
#include "frontend/screens/controls_page.h"

#include <algorithm>

#include "frontend/ui/bevel.h"
#include "frontend/ui/screen_layout.h"
#include "frontend/ui/text_renderer.h"
#include "frontend/ui/ui_colors.h"

namespace zelvik {
namespace {

constexpr float kTitleSpace = 62.0f;
constexpr float kHelpSpace = 48.0f;
constexpr float kLargestPitch = 30.0f;

float row_pitch(const SDL_FRect& panel) {
    const float room = panel.h - kTitleSpace - kHelpSpace;
    return std::min(kLargestPitch, room / static_cast<float>(kKeyActionCount));
}

}  // namespace

SDL_FRect controls_panel_rect(const SDL_FRect& ci) {
    return {ci.x + 18.0f, ci.y + 18.0f, ci.w - 36.0f, ci.h - 36.0f};
}

SDL_FRect controls_row_rect(const SDL_FRect& ci, int row) {
    if (row < 0 || row >= kKeyActionCount) return {0, 0, 0, 0};
    const SDL_FRect a = controls_panel_rect(ci);
    const float pitch = row_pitch(a);
    return {a.x + 18.0f, a.y + kTitleSpace + pitch * static_cast<float>(row), a.w - 36.0f,
            pitch - 2.0f};
}

std::string controls_row_text(const KeyBindings& keys, int row, bool waiting) {
    if (row < 0 || row >= kKeyActionCount) return {};
    const KeyActionInfo& info = key_action_table()[row];
    std::string text = std::string(info.label) + ": ";
    if (waiting) return text + "press a key (Esc: cancel)";
    const ActionKeys& held = keys.keys(info.action);
    text += held[0] == 0 ? std::string("-") : key_names(held);
    for (SDL_Keycode key : held) {
        if (key != 0 && is_console_key(key)) {
            text += "  (" + key_name(key) + " is also a console key)";
            break;
        }
    }
    return text;
}

void ControlsPage::show() {
    open = true;
    waiting = false;
}

void ControlsPage::close() {
    open = false;
    waiting = false;
}

void ControlsPage::step(int delta) {
    row = ((row + delta) % kKeyActionCount + kKeyActionCount) % kKeyActionCount;
}

ControlsPage::Outcome ControlsPage::key_down(SDL_Keycode key, KeyBindings& keys) {
    if (waiting) {
        if (key == SDLK_ESCAPE) {
            waiting = false;
            return Outcome::kRedraw;
        }
        // Keys that cannot be given to an action (none has a name) leave the row waiting.
        if (!keys.assign(key_action_table()[row].action, key)) return Outcome::kNothing;
        waiting = false;
        return Outcome::kKeysChanged;
    }
    switch (key) {
        case SDLK_UP:
            step(-1);
            return Outcome::kRedraw;
        case SDLK_DOWN:
            step(1);
            return Outcome::kRedraw;
        case SDLK_RETURN:
            waiting = true;
            return Outcome::kRedraw;
        case SDLK_ESCAPE:
            open = false;
            return Outcome::kLeft;
        default:
            return Outcome::kNothing;
    }
}

ControlsPage::Outcome ControlsPage::pad_button(SDL_GamepadButton button) {
    switch (button) {
        case SDL_GAMEPAD_BUTTON_DPAD_UP:
            if (waiting) return Outcome::kNothing;
            step(-1);
            return Outcome::kRedraw;
        case SDL_GAMEPAD_BUTTON_DPAD_DOWN:
            if (waiting) return Outcome::kNothing;
            step(1);
            return Outcome::kRedraw;
        case SDL_GAMEPAD_BUTTON_SOUTH:
            waiting = true;
            return Outcome::kRedraw;
        case SDL_GAMEPAD_BUTTON_EAST:
            if (waiting) {
                waiting = false;
                return Outcome::kRedraw;
            }
            open = false;
            return Outcome::kLeft;
        default:
            return Outcome::kNothing;
    }
}

ControlsPage::Outcome ControlsPage::pointer_down(float x, float y, const SDL_FRect& ci) {
    for (int r = 0; r < kKeyActionCount; ++r) {
        if (contains(controls_row_rect(ci, r), x, y)) {
            row = r;
            waiting = true;
            return Outcome::kRedraw;
        }
    }
    return Outcome::kNothing;
}

ControlsPage::Outcome ControlsPage::wheel(bool up) {
    if (waiting) return Outcome::kNothing;
    step(up ? -1 : 1);
    return Outcome::kRedraw;
}

void ControlsPage::draw(SDL_Renderer* renderer, TextRenderer& text, const SDL_FRect& ci,
                        const KeyBindings& keys) const {
    if (!renderer) return;
    draw_sunken_box(renderer, {ci.x + 14.0f, ci.y + 14.0f, ci.w - 28.0f, ci.h - 28.0f});
    const SDL_FRect a = controls_panel_rect(ci);
    fill_rect(renderer, a, ui_colors::highlight_white);
    set_color(renderer, ui_colors::text_black);
    text.draw_text(renderer, a, a.x + 20.0f, a.y + 18.0f, 24.75f, "CONTROLS");
    const float size = std::min(19.8f, row_pitch(a) * 0.66f);
    for (int r = 0; r < kKeyActionCount; ++r) {
        const SDL_FRect bar = controls_row_rect(ci, r);
        if (r == row) {
            fill_rect(renderer, bar, ui_colors::selection_red);
            set_color(renderer, ui_colors::highlight_white);
        } else {
            set_color(renderer, ui_colors::text_black);
        }
        text.draw_text(renderer, a, bar.x + 18.0f, bar.y + (bar.h - size * 1.2f) / 2.0f, size,
                       controls_row_text(keys, r, waiting && r == row));
    }
    set_color(renderer, ui_colors::text_black);
    text.draw_text(renderer, a, a.x + 24.0f, a.y + a.h - 36.0f, 16.5f,
                   "UP/DOWN: choose   ENTER/A/click: press the new key   ESC/B: back");
}

}  // namespace zelvik
