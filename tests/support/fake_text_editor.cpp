// SPDX-License-Identifier: Zlib
// FakeTextEditor: records the call, then asks `on_edit` or takes the next answer.
#include "support/fake_text_editor.h"

namespace zelvik {

bool FakeTextEditor::edit_text_modal(const char* title, std::string& text) {
    calls.push_back({title ? std::optional<std::string>(title) : std::nullopt, text});
    if (on_edit) return on_edit(title, text);
    if (answers.empty()) return false;
    std::optional<std::string> answer = answers.front();
    answers.pop_front();
    if (!answer) return false;
    text = *answer;
    return true;
}

}  // namespace zelvik
