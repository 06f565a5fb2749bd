// SPDX-License-Identifier: Zlib
// Questions and warnings shown to the user in a modal box: what the front-end and the import
// operations pass and the answer they rely on. SDL's message box implements it; tests use a
// scripted fake.
#pragma once

#include <string>
#include <vector>

namespace zelvik {

enum class MessageIcon { kInformation, kWarning, kError };

// Which answer Return gives. Escape always answers No.
enum class DefaultAnswer { kYes, kNo };

struct YesNoQuestion {
    std::string caption;
    std::string text;
    MessageIcon icon = MessageIcon::kWarning;
    DefaultAnswer default_answer = DefaultAnswer::kNo;
};

// A question answered by one of a few named buttons, shown left to right; Return gives the
// first, Escape or closing the box gives none.
struct ChoiceQuestion {
    std::string caption;
    std::string text;
    MessageIcon icon = MessageIcon::kInformation;
    std::vector<std::string> answers;
};

class MessageBoxes {
  public:
    virtual ~MessageBoxes() = default;
    // Blocks until answered. True only for Yes; a box that cannot be shown answers No.
    virtual bool ask_yes_no(const YesNoQuestion& question) = 0;
    // Blocks until answered: the index of the chosen answer, or -1 for none (Escape, closed,
    // or a box that cannot be shown).
    virtual int ask_choice(const ChoiceQuestion& question) = 0;
    // A warning with an OK button; blocks until closed.
    virtual void show_warning(const std::string& caption, const std::string& text) = 0;
};

}  // namespace zelvik
