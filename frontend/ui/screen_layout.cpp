// SPDX-License-Identifier: Zlib
// The panel geometry shared by every screen and by the mouse handler.
#include "frontend/ui/screen_layout.h"

#include <algorithm>

namespace zelvik {

ScreenLayout compute_layout(float window_w, float window_h) {
    const float w = window_w;
    const float h = window_h;
    const float margin = std::clamp(w * 0.015f, 12.0f, 28.0f);
    const float gap = std::clamp(w * 0.01f, 8.0f, 18.0f);
    const float available = w - 2.0f * margin - gap;
    float list_w = std::clamp(available * 0.37f, 300.0f, 620.0f);
    float content_w = available - list_w;
    if (content_w < 360.0f) {
        // The content panel keeps its 360 even when the list must become narrower.
        list_w = available - 360.0f;
        content_w = 360.0f;
    }
    const float panel_h = std::max(h - kPanelTop - 96.0f, 220.0f);

    ScreenLayout layout;
    layout.list_outer = {margin, kPanelTop, list_w, panel_h};
    layout.list_inner = {margin + 7.0f, kPanelTop + 7.0f, list_w - 14.0f, panel_h - 14.0f};
    const float content_x = margin + list_w + gap;
    layout.content_outer = {content_x, kPanelTop, content_w, panel_h};
    layout.content_inner = {content_x + 7.0f, kPanelTop + 7.0f, content_w - 14.0f, panel_h - 14.0f};
    return layout;
}

}  // namespace zelvik
