// SPDX-License-Identifier: Zlib
// The Settings tab: the four settings as rows, changed and saved at once. The Library's quick
// settings use the same apply_settings_row.
#include "frontend/settings_screen.h"

#include <cstdio>

#include "frontend/bevel.h"
#include "frontend/frontend_app.h"
#include "frontend/palette.h"
#include "media/bios_list.h"

namespace zelvik {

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
            return "Controls: joystick keys and hotkeys...";
        default:
            return {};
    }
}

void FrontendApp::draw_settings(const SDL_FRect& ci) {
    if (!renderer) return;
    draw_sunken_box(renderer, {ci.x + 14.0f, ci.y + 14.0f, ci.w - 28.0f, ci.h - 28.0f});
    const SDL_FRect a{ci.x + 18.0f, ci.y + 18.0f, ci.w - 36.0f, ci.h - 36.0f};
    fill_rect(renderer, a, palette::highlight_white);

    set_color(renderer, palette::text_black);
    text.draw_text(renderer, a.x + 20.0f, a.y + 18.0f, 24.75f, "EMULATOR SETTINGS");
    for (int row = 0; row < kSettingsRows; ++row) {
        const float y = a.y + 75.0f + 60.0f * static_cast<float>(row);
        if (row == settings_row) {
            fill_rect(renderer, {a.x + 18.0f, y - 12.0f, a.w - 36.0f, 42.0f},
                      palette::selection_red);
            set_color(renderer, palette::highlight_white);
        } else {
            set_color(renderer, palette::text_black);
        }
        text.draw_text(renderer, a.x + 36.0f, y, 26.4f, settings_row_text(settings, row));
    }
    set_color(renderer, palette::text_black);
    text.draw_text(renderer, a.x + 24.0f, a.y + a.h - 42.0f, 19.8f,
                   "UP/DOWN or mouse: choose   ENTER/A/click: change   ESC/B: Library");
}

void FrontendApp::save_settings_now() {
    // A failed save is said in the log by save_settings and here in the status line; the
    // change still applies for this run.
    const FileWriteResult saved = save_settings(config_path, settings);
    if (saved.ok) {
        std::printf("Zelvik: Settings saved.\n");
    } else {
        status_text = settings_not_saved_message(saved);
    }
}

bool FrontendApp::controls_page_outcome(ControlsPage::Outcome outcome) {
    switch (outcome) {
        case ControlsPage::Outcome::nothing:
            return false;
        case ControlsPage::Outcome::keys_changed:
            apply_key_bindings();
            save_settings_now();
            break;
        case ControlsPage::Outcome::redraw:
        case ControlsPage::Outcome::left:
            break;
    }
    redraw = true;
    return true;
}

void FrontendApp::apply_settings_row() {
    switch (settings_row) {
        case 0:
            settings.start_fullscreen = !settings.start_fullscreen;
            // Switches the window at once; when SDL refuses, the setting follows the window.
            set_fullscreen(settings.start_fullscreen);
            break;
        case 1:
            settings.region_mode = settings.region_mode == REGION_AUTO  ? REGION_PAL
                                   : settings.region_mode == REGION_PAL ? REGION_NTSC
                                                                        : REGION_AUTO;
            break;
        case 2:
            settings.scanlines = !settings.scanlines;
            break;
        case 3: {
            refresh_bios_list(import_root, installed_bios, settings.bios_file, true);
            if (installed_bios.empty()) {
                settings.bios_file.clear();
                status_text = "No BIOS installed. Add one in Import Center.";
                break;
            }
            std::size_t next = 0;
            for (std::size_t i = 0; i < installed_bios.size(); ++i) {
                if (installed_bios[i] == settings.bios_file) {
                    next = (i + 1) % installed_bios.size();
                    break;
                }
            }
            settings.bios_file = installed_bios[next];
            break;
        }
        case 4:
            // Opens the Controls page; its own changes are saved as they are made.
            controls_page.show();
            redraw = true;
            return;
        default:
            return;
    }
    save_settings_now();
    redraw = true;
}

}  // namespace zelvik
