// SPDX-License-Identifier: Zlib
// PdfPageSource on Linux: poppler-glib and cairo loaded at run time (the same bound calls as
// the first-page preview), opened when the reader opens its first document.
#pragma once

#include <utility>

#include "platform/pdf_pages.h"
#include "platform/poppler_api.h"

namespace zelvik {

class PopplerPdfPageSource : public PdfPageSource {
  public:
    explicit PopplerPdfPageSource(PopplerLibraryNames names = {}) : api(std::move(names)) {}

    // The documents it opens use `api`: they must be closed before the source goes.
    std::unique_ptr<PdfPages> open(const std::filesystem::path& path) override;

    PopplerApi api;
};

}  // namespace zelvik
