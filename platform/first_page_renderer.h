// SPDX-License-Identifier: Zlib
// The manual preview's source of first-page pictures: what the Manual screen asks for and
// resets. poppler implements it; tests use a scripted fake.
#pragma once

#include <filesystem>
#include <optional>

#include "platform/page_image.h"

namespace zelvik {

class FirstPageRenderer {
  public:
    virtual ~FirstPageRenderer() = default;
    // The first page of the PDF at `path`, at most 1200 × 1600 pixels; none when there is no
    // preview (no library, not a PDF, no pages, a page without size).
    virtual std::optional<PageImage> render_first_page(const std::filesystem::path& path) = 0;
    // Releases the rendering library; the next render loads it again.
    virtual void reset() = 0;
};

}  // namespace zelvik
