// SPDX-License-Identifier: Zlib
// The fields of a game that are stored, read from metadata files, edited or shown, declared
// once: for each its label, its GameEntry member, its column in the games table, its keys in
// metadata files, how the game data editor edits it, and its line in the Library's
// information box. The database lookup and update, the metadata parser, the editor's fields
// and the information lines all take their lists from `kGameFields`. A new field is one row
// here, plus the column addition that brings existing database files up to date.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "library/game_entry.h"

namespace zelvik {

// How the game data editor edits a field.
enum class EditKind {
    kNone,        // not edited
    kTyped,       // kTyped in place with SDL text input
    kLongText,    // opens the text editor window
    kManualPath,  // kTyped in place as text (the editor's edit_manual_path), kept as a path
};

// The GameEntry member that holds a field. Its type decides how the field is read from the
// database (a text replaces only when non-empty, a path is joined to the root folder, numbers
// and flags are taken as they are) and how its information line shows it.
using GameFieldMember =
    std::variant<std::string GameEntry::*, std::filesystem::path GameEntry::*, bool GameEntry::*,
                 std::int32_t GameEntry::*, std::int64_t GameEntry::*,
                 std::vector<std::filesystem::path> GameEntry::*>;

// The keys of a field in metadata files, lower case.
struct MetadataKeys {
    std::array<const char*, 2> names{};  // unused entries are null
    bool skip_empty = false;             // an empty value leaves the field as it is
};

// A field's line in the Library's information box: "label: value".
struct InformationLine {
    int position = -1;            // line number from the top; -1 = not shown
    const char* label = nullptr;  // null = the field's own label
};

struct GameField {
    const char* label;
    GameFieldMember member;
    const char* column = nullptr;  // column of the games table; null = not stored
    MetadataKeys metadata;
    EditKind edit = EditKind::kNone;
    InformationLine information;
};

// Stored fields are read in table order by the database lookup; the edited ones are in the
// editor's screen order, which is also the order of the UPDATE's parameters. A row leaves out
// what the field lacks; GCC before 14 warns about every such row all the same.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ < 14
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
inline constexpr GameField kGameFields[] = {
    {.label = "Favorite",
     .member = &GameEntry::favorite,
     .column = "favorite",
     .information = {.position = 12}},
    {.label = "Play Count", .member = &GameEntry::play_count, .column = "play_count"},
    {.label = "Last Played", .member = &GameEntry::last_played, .column = "last_played"},
    {.label = "Title",
     .member = &GameEntry::title,
     .column = "user_title",
     .metadata = {.names = {"title"}, .skip_empty = true},
     .edit = EditKind::kTyped},
    {.label = "Year",
     .member = &GameEntry::year,
     .column = "year",
     .metadata = {.names = {"year"}},
     .edit = EditKind::kTyped,
     .information = {.position = 3}},
    {.label = "Publisher",
     .member = &GameEntry::publisher,
     .column = "publisher",
     .metadata = {.names = {"publisher"}},
     .edit = EditKind::kTyped,
     .information = {.position = 1}},
    {.label = "Developer",
     .member = &GameEntry::developer,
     .column = "developer",
     .metadata = {.names = {"developer"}},
     .edit = EditKind::kTyped,
     .information = {.position = 2}},
    {.label = "Genre",
     .member = &GameEntry::genre,
     .column = "genre",
     .metadata = {.names = {"genre"}},
     .edit = EditKind::kTyped,
     .information = {.position = 4}},
    {.label = "Players",
     .member = &GameEntry::players,
     .column = "players",
     .metadata = {.names = {"players"}},
     .edit = EditKind::kTyped,
     .information = {.position = 5}},
    {.label = "Controls",
     .member = &GameEntry::controls,
     .column = "controls",
     .metadata = {.names = {"controller", "controls"}},
     .edit = EditKind::kTyped,
     .information = {.position = 6}},
    {.label = "Voice Module",
     .member = &GameEntry::voice_module,
     .column = "voice_module",
     .metadata = {.names = {"voice_module", "voice"}},
     .edit = EditKind::kTyped,
     .information = {.position = 7}},
    {.label = "Videopac+",
     .member = &GameEntry::videopac_plus_text,
     .column = "videopac_plus_text",
     .metadata = {.names = {"videopac_plus", "plus"}},
     .edit = EditKind::kTyped,
     .information = {.position = 8}},
    {.label = "Rating",
     .member = &GameEntry::rating,
     .column = "rating",
     .metadata = {.names = {"rating"}},
     .edit = EditKind::kTyped,
     .information = {.position = 9}},
    {.label = "Short Description",
     .member = &GameEntry::short_description,
     .column = "short_description",
     .metadata = {.names = {"short_description"}},
     .edit = EditKind::kLongText},
    {.label = "Game Description",
     .member = &GameEntry::description,
     .column = "user_description",
     .metadata = {.names = {"description"}},
     .edit = EditKind::kLongText},
    {.label = "Trivia / History",
     .member = &GameEntry::trivia,
     .column = "trivia",
     .metadata = {.names = {"trivia"}},
     .edit = EditKind::kLongText},
    {.label = "Manual Path",
     .member = &GameEntry::manual_path,
     .column = "manual_path",
     .metadata = {.names = {"manual", "manual_path"}},
     .edit = EditKind::kManualPath,
     .information = {.position = 10, .label = "Manual"}},
    {.label = "Time Played", .member = &GameEntry::time_played, .column = "time_played"},
    {.label = "Videopac No.", .member = &GameEntry::videopac_id, .information = {.position = 0}},
    {.label = "Screenshots",
     .member = &GameEntry::screenshot_paths,
     .information = {.position = 11}},
};
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ < 14
#pragma GCC diagnostic pop
#endif

inline constexpr bool is_stored(const GameField& field) {
    return field.column != nullptr;
}
inline constexpr bool is_edited(const GameField& field) {
    return field.edit != EditKind::kNone;
}

// The stored fields, in table order; each one's result column in the database lookup is its
// index here plus the lookup's first field column.
std::span<const GameField* const> stored_game_fields();
// The edited fields, in the editor's order.
std::span<const GameField* const> edited_game_fields();
// The fields with an information line, by line.
std::span<const GameField* const> information_fields();

// The field's text member, or null when its member holds something else.
inline constexpr std::string GameEntry::*text_member(const GameField& field) {
    // Not std::get_if: under GCC 12's undefined-behaviour sanitizer its pointer check is no
    // constant expression.
    using Text = std::string GameEntry::*;
    return std::holds_alternative<Text>(field.member) ? std::get<Text>(field.member) : nullptr;
}

// Appends "label: value" of the field's information line to `out`: a text as it is, a path
// as "Available" or "No", a flag as "Yes" or "No", a number in decimal, a list as its count;
// "-" for an empty text and for a number below 1.
void append_information_line(std::string& out, const GameField& field, const GameEntry& game);

// The field whose metadata key is `key` (lower case), or null.
const GameField* field_for_metadata_key(std::string_view key);

}  // namespace zelvik
