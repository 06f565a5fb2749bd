// SPDX-License-Identifier: Zlib
// The Library screen: five boxes about the selected game (cover, information, quick settings,
// favourites and description), and the text rules of the game list shown beside every screen.
// Texts are fitted by byte counts at fixed per-byte widths, so nothing needs measuring. Every
// box and row below comes from one function that both the drawing and the clicks call.
#pragma once

#include <SDL3/SDL.h>
#include <filesystem>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/sdl/sdl_handles.h"
#include "frontend/screens/screen.h"
#include "frontend/ui/text_renderer.h"
#include "library/game_entry.h"

namespace zelvik {

// The key that rescans the library's folders, and its name in the texts that point to it.
inline constexpr SDL_Keycode kRescanKey = SDLK_F5;
inline constexpr const char* kRescanKeyName = "F5";

// The game list shows at most this many rows.
inline constexpr int kListRows = 18;
// Row pitch and the top of the first row in the game list.
inline constexpr float kListRowPitch = 30.0f;
inline constexpr float kListRowsTop = 41.0f;

// Row k (0 = the first row drawn) of the game list's inner rectangle: the band that takes its
// clicks; the selection bar and the text sit inside it.
inline SDL_FRect list_row_band(const SDL_FRect& list_inner, int k) {
    return {list_inner.x, list_inner.y + kListRowsTop + kListRowPitch * static_cast<float>(k),
            list_inner.w, kListRowPitch};
}
// Rows the game list shows in that inner rectangle: the whole rows that fit, at most
// kListRows, at least 1.
inline int list_row_count(const SDL_FRect& list_inner) {
    const int fit = static_cast<int>((list_inner.h - kListRowsTop) / kListRowPitch);
    return fit < 1 ? 1 : (fit > kListRows ? kListRows : fit);
}
// The red bar of the selected row inside its band.
inline SDL_FRect list_selection_bar(const SDL_FRect& band) {
    return {band.x + 15.0f, band.y + 1.0f, band.w - 30.0f, 27.0f};
}
// Row pitch of the favourites box.
inline constexpr float kFavoriteRowPitch = 24.0f;

// The texts below are written into strings and line lists that the screen keeps from frame
// to frame, so that redrawing an unchanged screen allocates nothing.

// Lines whose strings keep their storage: clear() only forgets how many are in use.
class TextLines {
  public:
    void clear() { used = 0; }
    // A new empty line at the end.
    std::string& add() {
        if (used == lines.size()) lines.emplace_back();
        std::string& line = lines[used++];
        line.clear();
        return line;
    }
    std::size_t size() const { return used; }
    bool empty() const { return used == 0; }
    const std::string& operator[](std::size_t i) const { return lines[i]; }

  private:
    friend void wrap_description(std::string_view text, std::size_t width, TextLines& lines);

