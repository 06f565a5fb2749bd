// SPDX-License-Identifier: Zlib
// The text editor window on Linux: a GTK 3 window with a scrolled text view and Save / Cancel,
// running its own nested loop so the caller (and SDL's event loop) waits until it is done.
#pragma once

#include "platform/text_editor.h"
#include "platform/text_editor_layout.h"

namespace zelvik {

class GtkTextEditor : public TextEditor {
  public:
    bool edit_text_modal(const char* title, std::string& text) override;
};

}  // namespace zelvik
