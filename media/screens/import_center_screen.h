// SPDX-License-Identifier: Zlib
// The Import Center's rows and their geometry, shared by drawing and clicks. Row i is also
// MediaKind i: ROM, BIOS, manual, cover, screenshots. Positions are relative to the content
// panel's inner rectangle C.
#pragma once

#include <SDL3/SDL.h>

#include <cstddef>
#include <string>

#include "library/game_entry.h"

namespace zelvik {

inline constexpr int kImportRows = 5;

// "ROM", "BIOS", "MANUAL", "COVER", "SCREENSHOTS".
const char* import_row_label(int row);
// "IMPORT" for the ROM row, "ADD" for the others.
const char* import_button_caption(int row);

// The status column: "Present" / "Missing", "n file(s)", "None installed" or "Not
// installed", for the selected game (null for none) and the number of installed BIOS files.
std::string import_row_status(int row, const GameEntry* game, std::size_t bios_count);

// Whether the row's DELETE button takes clicks.
bool delete_enabled(int row, const GameEntry* game, std::size_t bios_count);

// "MEDIA STATUS   ROM: YES   COVER: NO   MANUAL: NO   SCREENSHOTS: 2".
std::string media_status_line(const GameEntry& game);

// Top of row i.
inline float import_row_top(const SDL_FRect& c, int row) {
    return c.y + 158.0f + 50.0f * static_cast<float>(row);
}
inline SDL_FRect import_button_rect(const SDL_FRect& c, int row) {
    return {c.x + 358.0f, import_row_top(c, row), 120.0f, 38.0f};
}
inline SDL_FRect delete_button_rect(const SDL_FRect& c, int row) {
    return {c.x + 490.0f, import_row_top(c, row), 120.0f, 38.0f};
}

}  // namespace zelvik
