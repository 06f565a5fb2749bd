// SPDX-License-Identifier: Zlib
// Byte-based fitting, the game list window and row texts, description wrapping, the
// favourites order and the box geometry of the Library screen.
#include <gtest/gtest.h>

#include "frontend/app/collection_view.h"
#include "frontend/screens/library_screen.h"
#include "library/time_played.h"

namespace zelvik {
namespace {

// Checks the text, order and geometry functions behind the Library screen by comparing their
// results with fixed texts, indices and numbers; no frame is drawn. game() builds an entry, and a
// small helper calls the function under test, which writes into kept storage, then returns a copy
// for the comparison. The helpers share the names of the functions they call but leave out the
// output argument. Widths in pixels are turned into byte counts first, so the expected cuts follow
// from one division.
GameEntry game(int id, const std::string& title) {
    GameEntry entry;
    entry.videopac_id = id;
    entry.title = title;
    entry.rom_filename = title + ".bin";
    entry.rom_path = "/roms/" + entry.rom_filename;
    return entry;
}

// Copies as many lines as size() reports, so a size not lowered after a longer text would show up
// as extra lines in the comparison.
std::vector<std::string> as_vector(const TextLines& lines) {
    std::vector<std::string> copy;
    for (std::size_t i = 0; i < lines.size(); ++i) copy.push_back(lines[i]);
    return copy;
}

// The screen writes its texts into storage it keeps between frames; each helper below reuses
// one buffer for all its calls, so every case also checks that nothing of the text before it
// is left over.
std::string fit_text(std::string_view text, float width, float factor) {
    static std::string out;
    // The zelvik:: prefix is needed: the plain name would find this helper first, which hides the
    // function of the enclosing namespace.
    zelvik::fit_text(out, text, width, factor);
    return out;
}

std::string game_row_text(const GameEntry& entry, std::size_t position, int view,
                          bool import_center, float list_w) {
    static std::string out;
    zelvik::game_row_text(out, entry, position, view, import_center, list_w);
    return out;
}

std::vector<std::string> wrap_description(std::string_view text, std::size_t width) {
    static TextLines lines;
    zelvik::wrap_description(text, width, lines);
    return as_vector(lines);
}

std::vector<std::size_t> favorite_indices(const std::vector<GameEntry>& library) {
    // Starts with six stale indices, so even the first call fails unless the function empties the
    // vector before filling it.
    static std::vector<std::size_t> indices{7, 7, 7, 7, 7, 7};
    zelvik::favorite_indices(library, indices);
    return indices;
}

std::string favorite_row_text(const GameEntry& entry, float area_w) {
    static std::string out;
    zelvik::favorite_row_text(out, entry, area_w);
    return out;
}

std::vector<std::string> information_lines(const GameEntry& entry) {
    static TextLines lines;
    zelvik::information_lines(entry, lines);
    return as_vector(lines);
}

// A byte counts as 8 pixels times the factor, and n is the width divided by that, rounded down. A
// text longer than n keeps n - 3 bytes plus three dots: 53 pixels at factor 1.3 give 53 / 10.4, so
// n = 5 and "AB..." remains. From n = 3 down there is no room for a letter and the dots, so the
// text is cut without them.
TEST(LibraryScreen, FitTextCutsByBytes) {
    struct Case {
        const char* text;
        float width, factor;
        const char* fitted;
    } cases[] = {
        {"ABCDEFGHIJ", 80.0f, 1.0f, "ABCDEFGHIJ"},  // exactly fits: n = 10
        {"ABCDEFGHIJ", 79.0f, 1.0f, "ABCDEF..."},   // n = 9
        {"ABCDEFGHIJ", 32.0f, 1.0f, "A..."},        // n = 4
        {"ABCDEFGHIJ", 24.0f, 1.0f, "ABC"},         // n = 3: hard cut, no dots
        {"ABCDEFGHIJ", -5.0f, 1.0f, ""},            // width below 1 counts as 1
        {"ABCDEFGHIJ", 53.0f, 1.3f, "AB..."},       // 53 / 10.4 = 5.1
        {"", 100.0f, 1.0f, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fit_text(c.text, c.width, c.factor), c.fitted) << c.text << " " << c.width;
    }
}

// The window holds 18 rows and starts at selected - 9, held between 0 and count - 18. For 19 of 25
// that is 10, lowered to 7. Lists shorter than 18 and selections above the tenth row must start at
// 0; in unsigned arithmetic either subtraction would wrap to a huge number there.
TEST(LibraryScreen, ListKeepsTheSelectionOnTheTenthRow) {
    struct Case {
        std::size_t selected, count, first;
    } cases[] = {
        {19, 30, 10},  // the 20th of 30: rows 11 to 28, the selection on the tenth
        {19, 25, 7},   // the end of the list pulls the window back
        {24, 25, 7},   // the last of 25: rows 8 to 25
        {0, 25, 0},   {9, 25, 0}, {10, 25, 1}, {5, 10, 0}, {17, 18, 0}, {30, 100, 21},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(list_first_row(c.selected, c.count), c.first)
            << "selected " << c.selected << " of " << c.count;
    }
}

// A row is built from an optional import mark, a two-digit number, an optional star, the title and
// an optional play count.
TEST(LibraryScreen, RowTextsPerViewAndTab) {
    GameEntry played = game(7, "Munchkin");
    played.favorite = true;
    played.play_count = 12;
    // The play count in brackets belongs to the most played view; the next check has the same
    // entry without it in the full list.
    EXPECT_EQ(game_row_text(played, 0, kViewMostPlayed, false, 800.0f), "07  * Munchkin  [12]");
    EXPECT_EQ(game_row_text(played, 0, kViewAllGames, false, 800.0f), "07  * Munchkin");

    GameEntry unnumbered = game(0, "Homebrew");
    // An entry with number 0 shows its place in the list instead, counted from one: position 4
    // becomes 05.
    EXPECT_EQ(game_row_text(unnumbered, 4, kViewAllGames, false, 800.0f), "05  Homebrew");

    GameEntry listed_only = game(12, "Golf");
    // The import mark follows the ROM path: an empty one gives "[ ]", a set one "[x]". The test
    // creates no file at either path.
    listed_only.rom_path.clear();
    EXPECT_EQ(game_row_text(listed_only, 0, kViewAllGames, true, 800.0f), "[ ] 12  Golf");
    EXPECT_EQ(game_row_text(unnumbered, 0, kViewAllGames, true, 800.0f), "[x] 01  Homebrew");
}

TEST(LibraryScreen, RowTextIsCutAtNinePointFourFourPixelsAByte) {
    const GameEntry long_title = game(1, "Pickaxe Pete and the Mines of Doom");  // 38 bytes
    // c = (w - 62) / 9.44 = 10.
    EXPECT_EQ(game_row_text(long_title, 0, kViewAllGames, false, 62.0f + 9.44f * 10.5f),
              "01  Pic...");
    // c = 3 leaves the text whole.
    EXPECT_EQ(game_row_text(long_title, 0, kViewAllGames, false, 62.0f + 9.44f * 3.5f),
              "01  Pickaxe Pete and the Mines of Doom");
    // Here 10 - 62 is negative. The count must not turn into a huge or zero length; the text stays
    // whole, as with c = 3.
    EXPECT_EQ(game_row_text(long_title, 0, kViewAllGames, false, 10.0f),
              "01  Pickaxe Pete and the Mines of Doom");
}

// A newline ends a line rather than separating two, so "A\n" gives one line, "\n" one empty line
// and an empty text none. Carriage returns are dropped.
TEST(LibraryScreen, DescriptionWrapping) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(wrap_description("A\n\nB", 20), (Lines{"A", "", "B"}));
    EXPECT_EQ(wrap_description("A\r\n\r\nB\n", 20), (Lines{"A", "", "B"}));
    EXPECT_EQ(wrap_description("A\n", 20), (Lines{"A"}));
    EXPECT_EQ(wrap_description("\n", 20), (Lines{""}));
    EXPECT_EQ(wrap_description("", 20), (Lines{}));
    // "one two " fills the width of 8, and the space at the break belongs to neither line.
    EXPECT_EQ(wrap_description("one two three", 8), (Lines{"one two", "three"}));
    // The line ends at the last space within reach; earlier spaces of a run stay on it.
    EXPECT_EQ(wrap_description("one   two", 4), (Lines{"one ", "two"}));
    // A word longer than the width is cut into pieces of that width, and its rest shares a line
    // with the next word: "kl xy" is exactly 5 bytes.
    EXPECT_EQ(wrap_description("abcdefghijkl xy", 5), (Lines{"abcde", "fghij", "kl xy"}));
    // A space directly after a full line still counts as within reach, so "abc" ends there and the
    // next line does not begin with the space.
    EXPECT_EQ(wrap_description("abc defgh", 3), (Lines{"abc", "def", "gh"}));
    EXPECT_EQ(wrap_description("exact fit", 9), (Lines{"exact fit"}));
    EXPECT_EQ(description_wrap_width(646.0f), 77u);  // (646 - 30) / 8
    EXPECT_EQ(description_wrap_width(10.0f), 2u);    // at least 20 pixels
}

// The fields are filled from the weakest to the strongest, so each step shows that the new one
// wins while the earlier one is still set.
TEST(LibraryScreen, DescriptionFallbacks) {
    GameEntry entry = game(1, "X");
    EXPECT_EQ(description_text(entry),
              "No game description available. Open Cartridge and choose Edit Info to add one.");
    entry.short_description = "short";
    EXPECT_EQ(description_text(entry), "short");
    entry.description = "long";
    EXPECT_EQ(description_text(entry), "long");
}

TEST(LibraryScreen, FavouritesInByteOrderOfTitles) {
    // Capitals sort before small letters by byte value, so both "A" entries precede "a" and "b".
    // Of the two equal titles, index 1 comes before index 3.
    std::vector<GameEntry> library = {game(1, "b"), game(2, "A"), game(3, "a"), game(4, "A")};
    for (GameEntry& entry : library) entry.favorite = true;
    library[3].rom_filename = "second A.bin";
    // Added after the loop, so it is not marked. Its title starts with a digit and would sort
    // first if the filter let it through.
    library.push_back(game(5, "0 not a favourite"));
    EXPECT_EQ(favorite_indices(library), (std::vector<std::size_t>{1, 3, 2, 0}));

    EXPECT_EQ(favorite_row_text(game(5, "Blobbers"), 200.0f), "05  Blobbers");
    // Without a number this box shows dashes, unlike the game list, which falls back to the
    // position.
    EXPECT_EQ(favorite_row_text(game(0, "Blobbers"), 200.0f), "--  Blobbers");
    // (f.w - 24) / 6.72 = 7 bytes.
    EXPECT_EQ(favorite_row_text(game(12, "Blobbers"), 24.0f + 6.72f * 7.5f), "12  ...");
    // Three bytes give a cut without dots, while the game list leaves its text whole at that
    // count.
    EXPECT_EQ(favorite_row_text(game(12, "Blobbers"), 24.0f + 6.72f * 3.5f), "12 ");
}

TEST(LibraryScreen, InformationLines) {
    GameEntry entry = game(0, "X");
    entry.publisher = "Philips";
    entry.screenshot_paths = {"a.png", "b.png"};
    const std::vector<std::string> lines = information_lines(entry);
    // Stops the test here when lines are missing, since the checks below index up to 12.
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[0], "Videopac No.: -");
    EXPECT_EQ(lines[1], "Publisher: Philips");
    EXPECT_EQ(lines[2], "Developer: -");
    EXPECT_EQ(lines[10], "Manual: No");
    EXPECT_EQ(lines[11], "Screenshots: 2");
    EXPECT_EQ(lines[12], "Favorite: No");
    entry.videopac_id = 38;
    // A set path is enough for "Available"; the test puts no file there.
    entry.manual_path = "/m/38.pdf";
    entry.favorite = true;
    EXPECT_EQ(information_lines(entry)[0], "Videopac No.: 38");
    EXPECT_EQ(information_lines(entry)[10], "Manual: Available");
    EXPECT_EQ(information_lines(entry)[12], "Favorite: Yes");
}

