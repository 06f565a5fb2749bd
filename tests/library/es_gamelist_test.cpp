// SPDX-License-Identifier: Zlib
// gamelist.xml as other front-ends write it.
#include "library/es_gamelist.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

// Written by hand the way ES-DE writes one.
constexpr const char* kGamelist = R"(<?xml version="1.0"?>
<!-- written by hand -->
<gameList>
	<game id="1" source="ScreenScraper.fr">
		<path>./Killer Bees (USA).bin</path>
		<name>Killer Bees!</name>
		<desc>Swat the bees &amp; save the hive &#8211; &#x263A; &lt;fast&gt;</desc>
		<image>./images/bees.png</image>
		<rating>0.8</rating>
		<releasedate>19830101T000000</releasedate>
		<developer>Ed Averett</developer>
		<publisher>Magnavox</publisher>
		<genre>Action</genre>
		<players>1-2</players>
		<favorite>true</favorite>
		<playcount>3</playcount>
		<lastplayed>20240102T030405</lastplayed>
	</game>
	<folder><path>./Sports</path><name>Sports</name></folder>
	<game><path>./Sports/x.zip</path><name><![CDATA[A <raw> name]]></name><favorite>false</favorite></game>
	<game><name>No path, not taken</name></game>
</gameList>
)";

TEST(EsGamelist, ReadsTheFieldsOtherFrontEndsWrite) {
    std::vector<EsGame> games;
    std::string error;
    ASSERT_TRUE(parse_es_gamelist(kGamelist, games, error)) << error;
    // Of the three game elements the one without a path is dropped, since nothing could tie it to
    // a ROM, and the folder element is not a game, which leaves 2.
    ASSERT_EQ(games.size(), 2u);
    const EsGame& bees = games[0];
    EXPECT_EQ(bees.path, "./Killer Bees (USA).bin");
    EXPECT_EQ(bees.name, "Killer Bees!");
    // Character references come out as UTF-8 in both notations: decimal 8211 is U+2013, bytes E2
    // 80 93, and hexadecimal 263A is bytes E2 98 BA. An escaped "<" becomes plain text and does
    // not open an element.
    EXPECT_EQ(bees.desc, "Swat the bees & save the hive \xE2\x80\x93 \xE2\x98\xBA <fast>");
    EXPECT_EQ(bees.image, "./images/bees.png");
    EXPECT_EQ(bees.developer, "Ed Averett");
    EXPECT_EQ(bees.players, "1-2");
    EXPECT_TRUE(bees.favorite);
    EXPECT_EQ(bees.playcount, 3);
    // The time is taken as UTC and not as local time, so the number is the same whatever time zone
    // the test runs in.
    EXPECT_EQ(bees.lastplayed, 1704164645);  // 2024-01-02 03:04:05 UTC
    // Inside CDATA the angle brackets are text, so "<raw>" is part of the name.
    EXPECT_EQ(games[1].name, "A <raw> name");
    EXPECT_FALSE(games[1].favorite);
}

TEST(EsGamelist, TextThatIsNotWellFormedSaysWhereAndGivesNothing) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "line 1: no root element"},
        {"<gameList><game><path>x</game></gameList>", "line 1: </game> closes <path>"},
        {"<gameList>\n<game>\n<path>x</path>\n", "line 4: <game> is not closed"},
        {"<gameList><!-- never ends", "line 1: unterminated comment"},
        {"<gameList></gameList>trailing", "line 1: text after the root element"},
        {"<gameList a=\"1></gameList>", "line 1: unterminated attribute value"},
    };
    for (const auto& [text, message] : cases) {
        // The list starts with one entry, so finding it empty afterwards proves that a failed
        // parse clears what was there and does not just add nothing.
        std::vector<EsGame> games{EsGame{}};
        std::string error;
        EXPECT_FALSE(parse_es_gamelist(text, games, error)) << text;
        EXPECT_EQ(error, message) << text;
        EXPECT_TRUE(games.empty());
    }
    // Elements nested without end are refused, not followed down the stack.
    std::string deep = "<gameList>";
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    std::vector<EsGame> games;
    std::string error;
    EXPECT_FALSE(parse_es_gamelist(deep, games, error));
    EXPECT_EQ(error, "line 1: elements nested too deep");
}

