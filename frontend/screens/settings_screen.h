// SPDX-License-Identifier: Zlib
// The Settings screen: the five settings as rows, changed and saved at once. The Library's
// quick settings change them the same way (apply_settings_row). The rows come from
// settings_row_rect, which the drawing and the clicks both use.
#pragma once

#include <SDL3/SDL.h>

#include <string>

#include "frontend/screens/screen.h"
#include "frontend/settings.h"

namespace zelvik {

inline constexpr int kSettingsRows = 5;

// Row 0 "Fullscreen: ON  (changes immediately)", 1 "Region Mode: auto|pal|ntsc",
// 2 "Scanlines: ON|OFF", 3 "BIOS File: " + the file name, 4 "Picture: " + the picture label
// (Smooth, Sharp, Sharp + scanlines); empty for other rows.
std::string settings_row_text(const Settings& settings, int row);

// Row i: its selection bar and its click area.
SDL_FRect settings_row_rect(const SDL_FRect& content_inner, int row);

// Changes the setting of that row (fullscreen and scanlines flip, the region, the BIOS and the
// picture step to the next value), saves the settings file and redraws.
void apply_settings_row(FrontendApp& app, int row);

class SettingsScreen : public Screen {
  public:
    void draw(FrontendApp& app, const SDL_FRect& content_inner) override;
    // Up / Down: the row, wrapping.
    bool key_down(FrontendApp& app, const SDL_KeyboardEvent& key) override;
    // D-pad up / down: the row, wrapping.
    bool pad_button(FrontendApp& app, SDL_GamepadButton button) override;
    // Changes the chosen row's setting.
    void activate(FrontendApp& app) override;
    // A row is chosen and changed. The screen takes every click: the game list beside it
    // does not change the selection here.
    bool pointer_down(FrontendApp& app, float x, float y, bool double_click,
                      const SDL_FRect& content_inner) override;
    // The wheel steps the row.
    bool wheel(FrontendApp& app, bool up, float x, float y,
               const SDL_FRect& content_inner) override;

    // Up (-1) or down (+1), wrapping over the rows; redraws.
    void step_row(FrontendApp& app, int delta);

    int row = 0;
};

}  // namespace zelvik
