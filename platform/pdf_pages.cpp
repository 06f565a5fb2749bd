// SPDX-License-Identifier: Zlib
// The size rule of the page reader.
#include "platform/pdf_pages.h"

#include <algorithm>

namespace zelvik {

void fit_page(PageSize page, int box_width, int box_height, int& width, int& height) {
    const double scale =
        std::min(std::max(box_width, 1) / page.width, std::max(box_height, 1) / page.height);
    width = std::max(1, static_cast<int>(page.width * scale + 0.5));
    height = std::max(1, static_cast<int>(page.height * scale + 0.5));
}

}  // namespace zelvik