// Seconds are rounded down to minutes, and from one hour on the minutes are shown even when 0. The
// last case does not fit in 32 bits: 5000000000 s are 1388888 h with 3200 s left, which is 53 min.
TEST(LibraryScreen, TimePlayedShowsOnlyOnceTheGameWasPlayed) {
    const struct {
        std::int64_t seconds;
        const char* text;
    } cases[] = {
        {0, ""},
        {-5, ""},
        {59, "Time played: under 1 min"},
        {60, "Time played: 1 min"},
        {12 * 60 + 59, "Time played: 12 min"},
        {3 * 3600, "Time played: 3 h 0 min"},
        {3 * 3600 + 12 * 60 + 30, "Time played: 3 h 12 min"},
        {5000000000LL, "Time played: 1388888 h 53 min"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(time_played_text(c.seconds), c.text);
        GameEntry entry = game(5, "X");
        entry.time_played = c.seconds;
        const std::vector<std::string> lines = information_lines(entry);
        // An empty expected text stands for no line at all, not for a blank one. When there is a
        // time it goes in at index 1 and moves the publisher to index 2.
        if (c.text[0] == '\0') {
            EXPECT_EQ(lines.size(), 13u) << "an unplayed game looks as before";
        } else {
            ASSERT_EQ(lines.size(), 14u);
            EXPECT_EQ(lines[1], c.text);
            EXPECT_EQ(lines[2], "Publisher: -");
        }
    }
}

TEST(LibraryScreen, BoxesAtTheDefaultWindowSize) {
    // content_inner of a 1200 x 900 window.
    const SDL_FRect ci{463.24f, 203.0f, 711.76f, 594.0f};
    const LibraryBoxes b = library_boxes(ci);
    const float t = 711.76f * 0.22f;   // 156.59 -> 210
    const float iw = 711.76f * 0.3f;   // 213.53 -> 270
    const float top = 594.0f * 0.61f;  // 362.34
    // Shows that both shares of the width fall below their minimum here, so the expectations below
    // use 210 and 270.
    EXPECT_LT(t, 210.0f);
    EXPECT_LT(iw, 270.0f);
    EXPECT_FLOAT_EQ(b.cover.x, ci.x + 12.0f);
    // The cover takes the width left over: 44 is a margin of 12 on both sides plus two gaps of 10,
    // which leaves 187.76.
    EXPECT_FLOAT_EQ(b.cover.w, 711.76f - 270.0f - 210.0f - 44.0f);
    EXPECT_FLOAT_EQ(b.cover.h, top - 12.0f);
    EXPECT_FLOAT_EQ(b.information.x, b.cover.x + b.cover.w + 10.0f);
    EXPECT_FLOAT_EQ(b.information.w, 270.0f);
    EXPECT_FLOAT_EQ(b.quick.x, b.information.x + 280.0f);
    EXPECT_FLOAT_EQ(b.quick.w, 210.0f);
    EXPECT_FLOAT_EQ(b.quick.h, kQuickSettingsHeight) << "as tall as its rows";
    EXPECT_FLOAT_EQ(b.favorites.y, b.quick.y + b.quick.h + 10.0f);
    // The favourites box takes the height left under the quick settings, so both columns end on
    // the same line.
    EXPECT_FLOAT_EQ(b.favorites.y + b.favorites.h, b.cover.y + b.cover.h);
    EXPECT_FLOAT_EQ(b.description.y, ci.y + top + 10.0f);
    EXPECT_FLOAT_EQ(b.description.h, 594.0f - top - 22.0f);
    EXPECT_FLOAT_EQ(b.description.w, 711.76f - 24.0f);
    // The lowest panel (an 800 x 600 window) keeps the top row at 330: the whole quick
    // settings box and a favourites box of one row.
    const LibraryBoxes low = library_boxes({0, 0, 631.0f, 494.0f});
    EXPECT_FLOAT_EQ(low.cover.h, 318.0f);
    EXPECT_FLOAT_EQ(low.description.y, 340.0f);
    EXPECT_FLOAT_EQ(low.quick.h, kQuickSettingsHeight);
    EXPECT_FLOAT_EQ(low.favorites.h, 69.0f);
    EXPECT_EQ(favorite_rows(box_area(low.favorites)), 1);
}

}  // namespace
}  // namespace zelvik
