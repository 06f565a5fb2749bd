// SPDX-License-Identifier: Zlib
// The Settings tab.
#include "frontend/screens/settings_screen.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/sdl/play_timeline.h"

#include "frontend/app/frontend_app.h"
#include "frontend/ui/bevel.h"
#include "frontend/ui/screen_layout.h"
#include "frontend/ui/ui_colors.h"
#include "media/bios_list.h"

namespace zelvik {

SDL_FRect settings_area(const SDL_FRect& ci) {
    return {ci.x + 18.0f, ci.y + 18.0f, ci.w - 36.0f, ci.h - 36.0f};
}

std::string settings_row_text(const Settings& settings, int row) {
    switch (row) {
        case 0:
            return std::string("Fullscreen: ") + (settings.start_fullscreen ? "ON" : "OFF") +
                   "  (changes immediately)";
        case 1:
            return std::string("Region Mode: ") + region_word(settings.region_mode);
        case 2:
            return std::string("Scanlines: ") + (settings.scanlines ? "ON" : "OFF");
        case 3:
            return "BIOS File: " + settings.bios_file;
        case 4:
            return std::string("Picture: ") + picture_label(settings.picture);
        case kRewindRow:
            return std::string("Rewind: ") + (settings.rewind ? "ON" : "OFF");
        case kRewindLengthRow:
            return "Rewind length: " + std::to_string(settings.rewind_seconds) + " s";
        case kRunAheadRow:
            return "Run-ahead: " + std::to_string(settings.run_ahead) +
                   (settings.run_ahead == 1 ? " frame" : " frames");
        case kControlsRow:
            return "Controls: joystick keys and hotkeys...";
        default:
            return {};
    }
}

namespace {

constexpr float kRowsTop = 63.0f;
constexpr float kHintSpace = 50.0f;
constexpr float kLargestPitch = 60.0f;
constexpr float kLargestTextSize = 26.4f;

// 60 pixels a row where the rows fit above the hint line, closer where they would not.
float row_pitch(const SDL_FRect& area) {
    return std::min(kLargestPitch,
                    (area.h - kRowsTop - kHintSpace) / static_cast<float>(kSettingsRows));
}

}  // namespace

SDL_FRect settings_row_rect(const SDL_FRect& ci, int row) {
    const SDL_FRect a = settings_area(ci);
    const float pitch = row_pitch(a);
    return {a.x + 18.0f, a.y + kRowsTop + pitch * static_cast<float>(row), a.w - 36.0f,
            pitch * 0.7f};
}

void SettingsScreen::draw(FrontendApp& app, const SDL_FRect& ci) {
    SDL_Renderer* renderer = app.renderer.get();
    if (!renderer) return;
    TextRenderer& text = app.text;
    if (controls_page.is_open()) {
        controls_page.draw(renderer, text, ci, app.settings.keys);
        return;
    }
    draw_sunken_box(renderer, {ci.x + 14.0f, ci.y + 14.0f, ci.w - 28.0f, ci.h - 28.0f});
    const SDL_FRect a = settings_area(ci);
    fill_rect(renderer, a, ui_colors::highlight_white);

    set_color(renderer, ui_colors::text_black);
    text.draw_text(renderer, a, a.x + 20.0f, a.y + 18.0f, 24.75f, "EMULATOR SETTINGS");
    const float size = std::min(kLargestTextSize, row_pitch(a) * 0.44f);
    for (int i = 0; i < kSettingsRows; ++i) {
        const SDL_FRect bar = settings_row_rect(ci, i);
        if (i == row) {
            fill_rect(renderer, bar, ui_colors::selection_red);
            set_color(renderer, ui_colors::highlight_white);
        } else {
            set_color(renderer, ui_colors::text_black);
        }
        text.draw_text(renderer, bar, bar.x + 18.0f, bar.y + (bar.h - size * 1.2f) / 2.0f, size,
                       settings_row_text(app.settings, i));
    }
    set_color(renderer, ui_colors::text_black);
    text.draw_text(renderer, a, a.x + 24.0f, a.y + a.h - 42.0f, 19.8f,
                   "UP/DOWN or mouse: choose   ENTER/A/click: change   ESC/B: Library");
}

void SettingsScreen::step_row(FrontendApp& app, int delta) {
    if (delta < 0) {
        row = row <= 0 ? kSettingsRows - 1 : row - 1;
    } else {
        row = row >= kSettingsRows - 1 ? 0 : row + 1;
    }
    app.redraw = true;
}

bool SettingsScreen::page_outcome(FrontendApp& app, ControlsPage::Outcome outcome) {
    switch (outcome) {
        case ControlsPage::Outcome::kNothing:
            return false;
        case ControlsPage::Outcome::kKeysChanged:
            app.apply_key_bindings();
            save_settings_of(app);
            break;
        case ControlsPage::Outcome::kRedraw:
        case ControlsPage::Outcome::kLeft:
            break;
    }
    app.redraw = true;
    return true;
}

void SettingsScreen::choose_row(FrontendApp& app) {
    if (row == kControlsRow) {
        // The page saves each of its changes as it makes it.
        controls_page.show();
        app.redraw = true;
        return;
    }
    apply_settings_row(app, row);
}

void SettingsScreen::shown(FrontendApp&, Tab) {
    controls_page.close();
}

bool SettingsScreen::key_down(FrontendApp& app, const SDL_KeyboardEvent& key) {
    if (controls_page.is_open()) {
        return page_outcome(app, controls_page.key_down(key.key, app.settings.keys));
    }
    if (key.key == SDLK_UP) {
        step_row(app, -1);
    } else if (key.key == SDLK_DOWN) {
        step_row(app, +1);
    } else {
        return false;
    }
    return true;
}

bool SettingsScreen::pad_button(FrontendApp& app, SDL_GamepadButton button) {
    if (controls_page.is_open()) return page_outcome(app, controls_page.pad_button(button));
    if (button == SDL_GAMEPAD_BUTTON_DPAD_UP) {
        step_row(app, -1);
    } else if (button == SDL_GAMEPAD_BUTTON_DPAD_DOWN) {
        step_row(app, +1);
    } else {
        return false;
    }
    return true;
}

void SettingsScreen::activate(FrontendApp& app) {
    // The page's own Enter and A arrive through key_down and pad_button.
    if (!controls_page.is_open()) choose_row(app);
}

bool SettingsScreen::pointer_down(FrontendApp& app, float x, float y, bool, const SDL_FRect& ci) {
    if (controls_page.is_open()) {
        page_outcome(app, controls_page.pointer_down(x, y, ci));
        return true;
    }
    for (int i = 0; i < kSettingsRows; ++i) {
        if (contains(settings_row_rect(ci, i), x, y)) {
            row = i;
            app.redraw = true;
            choose_row(app);
            break;
        }
    }
    return true;
}

bool SettingsScreen::wheel(FrontendApp& app, bool up, float, float, const SDL_FRect&) {
    if (controls_page.is_open()) {
        page_outcome(app, controls_page.wheel(up));
        return true;
    }
    step_row(app, up ? -1 : +1);
    return true;
}

void apply_settings_row(FrontendApp& app, int row) {
    Settings& settings = app.settings;
    switch (row) {
        case 0:
            settings.start_fullscreen = !settings.start_fullscreen;
            // Switches the window at once; when SDL refuses, the setting follows the window.
            app.set_fullscreen(settings.start_fullscreen);
            break;
        case 1:
            settings.region_mode = settings.region_mode == Region::kAuto  ? Region::kPal
                                   : settings.region_mode == Region::kPal ? Region::kNtsc
                                                                          : Region::kAuto;
            break;
        case 2:
            settings.scanlines = !settings.scanlines;
            break;
        case 3: {
            refresh_bios_list(app.folders, app.installed_bios, settings.bios_file, true);
            if (app.installed_bios.empty()) {
                settings.bios_file.clear();
                app.status_text = "No BIOS installed. Add one in Import Center.";
                break;
            }
            std::size_t next = 0;
            for (std::size_t i = 0; i < app.installed_bios.size(); ++i) {
                if (app.installed_bios[i] == settings.bios_file) {
                    next = (i + 1) % app.installed_bios.size();
                    break;
                }
            }
            settings.bios_file = app.installed_bios[next];
            break;
        }
        case 4:
            settings.picture = next_picture(settings.picture);
            break;
        case kRewindRow:
            settings.rewind = !settings.rewind;
            break;
        case kRewindLengthRow:
            settings.rewind_seconds = next_rewind_seconds(settings.rewind_seconds);
            break;
        case kRunAheadRow:
            settings.run_ahead = (settings.run_ahead + 1) % (kRunAheadMax + 1);
            break;
        default:
            return;
    }
    save_settings_of(app);
    app.redraw = true;
}

void save_settings_of(FrontendApp& app) {
    // A failed save is said in the log by save_settings and here in the status line.
    const FileWriteResult saved = save_settings(app.config_path, app.settings);
    if (saved.ok) {
        std::printf("Zelvik: Settings saved.\n");
    } else {
        app.status_text = settings_not_saved_message(saved);
    }
}

}  // namespace zelvik
