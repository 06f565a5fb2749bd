// SPDX-License-Identifier: Zlib
// FirstPageRenderer on Linux: poppler-glib and cairo, loaded when the first page is asked for.
#pragma once

#include <utility>

#include "platform/first_page_renderer.h"
#include "platform/pdf_first_page.h"
#include "platform/poppler_api.h"

namespace zelvik {

class PopplerFirstPageRenderer : public FirstPageRenderer {
  public:
    explicit PopplerFirstPageRenderer(PopplerLibraryNames names = {}) : api(std::move(names)) {}

    std::optional<PageImage> render_first_page(const std::filesystem::path& path) override {
        return zelvik::render_first_page(api, path);
    }
    void reset() override { api.reset(); }

    PopplerApi api;
};

}  // namespace zelvik
