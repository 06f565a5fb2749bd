// SPDX-License-Identifier: Zlib
// Scripted message boxes for tests: questions take the next prepared answer; every question
// and warning is recorded.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/message_boxes.h"

namespace zelvik {

struct ShownWarning {
    std::string caption;
    std::string text;
};

class FakeMessageBoxes : public MessageBoxes {
  public:
    // When no answer is left, the question is answered No.
    bool ask_yes_no(const YesNoQuestion& question) override;
    // The next prepared choice; -1 (no answer) when none is left.
    int ask_choice(const ChoiceQuestion& question) override;
    void show_warning(const std::string& caption, const std::string& text) override;

    std::deque<bool> answers;
    std::deque<int> choices;
    std::vector<ChoiceQuestion> choice_questions;
    std::vector<YesNoQuestion> questions;
    std::vector<ShownWarning> warnings;
    // Runs while a warning is shown, as the user acts on the window behind it meanwhile.
    std::function<void()> while_warning_open;
};

}  // namespace zelvik
