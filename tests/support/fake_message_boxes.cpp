// SPDX-License-Identifier: Zlib
// FakeMessageBoxes: answers in order, No when the script has run out.
#include "support/fake_message_boxes.h"

namespace zelvik {

bool FakeMessageBoxes::ask_yes_no(const YesNoQuestion& question) {
    questions.push_back(question);
    if (answers.empty()) return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

int FakeMessageBoxes::ask_choice(const ChoiceQuestion& question) {
    choice_questions.push_back(question);
    if (choices.empty()) return -1;
    const int choice = choices.front();
    choices.pop_front();
    return choice;
}

void FakeMessageBoxes::show_warning(const std::string& caption, const std::string& text) {
    warnings.push_back({caption, text});
    if (while_warning_open) while_warning_open();
}

}  // namespace zelvik
