// SPDX-License-Identifier: Zlib
// The text editor window on Windows: a resizable window with a multi-line EDIT control and
// Save / Cancel, running its own message loop while the window that was active stays
// disabled.
#pragma once

#include "platform/text_editor.h"

namespace zelvik {

class Win32TextEditor : public TextEditor {
  public:
    bool edit_text_modal(const char* title, std::string& text) override;
};

// The editor's window class and the ids of its controls, for whoever drives the window.
inline constexpr const wchar_t* kEditorWindowClass = L"Zelvik_MetadataTextEditor";
inline constexpr int kEditorTextId = 1001;
inline constexpr int kEditorSaveId = 1002;
inline constexpr int kEditorCancelId = 1003;

}  // namespace zelvik
