// SPDX-License-Identifier: Zlib
// The pause menu of a running game and its two lists of saved-state slots: the items in one
// table, and where the panel and each row lie in a window of a given size. Drawing and the
// mouse take every rectangle from these functions, so a click lands where the row is drawn.
#pragma once

#include <SDL3/SDL.h>

#include <span>

namespace zelvik {

enum class PauseItem {
    kResume,
    kSaveState,
    kLoadState,
    kScreenshot,
    kManual,
    kConsoleKeyboard,
    kReset,
    kQuit,
};

struct PauseMenuEntry {
    PauseItem item;
    const char* label;
};

// The menu's items in screen order.
inline constexpr PauseMenuEntry kPauseMenu[] = {
    {PauseItem::kResume, "Resume"},        {PauseItem::kSaveState, "Save state"},
    {PauseItem::kLoadState, "Load state"}, {PauseItem::kScreenshot, "Screenshot"},
    {PauseItem::kManual, "Manual"},        {PauseItem::kConsoleKeyboard, "Console keyboard"},
    {PauseItem::kReset, "Reset"},          {PauseItem::kQuit, "Quit to library"},
};

inline std::span<const PauseMenuEntry> pause_menu_entries() {
    return kPauseMenu;
}

// Sizes of the play screens grow and shrink with the window: 1 at 1200 x 900, never below
// 0.6 (800 x 600 gives 0.67) nor above 2.5.
float play_scale(int window_w, int window_h);

// A centred panel: a title band, `rows` rows of equal height, and a message band.
struct MenuPanel {
    SDL_FRect panel{};
    float scale = 1.0f;
    float first_row_y = 0.0f;
    float row_height = 0.0f;
    int rows = 0;
    // The baseline band of the game's button map, between the rows and the message; empty
    // when the menu has no such line.
    SDL_FRect button_map_line{};
};

// The pause menu with `rows` items, and a line for the game's button map when it has one.
MenuPanel pause_menu_panel(int window_w, int window_h, int rows, bool button_map_line = false);
// A list of `rows` saved-state slots, each with its thumbnail.
MenuPanel slot_list_panel(int window_w, int window_h, int rows);

// Row `index` of the panel.
SDL_FRect menu_row(const MenuPanel& menu, int index);
// The row under (x, y), or -1.
int menu_row_at(const MenuPanel& menu, float x, float y);
// The 4:3 thumbnail at the left of a slot row.
SDL_FRect slot_thumbnail_rect(const MenuPanel& menu, const SDL_FRect& row);

}  // namespace zelvik
