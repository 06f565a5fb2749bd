// SPDX-License-Identifier: Zlib
// PdfPageSource on Windows: PDFium (the same bound calls as the first-page preview), loaded
// when the reader opens its first document.
#pragma once

#include <string>
#include <utility>

#include "platform/pdf_pages.h"
#include "platform/windows/pdfium_api.h"

namespace zelvik {

class PdfiumPdfPageSource : public PdfPageSource {
  public:
    explicit PdfiumPdfPageSource(std::wstring file_name = L"pdfium.dll")
        : api(std::move(file_name)) {}

    // The documents it opens use `api`: they must be closed before the source goes.
    std::unique_ptr<PdfPages> open(const std::filesystem::path& path) override;

    PdfiumApi api;
};

}  // namespace zelvik
