// SPDX-License-Identifier: Zlib
// The catalogue texts that fill what is still empty for official cartridges.
#include <gtest/gtest.h>

#include "library/catalog_fallback.h"

namespace zelvik {
namespace {

GameEntry official(std::int32_t id, const char* genre = "Official Videopac") {
    GameEntry game;
    game.videopac_id = id;
    game.title = "vp_" + std::to_string(id);
    game.genre = genre;
    return game;
}

TEST(CatalogFallback, FillsEveryEmptyFieldOfAnOfficialCartridge) {
    GameEntry game = official(5);
    apply_catalog_fallback(game);
    EXPECT_EQ(game.genre, "Official Videopac");
    EXPECT_EQ(game.publisher, "Philips");
    EXPECT_EQ(game.players, "See original manual");
    EXPECT_EQ(game.controls, "Joystick / game-specific controls");
    EXPECT_EQ(game.short_description, "Official Philips Videopac G7000 cartridge #5.");
    EXPECT_EQ(game.description,
              "vp_5 is an official Philips Videopac G7000 cartridge. Open the Manual tab for "
              "the original game instructions.");
    EXPECT_EQ(game.voice_module, "See original manual");
    EXPECT_EQ(game.rating, "Not rated");
    EXPECT_EQ(game.year, "");
    EXPECT_EQ(game.developer, "");
    EXPECT_EQ(game.trivia, "");
    EXPECT_EQ(game.videopac_plus_text, "");
}

TEST(CatalogFallback, GenreRules) {
    struct Case {
        std::int32_t id;
        const char* genre;
        const char* expected_genre;
        bool filled;
    };
    const Case cases[] = {
        {40, "Official Videopac", "Board Game", true},
        {40, "Videopac", "Board Game", true},
        {58, "", "Shooter", true},
        {40, "Puzzle", "Puzzle", false},
        {12, "Videopac", "Videopac", true},
        {0, "Official Videopac", "Official Videopac", false},
        {-3, "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.genre);
        GameEntry game = official(c.id, c.genre);
        apply_catalog_fallback(game);
        EXPECT_EQ(game.genre, c.expected_genre);
        EXPECT_EQ(game.publisher.empty(), !c.filled);
    }
}

TEST(CatalogFallback, KeepsWhatIsKnown) {
    GameEntry game = official(7);
    game.publisher = "Magnavox";
    game.description = "Known.";
    apply_catalog_fallback(game);
    EXPECT_EQ(game.publisher, "Magnavox");
    EXPECT_EQ(game.description, "Known.");
    EXPECT_EQ(game.players, "See original manual");
}

}  // namespace
}  // namespace zelvik
