// SPDX-License-Identifier: Zlib
// The text editor window's size, limit and layout, the same on every desktop.
#pragma once

namespace zelvik {

// The window's first size, centred on the screen.
inline constexpr int kEditorWidth = 760;
inline constexpr int kEditorHeight = 500;
// The most characters the text may grow to by typing or pasting.
inline constexpr long kEditorTextLimit = 1048576;

struct EditorRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

struct EditorLayout {
    EditorRect text;
    EditorRect save;
    EditorRect cancel;
};

// Where the controls go in a client area of width × height. The layout never uses less than
// 320 × 120, so the buttons keep their place when the window is made tiny.
EditorLayout editor_layout(int width, int height);

}  // namespace zelvik
