// SPDX-License-Identifier: Zlib
// The game fields table: the editor's fields and the information lines it gives, the text of
// each kind of information value, and every metadata key reaching its field.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <variant>
#include <vector>

#include "library/game_fields.h"
#include "library/metadata_file.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> labels(std::span<const GameField* const> fields) {
    std::vector<std::string> result;
    for (const GameField* field : fields) result.emplace_back(field->label);
    return result;
}

TEST(GameFields, EditorFieldsInScreenOrder) {
    const std::vector<std::string> expected = {"Title",
                                               "Year",
                                               "Publisher",
                                               "Developer",
                                               "Genre",
                                               "Players",
                                               "Controls",
                                               "Voice Module",
                                               "Videopac+",
                                               "Rating",
                                               "Short Description",
                                               "Game Description",
                                               "Trivia / History",
                                               "Manual Path"};
    EXPECT_EQ(labels(edited_game_fields()), expected);
    for (const GameField* field : edited_game_fields()) {
        SCOPED_TRACE(field->label);
        EXPECT_TRUE(is_stored(*field)) << "what the editor saves has a column";
        // Only the manual path is kept as something other than a text.
        EXPECT_EQ(text_member(*field) == nullptr, field->edit == EditKind::kManualPath);
    }
}

TEST(GameFields, InformationLinesOfAGame) {
    GameEntry game;
    game.videopac_id = 38;
    game.publisher = "Philips";
    game.year = "1982";
    game.controls = "Joystick";
    game.manual_path = "/m/38.pdf";
    game.screenshot_paths = {"a.png", "b.png"};
    game.favorite = true;
    std::vector<std::string> lines;
    for (const GameField* field : information_fields()) {
        std::string line = "old text";
        line.clear();
        append_information_line(line, *field, game);
        lines.push_back(line);
    }
    const std::vector<std::string> expected = {
        "Videopac No.: 38",  "Publisher: Philips", "Developer: -",    "Year: 1982",   "Genre: -",
        "Players: -",        "Controls: Joystick", "Voice Module: -", "Videopac+: -", "Rating: -",
        "Manual: Available", "Screenshots: 2",     "Favorite: Yes"};
    EXPECT_EQ(lines, expected);

    // The other value of each kind.
    const GameEntry empty;
    const auto line_of = [&](std::size_t position) {
        std::string line;
        append_information_line(line, *information_fields()[position], empty);
        return line;
    };
    EXPECT_EQ(line_of(0), "Videopac No.: -");
    EXPECT_EQ(line_of(10), "Manual: No");
    EXPECT_EQ(line_of(11), "Screenshots: 0");
    EXPECT_EQ(line_of(12), "Favorite: No");
}

// Every key of the table sets its field, in any letter case; only "title" ignores an empty
// value, and the manual keys make a path beside the ROM folder.
TEST(GameFields, EveryMetadataKeyReachesItsField) {
    std::vector<std::string> keys;
    for (const GameField& field : kGameFields) {
        for (const char* name : field.metadata.names) {
            if (!name) continue;
            keys.emplace_back(name);
            SCOPED_TRACE(name);
            GameEntry game;
            game.rom_path = fs::path("/games") / "ROMS" / "vp_01.bin";
            game.title = "Kept";
            std::string key = name;
            for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            apply_metadata_value(game, " " + key + " ", " Value ");
            if (const auto member = text_member(field)) {
                EXPECT_EQ(game.*member, "Value");
                apply_metadata_value(game, name, "");
                EXPECT_EQ(game.*member, field.metadata.skip_empty ? "Value" : "");
            } else {
                EXPECT_EQ(game.manual_path, fs::path("/games") / "Value");
            }
        }
    }
    const std::vector<std::string> expected = {
        "title",         "year",       "publisher",  "developer",         "genre",
        "players",       "controller", "controls",   "voice_module",      "voice",
        "videopac_plus", "plus",       "rating",     "short_description", "description",
        "trivia",        "manual",     "manual_path"};
    EXPECT_EQ(keys, expected);
}

}  // namespace
}  // namespace zelvik
