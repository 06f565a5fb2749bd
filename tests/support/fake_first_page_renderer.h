// SPDX-License-Identifier: Zlib
// A scripted first-page source for tests: every render gives `image` (none: no preview) and
// is recorded, as is every reset.
#pragma once

#include <vector>

#include "platform/first_page_renderer.h"

namespace zelvik {

class FakeFirstPageRenderer : public FirstPageRenderer {
  public:
    std::optional<PageImage> render_first_page(const std::filesystem::path& path) override {
        rendered.push_back(path);
        return image;
    }
    void reset() override { ++resets; }

    // A white page of the given size.
    static PageImage white_page(int width, int height);

    std::optional<PageImage> image;
    std::vector<std::filesystem::path> rendered;
    int resets = 0;
};

}  // namespace zelvik
