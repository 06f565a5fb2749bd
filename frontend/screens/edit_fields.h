// SPDX-License-Identifier: Zlib
// The fourteen fields of the game data editor, in screen order: the label shown, the text of
// the game it edits and how it is edited. The editor's drawing, its clicks, the text insertion
// and the field selection all read this one table.
#pragma once

#include <string>

#include "library/game_entry.h"

namespace zelvik {

enum class EditKind {
    typed,        // typed in place with SDL text input
    long_text,    // opens the text editor window
    manual_path,  // typed in place; the text is the app's edit_manual_path, not a game field
};

struct EditField {
    const char* label;
    std::string GameEntry::*member;  // null for the manual path
    EditKind kind;
};

inline constexpr int kEditFieldCount = 14;
inline constexpr int kManualPathField = 13;

inline constexpr EditField kEditFields[kEditFieldCount] = {
    {"Title", &GameEntry::title, EditKind::typed},
    {"Year", &GameEntry::year, EditKind::typed},
    {"Publisher", &GameEntry::publisher, EditKind::typed},
    {"Developer", &GameEntry::developer, EditKind::typed},
    {"Genre", &GameEntry::genre, EditKind::typed},
    {"Players", &GameEntry::players, EditKind::typed},
    {"Controls", &GameEntry::controls, EditKind::typed},
    {"Voice Module", &GameEntry::voice_module, EditKind::typed},
    {"Videopac+", &GameEntry::videopac_plus_text, EditKind::typed},
    {"Rating", &GameEntry::rating, EditKind::typed},
    {"Short Description", &GameEntry::short_description, EditKind::long_text},
    {"Game Description", &GameEntry::description, EditKind::long_text},
    {"Trivia / History", &GameEntry::trivia, EditKind::long_text},
    {"Manual Path", nullptr, EditKind::manual_path},
};

}  // namespace zelvik
