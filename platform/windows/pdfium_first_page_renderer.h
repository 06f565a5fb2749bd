// SPDX-License-Identifier: Zlib
// FirstPageRenderer on Windows: PDFium, loaded when the first page is asked for.
#pragma once

#include <string>
#include <utility>

#include "platform/first_page_renderer.h"
#include "platform/windows/pdfium_api.h"
#include "platform/windows/pdfium_drawing.h"

namespace zelvik {

class PdfiumFirstPageRenderer : public FirstPageRenderer {
  public:
    explicit PdfiumFirstPageRenderer(std::wstring file_name = L"pdfium.dll")
        : api(std::move(file_name)) {}

    std::optional<PageImage> render_first_page(const std::filesystem::path& path) override {
        return zelvik::render_first_page(api, path);
    }
    void reset() override { api.reset(); }

    PdfiumApi api;
};

}  // namespace zelvik
