// SPDX-License-Identifier: Zlib
// The Settings screen: the eight settings as rows, changed and saved at once, and a last row
// that opens the Controls page (key bindings) in the screen's place until it is left. The
// Library's quick settings change the settings the same way (apply_settings_row). The rows
// come from settings_row_rect, which the drawing and the clicks both use.
#pragma once

#include <SDL3/SDL.h>

#include <string>

#include "frontend/app/settings.h"
#include "frontend/screens/controls_page.h"
#include "frontend/screens/screen.h"

namespace zelvik {

inline constexpr int kSettingsRows = 9;
// The rows of rewind and run-ahead.
inline constexpr int kRewindRow = 5;
inline constexpr int kRewindLengthRow = 6;
inline constexpr int kRunAheadRow = 7;
// The row that opens the Controls page.
inline constexpr int kControlsRow = 8;

// Row 0 "Fullscreen: ON  (changes immediately)", 1 "Region Mode: auto|pal|ntsc",
// 2 "Scanlines: ON|OFF", 3 "BIOS File: " + the file name, 4 "Picture: " + the picture label
// (Smooth, Sharp, Sharp + scanlines), 5 "Rewind: ON|OFF", 6 "Rewind length: 30 s",
// 7 "Run-ahead: 0 frames" (1 frame, 2 frames), 8 the way to the Controls page; empty for other
// rows.
std::string settings_row_text(const Settings& settings, int row);

// Row i: its selection bar and its click area.
SDL_FRect settings_row_rect(const SDL_FRect& content_inner, int row);
// The white area of the screen, which holds the rows and the hint line.
SDL_FRect settings_area(const SDL_FRect& content_inner);

// Changes the setting of that row (fullscreen, scanlines and rewind flip, the region, the BIOS,
// the picture, the rewind length and run-ahead step to the next value), saves the settings file and
// redraws. Other rows change nothing.
void apply_settings_row(FrontendApp& app, int row);

// Writes the settings file: logs "Zelvik: Settings saved.", or puts the failure into the
// status line (the settings still apply for this run).
void save_settings_of(FrontendApp& app);

// While the Controls page is open, every entry point is the page's: it takes the keys and
// buttons it knows (while it waits for a key, any key), every click and every wheel notch,
// and a key it assigns is handed to the controller ports and the game run and saved at once.
class SettingsScreen : public Screen {
  public:
    void draw(FrontendApp& app, const SDL_FRect& content_inner) override;
    // Up / Down: the row, wrapping.
    bool key_down(FrontendApp& app, const SDL_KeyboardEvent& key) override;
    // D-pad up / down: the row, wrapping.
    bool pad_button(FrontendApp& app, SDL_GamepadButton button) override;
    // Changes the chosen row's setting, or opens the Controls page.
    void activate(FrontendApp& app) override;
    // A row is chosen and changed (or the Controls page opened). The screen takes every
    // click: the game list beside it does not change the selection here.
    bool pointer_down(FrontendApp& app, float x, float y, bool double_click,
                      const SDL_FRect& content_inner) override;
    // The wheel steps the row.
    bool wheel(FrontendApp& app, bool up, float x, float y,
               const SDL_FRect& content_inner) override;
    // Choosing the tab shows the settings rows, not a Controls page left open.
    void shown(FrontendApp& app, Tab tab) override;

    // Up (-1) or down (+1), wrapping over the rows; redraws.
    void step_row(FrontendApp& app, int delta);

    int row = 0;
    ControlsPage controls_page;

  private:
    // Acts on what an input did to the Controls page; true when the page took the input.
    bool page_outcome(FrontendApp& app, ControlsPage::Outcome outcome);
    // The chosen row: a setting changes, or the Controls page opens.
    void choose_row(FrontendApp& app);
};

}  // namespace zelvik
