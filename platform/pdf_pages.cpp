// SPDX-License-Identifier: Zlib
// The size rules of the manual preview and of the page reader.
#include "platform/pdf_pages.h"

#include <algorithm>

namespace zelvik {

PixelSize first_page_size(double width, double height) {
    const double scale = std::min(1600.0 / height, 1200.0 / width);
    PixelSize size;
    size.width = std::max(1, static_cast<int>(width * scale + 0.5));
    size.height = std::max(1, static_cast<int>(height * scale + 0.5));
    return size;
}

void fit_page(PageSize page, int box_width, int box_height, int& width, int& height) {
    const double scale =
        std::min(std::max(box_width, 1) / page.width, std::max(box_height, 1) / page.height);
    width = std::max(1, static_cast<int>(page.width * scale + 0.5));
    height = std::max(1, static_cast<int>(page.height * scale + 0.5));
}

}  // namespace zelvik
