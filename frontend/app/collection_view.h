// SPDX-License-Identifier: Zlib
// CollectionView: the games the list shows, as ordered indices into the library, and the
// selected position among them. Four views (all games, favourites, recently played, most
// played) filter and order the games that have a ROM file; while the Import Center is open
// (`include_all`) every catalogue entry is listed. A rebuild keeps the selection on the same
// game (by ROM file name) when it is still listed.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "library/game_entry.h"

namespace zelvik {

enum CollectionViewKind : int {
    kViewAllGames = 0,
    kViewFavorites = 1,
    kViewRecentlyPlayed = 2,
    kViewMostPlayed = 3,
};

// "ALL GAMES", "FAVORITES", "RECENTLY PLAYED", "MOST PLAYED"; "COLLECTION" for other values.
const char* view_name(int view);

class CollectionView {
  public:
    // Not owned; null until startup binds the library.
    std::vector<GameEntry>* library = nullptr;
    int view = kViewAllGames;
    std::vector<std::size_t> visible;
    std::size_t selected = 0;
    bool include_all = false;

    // Recomputes `visible` and moves `selected` to the first position of the game that was
    // selected before (same rom_filename), else to 0.
    void rebuild();
    // The same, keeping the selection on the game with that ROM file name (after the library
    // was replaced, when the old selection no longer names it).
    void rebuild_keeping(const std::string& rom_filename);

    // The game at the selected position, or null for an empty view.
    GameEntry* selected_game() const;

    // Move the selection by one, wrapping at both ends; nothing for an empty view.
    void select_next();
    void select_previous();

    // Selects the first listed game with that ROM file name. When none is listed, switches to
    // ALL GAMES (silently), rebuilds and tries again. False for an empty name, no library, or
    // no such game among the games with a ROM.
    bool select_by_rom(const std::string& rom_filename);

    // Steps the view by +1 or -1 (wrapping 0..3), rebuilds and logs the new view.
    void cycle_view(int step);

    bool empty() const { return visible.empty(); }
};

}  // namespace zelvik
