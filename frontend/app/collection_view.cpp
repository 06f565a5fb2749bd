// SPDX-License-Identifier: Zlib
// The collection views: filters, stable orders, and selection keeping.
#include "frontend/app/collection_view.h"

#include <algorithm>
#include <cstdio>

namespace zelvik {

// Turns the library into the list on screen: a rebuild filters games by view, orders them, and
// stores their library indices in `visible`. `selected` is a position in `visible`, not in the
// library, so reaching a game takes two lookups. The indices are a snapshot, so a change to the
// library, `view` or `include_all` shows only after the next rebuild. Stepping the selection just
// moves `selected`, while changing the view goes through a rebuild.
const char* view_name(int view) {
    switch (view) {
        case kViewAllGames:
            return "ALL GAMES";
        case kViewFavorites:
            return "FAVORITES";
        case kViewRecentlyPlayed:
            return "RECENTLY PLAYED";
        case kViewMostPlayed:
            return "MOST PLAYED";
        default:
            return "COLLECTION";
    }
}

namespace {

bool passes_view(const GameEntry& game, int view) {
    switch (view) {
        case kViewAllGames:
            return true;
        case kViewFavorites:
            return game.favorite;
        case kViewRecentlyPlayed:
            return game.last_played > 0;
        case kViewMostPlayed:
            return game.play_count > 0;
        default:
            return false;
    }
}

}  // namespace

// The name is copied out before rebuild_keeping clears `visible`, because the selected game can't
// be looked up after that.
void CollectionView::rebuild() {
    std::string remembered;
    if (const GameEntry* game = selected_game()) remembered = game->rom_filename;
    rebuild_keeping(remembered);
}

void CollectionView::rebuild_keeping(const std::string& remembered) {
    visible.clear();
    selected = 0;
    if (!library) return;

    const std::vector<GameEntry>& games = *library;
    for (std::size_t i = 0; i < games.size(); ++i) {
        // `include_all` skips both the ROM test and the view's filter, but the sorting below still
        // follows `view`.
        if (include_all || (has_rom(games[i]) && passes_view(games[i], view))) {
            visible.push_back(i);
        }
    }

    if (view == kViewRecentlyPlayed) {
        std::stable_sort(visible.begin(), visible.end(), [&](std::size_t a, std::size_t b) {
            return games[a].last_played > games[b].last_played;
        });
    } else if (view == kViewMostPlayed) {
        // Play counts 5, 2, 5 with titles B, C, A give the indices 2, 0, 1: the tie at 5 goes to
        // title A.
        std::stable_sort(visible.begin(), visible.end(), [&](std::size_t a, std::size_t b) {
            if (games[a].play_count != games[b].play_count) {
                return games[a].play_count > games[b].play_count;
            }
            return games[a].title < games[b].title;  // byte order, prefix first
        });
    }

    if (remembered.empty()) return;
    for (std::size_t pos = 0; pos < visible.size(); ++pos) {
        if (games[visible[pos]].rom_filename == remembered) {
            selected = pos;
            return;
        }
    }
}

GameEntry* CollectionView::selected_game() const {
    if (!library || selected >= visible.size()) return nullptr;
    const std::size_t index = visible[selected];
    // Guards against a library that has shrunk since the last rebuild and left old indices behind.
    if (index >= library->size()) return nullptr;
    return &(*library)[index];
}

void CollectionView::select_next() {
    if (visible.empty()) return;
    selected = (selected + 1) % visible.size();
}

void CollectionView::select_previous() {
    if (visible.empty()) return;
    // `selected` is unsigned, so 0 must be handled before subtracting.
    selected = selected == 0 ? visible.size() - 1 : selected - 1;
}

bool CollectionView::select_by_rom(const std::string& rom_filename) {
    if (!library || rom_filename.empty()) return false;
    auto find = [&]() {
        for (std::size_t pos = 0; pos < visible.size(); ++pos) {
            const std::size_t index = visible[pos];
            if (index < library->size() && (*library)[index].rom_filename == rom_filename) {
                selected = pos;
                return true;
            }
        }
        return false;
    };
    if (find()) return true;
    // The current view may filter the game out, so the search runs again over ALL GAMES. The view
    // stays there even when the second search finds nothing.
    view = kViewAllGames;
    rebuild();
    return find();
}

void CollectionView::cycle_view(int step) {
    view += step;
    // Stepping back from 0 gives -1 and lands on 3; stepping on from 3 gives 4 and lands on 0.
    if (view < 0) view = kViewMostPlayed;
    if (view > kViewMostPlayed) view = kViewAllGames;
    rebuild();
    std::printf("Zelvik: collection view changed to %s (%zu games).\n", view_name(view),
                visible.size());
}

}  // namespace zelvik
