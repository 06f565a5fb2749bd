// SPDX-License-Identifier: Zlib
// editor_layout: the text fills the window above the two buttons at the bottom right.
#include "platform/text_editor_layout.h"

#include <algorithm>

namespace zelvik {

EditorLayout editor_layout(int width, int height) {
    const int w = std::max(width, 320);
    const int h = std::max(height, 120);
    EditorLayout layout;
    layout.text = {16, 16, w - 32, h - 74};
    layout.save = {w - 232, h - 46, 100, 30};
    layout.cancel = {w - 116, h - 46, 100, 30};
    return layout;
}

}  // namespace zelvik
