// SPDX-License-Identifier: Zlib
// FakeFirstPageRenderer's ready-made page.
#include "support/fake_first_page_renderer.h"

namespace zelvik {

PageImage FakeFirstPageRenderer::white_page(int width, int height) {
    PageImage page;
    page.width = width;
    page.height = height;
    page.stride = width * 4;
    page.pixels.assign(static_cast<std::size_t>(page.stride) * static_cast<std::size_t>(height),
                       0xFF);
    return page;
}

}  // namespace zelvik
