// SPDX-License-Identifier: Zlib
// The fields of the game data editor, in screen order: the edited fields of the game fields
// table (library/game_fields.h) with the label shown, the text of the game it edits and how
// it is edited. The editor's drawing, its clicks, the text insertion and the field selection
// all read this one list.
#pragma once

#include <algorithm>
#include <array>
#include <iterator>
#include <string>

#include "library/game_entry.h"
#include "library/game_fields.h"

namespace zelvik {

struct EditField {
    const char* label;
    std::string GameEntry::*member;  // null for the manual path (the app's edit_manual_path)
    EditKind kind;
};

inline constexpr int kEditFieldCount =
    static_cast<int>(std::count_if(std::begin(kGameFields), std::end(kGameFields), is_edited));

inline constexpr std::array<EditField, kEditFieldCount> kEditFields = [] {
    std::array<EditField, kEditFieldCount> fields{};
    int next = 0;
    for (const GameField& field : kGameFields) {
        if (is_edited(field)) fields[next++] = {field.label, text_member(field), field.edit};
    }
    return fields;
}();

inline constexpr int kManualPathField = [] {
    for (int i = 0; i < kEditFieldCount; ++i) {
        if (kEditFields[i].kind == EditKind::kManualPath) return i;
    }
    return -1;
}();

}  // namespace zelvik
