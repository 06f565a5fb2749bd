// SPDX-License-Identifier: Zlib
// Editing one long text (a game's description, a project page) in a window of its own. The
// callers rely only on this: a blocking edit with a title that says whether the user saved.
// A GTK window implements it; tests use a scripted fake.
#pragma once

#include <string>

namespace zelvik {

class TextEditor {
  public:
    virtual ~TextEditor() = default;
    // Shows `text` under the title ("Metadata" when `title` is null) and blocks until the user
    // saves or cancels. On save `text` becomes the edited UTF-8 text and the result is true;
    // otherwise `text` is left as it was. A window that cannot open counts as cancelled.
    virtual bool edit_text_modal(const char* title, std::string& text) = 0;
};

}  // namespace zelvik