    std::vector<std::string> lines;
    std::size_t used = 0;
    std::string paragraph;  // a paragraph without its carriage returns, while it is wrapped
};

// Sets `out` to the longest prefix of `text` that fits when each byte is factor x 8 pixels
// wide; "..." marks a cut when more than three bytes fit.
void fit_text(std::string& out, std::string_view text, float width, float factor);

// Cuts `text` to `n` bytes with "..." when it is longer and n > 3; n <= 3 keeps it whole
// when `keep_short` is set (the game list), else cuts hard (the favourites box).
void cut_to_bytes(std::string& text, int n, bool keep_short);

// The first view position drawn for a list of `rows` rows: the selection stays on row
// rows / 2 + 1 (the tenth of 18) while the list scrolls and moves down through the last rows
// at the end.
std::size_t list_first_row(std::size_t selected, std::size_t count, int rows = kListRows);

// A game list row: "[x] "/"[ ] " on the Import Center, the number (the Videopac id, or the
// 1-based view position for id 0), "* " for a favourite, the title, and the play count in
// the MOST PLAYED view; then cut to the list width. Written into `out`.
void game_row_text(std::string& out, const GameEntry& game, std::size_t position, int view,
                   bool import_center, float list_w);

struct LibraryBoxes {
    SDL_FRect cover;        // A
    SDL_FRect information;  // B
    SDL_FRect quick;        // C: quick settings
    SDL_FRect favorites;    // D
    SDL_FRect description;  // E
};

LibraryBoxes library_boxes(const SDL_FRect& content_inner);

// The white working area under a box's title.
inline SDL_FRect box_area(const SDL_FRect& box) {
    return {box.x + 5.0f, box.y + 28.0f, box.w - 10.0f, box.h - 33.0f};
}

// Row i of the favourites box's working area (selection bar and click area).
inline SDL_FRect favorite_row_rect(const SDL_FRect& area, int i) {
    return {area.x + 5.0f, area.y + 9.0f + kFavoriteRowPitch * static_cast<float>(i),
            area.w - 10.0f, 22.0f};
}

// The quick settings' rows in the box's working area, by the settings row they change.
enum class QuickSetting { kBios, kRegion, kScanlines, kPicture };
inline constexpr QuickSetting kQuickSettings[] = {QuickSetting::kBios, QuickSetting::kRegion,
                                                  QuickSetting::kScanlines, QuickSetting::kPicture};
// The height of the quick settings box that holds all its rows (frame and title included).
inline constexpr float kQuickSettingsHeight = 239.0f;
// The row's area: its label, its drop-down or check box, and its click area.
SDL_FRect quick_setting_rect(const SDL_FRect& area, QuickSetting row);
// The Settings row a quick setting changes: region 1, scanlines 2, BIOS 3, picture 4.
int quick_setting_settings_row(QuickSetting row);

// The text area of the description box.
inline SDL_FRect description_area(const SDL_FRect& box) {
    return {box.x + 8.0f, box.y + 30.0f, box.w - 24.0f, box.h - 38.0f};
}

// Bytes per description line for a text area of that width (eight pixels a byte).
std::size_t description_wrap_width(float area_w);
// Description lines visible in a text area of that height (23 pixels a line), at least 1.
int description_visible_lines(float area_h);

// Splits at line feeds (carriage returns dropped) and wraps each paragraph at spaces, or
// hard inside a word longer than `width`. An empty paragraph gives one empty line; the
// text after the last line feed counts only when it is not empty. Replaces `lines`.
void wrap_description(std::string_view text, std::size_t width, TextLines& lines);

// Wraps `source` into lines no wider than `width` layout units at `point_size`, measured with
// the renderer's font: at spaces, and a word wider than a line (a folder path) after its last
// "/" that fits, else hard. Line feeds start new lines; an empty paragraph gives an empty line.
// Replaces `lines`.
void wrap_to_width(TextRenderer& text, SDL_Renderer* renderer, float point_size,
                   std::string_view source, float width, TextLines& lines);

// The texts of an empty library (no game with a ROM), which show the way in: where files go
// (with the program folder's real path), dropping files on the window, the Import Center's
// buttons and the rescan key.
std::string empty_library_list_text();
std::string empty_library_folders_text(const std::filesystem::path& roms,
                                       const std::filesystem::path& bios);
std::string empty_library_adding_text();
std::string empty_library_start_text(const std::filesystem::path& base);

// The description, else the short description, else the hint to add one.
std::string_view description_text(const GameEntry& game);

// Indices of the library's favourites, by title in byte order (equal titles in library
// order). Replaces `indices`.
void favorite_indices(const std::vector<GameEntry>& library, std::vector<std::size_t>& indices);

// Rows the favourites box shows for its working area, at least 1.
int favorite_rows(const SDL_FRect& area);
// Favourites listed of `count` in `rows` rows: with more favourites than rows, the last row
// gives its place to "+ n more".
inline std::size_t favorites_shown(std::size_t count, int rows) {
    const std::size_t fit = rows > 0 ? static_cast<std::size_t>(rows) : 0;
    return count > fit ? (fit > 0 ? fit - 1 : 0) : count;
}

// "07  Title" ("--" for no id), cut to the working area's width at 6.72 pixels a byte.
// Written into `out`.
void favorite_row_text(std::string& out, const GameEntry& game, float area_w);

// The information lines of a game, one per field of the game fields table that has one.
// Replaces `lines`.
void information_lines(const GameEntry& game, TextLines& lines);

// The working storage of the Library screen's texts.
struct LibraryTexts {
    std::string line;
    std::string source;  // a text before it is wrapped
    TextLines wrapped;
    TextLines information;
    TextLines description;
    std::vector<std::size_t> favorites;
};

// The selected game's cover, loaded once per game and renderer.
class CoverCache {
  public:
    CoverCache() = default;
    ~CoverCache() { drop(); }
    CoverCache(const CoverCache&) = delete;
    CoverCache& operator=(const CoverCache&) = delete;

    // Draws the cover centred into `area` with its aspect kept, or a debug-font note:
    // `no_game_note` without a game.
    void draw(SDL_Renderer* renderer, const SDL_FRect& area, const GameEntry* game,
              const char* no_game_note = "SELECT A GAME");
    // drop_cover_cache: forgets the texture, its renderer and the key.
    void drop();

    bool has_texture() const { return texture != nullptr; }
    const std::filesystem::path& cached_key() const { return key; }

  private:
    TexturePtr texture;
    SDL_Renderer* texture_renderer = nullptr;
    std::filesystem::path key;  // the game's ROM path; empty for no game
};

class LibraryScreen : public Screen {
  public:
    void draw(FrontendApp& app, const SDL_FRect& content_inner) override;
    // E: the description editor; F: favourite; Page Up / Page Down: the view; F5: rescan.
    bool key_down(FrontendApp& app, const SDL_KeyboardEvent& key) override;
    // X: favourite; LB / RB: the view.
    bool pad_button(FrontendApp& app, SDL_GamepadButton button) override;
    // Plays the selected game.
    void activate(FrontendApp& app) override;
    // A favourite's row selects that game (and plays it on a double click); a quick setting
    // changes that setting; a double click on the description box opens its editor. Without
    // a selected game the boxes take no clicks.
    bool pointer_down(FrontendApp& app, float x, float y, bool double_click,
                      const SDL_FRect& content_inner) override;
    // Over the description box: scrolls it by three lines.
    bool wheel(FrontendApp& app, bool up, float x, float y,
               const SDL_FRect& content_inner) override;

    // The selected game's description in the editor window, stored when saved (E).
    void edit_game_description(FrontendApp& app);
    // Back to the first description line (another game, another window size).
    void scroll_to_top() { details_scroll = 0; }
    // Forgets the cover picture, so the next frame loads it again.
    void forget_cover() { cover_cache.drop(); }

    // First description line shown; clamped while drawing.
    int details_scroll = 0;
    CoverCache cover_cache;

  private:
    // The boxes of a library without games, showing the way in.
    void draw_empty_library(FrontendApp& app, const LibraryBoxes& boxes);

    LibraryTexts texts;
};

}  // namespace zelvik
