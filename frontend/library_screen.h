// SPDX-License-Identifier: Zlib
// The Library screen: the game list of the current view (shown on every tab) and, on the
// Library tab, five boxes about the selected game: cover, information, quick settings,
// favourites and description. Texts are fitted by byte counts at fixed per-byte widths, so
// nothing needs measuring. The geometry here is shared with the mouse handler.
#pragma once

#include <SDL3/SDL.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "library/game_entry.h"

namespace zelvik {

// The game list shows at most this many rows.
inline constexpr int kListRows = 18;
// Row pitch and the top of the first row's hit area in the game list.
inline constexpr float kListRowPitch = 30.0f;
inline constexpr float kListRowsTop = 41.0f;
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

// The first view position drawn: the selection stays on the tenth row while the list
// scrolls and moves down through the last rows at the end.
std::size_t list_first_row(std::size_t selected, std::size_t count);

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

// The description, else the short description, else the hint to add one.
std::string_view description_text(const GameEntry& game);

// Indices of the library's favourites, by title in byte order (equal titles in library
// order). Replaces `indices`.
void favorite_indices(const std::vector<GameEntry>& library, std::vector<std::size_t>& indices);

// Rows the favourites box shows for its working area, at least 1.
int favorite_rows(const SDL_FRect& area);

// "07  Title" ("--" for no id), cut to the working area's width at 6.72 pixels a byte.
// Written into `out`.
void favorite_row_text(std::string& out, const GameEntry& game, float area_w);

// The information lines of a game, one per field of the game fields table that has one.
// Replaces `lines`.
void information_lines(const GameEntry& game, TextLines& lines);

// The working storage of the Library screen's texts.
struct LibraryTexts {
    std::string line;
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

    // Draws the cover centred into `area` with its aspect kept, or a debug-font note.
    void draw(SDL_Renderer* renderer, const SDL_FRect& area, const GameEntry* game);
    // drop_cover_cache: forgets the texture, its renderer and the key.
    void drop();

    bool has_texture() const { return texture != nullptr; }
    const std::string& cached_key() const { return key; }

  private:
    SDL_Texture* texture = nullptr;
    SDL_Renderer* texture_renderer = nullptr;
    std::string key;  // the game's ROM path; empty for no game
};

}  // namespace zelvik
