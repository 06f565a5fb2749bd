// SPDX-License-Identifier: Zlib
// The four views, their stable orders, include_all, selection keeping and moves.
#include <gtest/gtest.h>

#include "frontend/app/collection_view.h"

namespace zelvik {
namespace {

// The non-empty rom_path makes the game count as owned; a test clears it to get a game that is
// listed only. File names differ as long as titles do, which matters because selection goes by
// file name.
GameEntry game(const std::string& title) {
    GameEntry entry;
    entry.title = title;
    entry.rom_filename = title + ".bin";
    entry.rom_path = "/roms/" + entry.rom_filename;
    return entry;
}

// Follows the indices in visible back into the library, so the result is in view order. There is
// no bounds check: the library must be bound and visible rebuilt since it last shrank.
std::vector<std::string> titles(const CollectionView& view) {
    std::vector<std::string> out;
    for (std::size_t index : view.visible) out.push_back((*view.library)[index].title);
    return out;
}

using Titles = std::vector<std::string>;

class Views : public ::testing::Test {
  protected:
    // The view keeps a pointer to the fixture's library, so later changes need no new binding.
    // visible holds indices, though, and stays stale until the next rebuild().
    void bind() {
        view.library = &library;
        view.rebuild();
    }
    std::vector<GameEntry> library;
    CollectionView view;
};

TEST_F(Views, FiltersAndOrders) {
    library = {game("B"), game("A"), game("AB"), game("C"), game("D")};
    library[0].play_count = 3;
    library[1].play_count = 5;
    library[2].play_count = 5;
    library[0].last_played = 100;
    library[1].last_played = 300;
    library[2].last_played = 100;  // same time as B: library order
    library[3].favorite = true;
    library[1].favorite = true;
    bind();

    // With plays B 3, A 5, AB 5, the most played view gives A, AB, B and drops C and D, which have
    // none. An unknown view number such as 7 shows nothing.
    struct Case {
        int view;
        Titles expected;
    } cases[] = {
        {kViewAllGames, {"B", "A", "AB", "C", "D"}},
        {kViewFavorites, {"A", "C"}},
        {kViewRecentlyPlayed, {"A", "B", "AB"}},
        {kViewMostPlayed, {"A", "AB", "B"}},
        {7, {}},
    };
    for (const Case& c : cases) {
        view.view = c.view;
        view.rebuild();
        EXPECT_EQ(titles(view), c.expected) << view_name(c.view);
    }
    EXPECT_STREQ(view_name(7), "COLLECTION");
}

TEST_F(Views, GamesWithoutARomShowOnlyInTheImportCenter) {
    library = {game("Listed"), game("Owned"), game("Other")};
    library[0].rom_path.clear();
    library[0].favorite = true;
    library[0].play_count = 9;
    library[0].last_played = 9;
    library[2].rom_path.clear();
    library[2].rom_file.path = "/roms/Other.bin";  // the scan record alone counts too
    bind();
    for (int v = 0; v < 4; ++v) {
        view.view = v;
        view.rebuild();
        for (const std::string& title : titles(view)) EXPECT_NE(title, "Listed");
    }
    view.view = kViewFavorites;
    view.include_all = true;
    view.rebuild();
    // Only Listed is a favourite, so all three titles show that include_all lifts both the view's
    // filter and the need for a ROM.
    EXPECT_EQ(titles(view), (Titles{"Listed", "Owned", "Other"}));
    view.view = kViewMostPlayed;
    view.rebuild();
    // Listed leads with 9 plays. Other and Owned tie at 0 and come in title order, not in library
    // order.
    EXPECT_EQ(titles(view), (Titles{"Listed", "Other", "Owned"}))
        << "the view's order applies to the full catalogue too";
}

TEST_F(Views, RebuildKeepsTheSelectedGame) {
    library = {game("A"), game("B"), game("C")};
    bind();
    // selected is a position in visible, not a library index. C is at 2 among all games but at 1
    // among the favourites A and C, so rebuild() has to move it.
    view.selected = 2;
    library[0].favorite = library[2].favorite = true;
    view.view = kViewFavorites;
    view.rebuild();
    EXPECT_EQ(view.selected, 1u);
    EXPECT_EQ(view.selected_game()->title, "C");

    // The selected game leaves the view: back to the top.
    library[2].favorite = false;
    view.rebuild();
    EXPECT_EQ(view.selected, 0u);
    EXPECT_EQ(view.selected_game()->title, "A");

    // Two games share a file name: the first of them is chosen.
    library = {game("A"), game("B"), game("B2")};
    library[2].rom_filename = "B.bin";
    view.view = kViewAllGames;
    view.rebuild();
    view.selected = 2;
    view.rebuild();
    EXPECT_EQ(view.selected, 1u);
}

TEST_F(Views, MovesWrapAndAnEmptyViewHasNoGame) {
    bind();
    EXPECT_EQ(view.selected_game(), nullptr);
    // Wrapping must leave the position at 0 when there is nothing to step through.
    view.select_next();
    view.select_previous();
    EXPECT_EQ(view.selected, 0u);

    library = {game("A"), game("B"), game("C")};
    view.rebuild();
    view.select_previous();
    EXPECT_EQ(view.selected, 2u);
    view.select_next();
    EXPECT_EQ(view.selected, 0u);

    view.visible.push_back(99);  // an index outside the library
    // Position 3 is valid in visible, but the 99 stored there exceeds the three-game library, so
    // selected_game() has to check both bounds.
    view.selected = 3;
    EXPECT_EQ(view.selected_game(), nullptr);
}

TEST_F(Views, SelectByRomFallsBackToAllGames) {
    library = {game("A"), game("B"), game("C")};
    library[0].favorite = true;
    bind();
    view.view = kViewFavorites;
    view.rebuild();

    EXPECT_TRUE(view.select_by_rom("A.bin"));
    EXPECT_EQ(view.view, kViewFavorites);
    // C is no favourite, so finding it means leaving the favourites view.
    EXPECT_TRUE(view.select_by_rom("C.bin"));
    EXPECT_EQ(view.view, kViewAllGames);
    EXPECT_EQ(view.selected_game()->title, "C");
    EXPECT_FALSE(view.select_by_rom(""));
    EXPECT_FALSE(view.select_by_rom("c.bin")) << "names match exactly";

    CollectionView unbound;
    EXPECT_FALSE(unbound.select_by_rom("A.bin"));
}

TEST_F(Views, CycleWrapsBothWays) {
    library = {game("A")};
    bind();
    testing::internal::CaptureStdout();
    // Stepping back from the first view wraps to the last, which is empty because A was never
    // played.
    view.cycle_view(-1);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(view.view, kViewMostPlayed);
    EXPECT_EQ(log, "Zelvik: collection view changed to MOST PLAYED (0 games).\n");
    view.cycle_view(+1);
    EXPECT_EQ(view.view, kViewAllGames);
    // No rebuild() is called here: cycle_view() refreshes visible itself.
    EXPECT_EQ(view.visible.size(), 1u);
}

}  // namespace
}  // namespace zelvik
