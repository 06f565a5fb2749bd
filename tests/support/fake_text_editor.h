// SPDX-License-Identifier: Zlib
// A scripted text editor for tests. Each edit is recorded; then either `on_edit` decides (it
// may change the caller's state while the "window" is open, as a user could), or the next
// prepared answer does: a text means saved with that text, none means cancelled.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/text_editor.h"

namespace zelvik {

struct EditorCall {
    std::optional<std::string> title;  // none when the caller passed no title
    std::string text;                  // the text the editor was opened with
};

class FakeTextEditor : public TextEditor {
  public:
    // When neither `on_edit` nor an answer is there, the edit is cancelled.
    bool edit_text_modal(const char* title, std::string& text) override;

    std::function<bool(const char* title, std::string& text)> on_edit;
    std::deque<std::optional<std::string>> answers;
    std::vector<EditorCall> calls;
};

}  // namespace zelvik