TEST(EsGamelist, DatesAndValuesThatAreNoneGiveNothing) {
    // The epoch itself is 0 as well, so the result cannot tell that moment from a text that is no
    // date.
    EXPECT_EQ(es_time_to_unix("19700101T000000"), 0);
    // A date without a time means midnight. 2000 is a leap year although it divides by 100: 10957
    // days to its start plus 59 to 29 February are 11016 days of 86400 seconds.
    EXPECT_EQ(es_time_to_unix("20000229"), 951782400);
    EXPECT_EQ(es_time_to_unix("not a date"), 0);
    EXPECT_EQ(es_time_to_unix("20241301T000000"), 0);
    std::vector<EsGame> games;
    std::string error;
    // A bad value costs the field and not the game: the entry is kept and its count, time and
    // favorite mark stay at their defaults.
    ASSERT_TRUE(
        parse_es_gamelist("<gameList><game><path>a.bin</path><playcount>-4</playcount>"
                          "<lastplayed>soon</lastplayed><favorite>maybe</favorite></game>"
                          "</gameList>",
                          games, error));
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].playcount, 0);
    EXPECT_EQ(games[0].lastplayed, 0);
    EXPECT_FALSE(games[0].favorite);
}

TEST(EsGamelist, FillsOnlyWhatNothingElseFilled) {
    test::TempFolder folder;
    const fs::path roms = folder / "ROMS";
    ASSERT_TRUE(test::write_file(roms / "images" / "bees.png", "png"));
    std::vector<EsGame> games;
    std::string error;
    ASSERT_TRUE(parse_es_gamelist(kGamelist, games, error));

    GameEntry game;
    game.rom_path = roms / "Killer Bees (USA).bin";
    game.rom_filename = "Killer Bees (USA).bin";
    // The title equals the stem and the genre equals the category from the scan. Such values count
    // as not filled, so both give way below, while the publisher differs from any default and
    // stays.
    game.rom_file.stem = "Killer Bees (USA)";
    game.rom_file.classification.category = "Other";
    game.title = "Killer Bees (USA)";
    game.genre = "Other";
    game.publisher = "From a metadata file";
    // The result points into the list, so the list must not change or go away while it is in use.
    ASSERT_EQ(find_es_game(games, roms, game), &games[0]);
    apply_es_game(games[0], roms, game);
    EXPECT_EQ(game.title, "Killer Bees!");
    EXPECT_EQ(game.publisher, "From a metadata file");
    EXPECT_EQ(game.developer, "Ed Averett");
    EXPECT_EQ(game.genre, "Action");
    EXPECT_EQ(game.year, "1983");
    // The file gives a share of one, shown out of five: 0.8 * 5 = 4.
    EXPECT_EQ(game.rating, "4/5");
    EXPECT_EQ(game.box_art_path, roms / "images" / "bees.png");

    // A title someone gave (the user, a metadata file, Gamelist.txt) stays; so does a cover
    // the media folders gave; an image that is missing is no cover.
    GameEntry named = game;
    named.title = "My own title";
    named.box_art_path = folder / "BOXART" / "mine.png";
    apply_es_game(games[0], roms, named);
    EXPECT_EQ(named.title, "My own title");
    EXPECT_EQ(named.box_art_path, folder / "BOXART" / "mine.png");
    GameEntry other = game;
    // The cover is cleared first, because one already set would stay and hide whether the missing
    // image was refused.
    other.box_art_path.clear();
    EsGame missing = games[0];
    missing.image = "./images/missing.png";
    apply_es_game(missing, roms, other);
    EXPECT_TRUE(other.box_art_path.empty());

    // Matched by path, or else by file name in any letter case.
    GameEntry zipped;
    // This path does not match ./Sports/x.zip, so the match has to come from the file name,
    // compared without regard to case.
    zipped.rom_path = roms / "Elsewhere" / "X.ZIP";
    zipped.rom_filename = "X.ZIP";
    EXPECT_EQ(find_es_game(games, roms, zipped), &games[1]);
    zipped.rom_filename = "y.zip";
    EXPECT_EQ(find_es_game(games, roms, zipped), nullptr);
}

}  // namespace
}  // namespace zelvik
