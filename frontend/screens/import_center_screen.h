// SPDX-License-Identifier: Zlib
// The Import Center screen: the five media rows (ROM, BIOS, manual, cover, screenshots) of the
// selected catalogue entry with their IMPORT/ADD and DELETE buttons. Row i is also MediaKind i.
// The buttons come from the functions below, which the drawing and the clicks both use;
// positions are relative to the content panel's inner rectangle C.
#pragma once

#include <SDL3/SDL.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/screens/screen.h"
#include "library/game_entry.h"
#include "media/import_operations.h"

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
// DELETE ends 20 units inside the white panel when the content is too narrow for its place.
inline float delete_button_x(const SDL_FRect& c) {
    const float at_the_edge = c.x + c.w - 18.0f - 20.0f - 120.0f;
    return c.x + 490.0f < at_the_edge ? c.x + 490.0f : at_the_edge;
}
inline SDL_FRect import_button_rect(const SDL_FRect& c, int row) {
    return {delete_button_x(c) - 132.0f, import_row_top(c, row), 120.0f, 38.0f};
}
inline SDL_FRect delete_button_rect(const SDL_FRect& c, int row) {
    return {delete_button_x(c), import_row_top(c, row), 120.0f, 38.0f};
}

// What follows an import, from the Import Center or a drop: the status line, the log line, a
// new BIOS made the selected one (with the settings saved). The caller rescans the library.
void take_import_result(FrontendApp& app, MediaKind kind, const FileActionResult& result);

// The ROM files of the open dialog copied into ROMS/ under their own names, one after the
// other, for no game in particular; the status line tells how each went.
void import_rom_files(FrontendApp& app, const std::vector<std::filesystem::path>& sources);

class ImportCenterScreen : public Screen {
  public:
    void draw(FrontendApp& app, const SDL_FRect& content_inner) override;
    // 1 to 5: IMPORT/ADD of that row.
    bool key_down(FrontendApp& app, const SDL_KeyboardEvent& key) override;
    // IMPORT/ADD, and DELETE where it is enabled.
    bool pointer_down(FrontendApp& app, float x, float y, bool double_click,
                      const SDL_FRect& content_inner) override;

    // IMPORT/ADD and DELETE of a row (0 ROM .. 4 screenshot): status line, BIOS list and
    // settings follow the result, and the library is rescanned after every file that was
    // copied or removed; `redraw` is set. IMPORT on the ROM row without a selected game
    // imports one or more files under their own names.
    void import_row(FrontendApp& app, int row);
    void delete_row(FrontendApp& app, int row);
};

}  // namespace zelvik
