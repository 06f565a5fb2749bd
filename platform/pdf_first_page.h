// SPDX-License-Identifier: Zlib
// Rendering the first page of a PDF file for the manual preview, through the run-time bound
// poppler and cairo calls.
#pragma once

#include <filesystem>
#include <optional>

#include "platform/page_image.h"
#include "platform/pdf_pages.h"
#include "platform/poppler_api.h"

namespace zelvik {

// The first page drawn over white. None when the libraries are not available (loading them on
// the first call since the last reset), the file is not a readable PDF, it has no pages or the
// first page has no size.
std::optional<PageImage> render_first_page(PopplerApi& api, const std::filesystem::path& path);

}  // namespace zelvik
