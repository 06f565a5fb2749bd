// SPDX-License-Identifier: Zlib
// The steps that the first-page preview and the page reader share over the bound PDFium
// calls: owning documents and pages, reading a page's size and drawing a page over white.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/page_image.h"
#include "platform/pdf_pages.h"
#include "platform/windows/pdfium_api.h"

namespace zelvik {

// Releases one PDFium handle through the bound call.
struct PdfiumRelease {
    void (*call)(void*) = nullptr;
    void operator()(void* handle) const {
        if (handle && call) call(handle);
    }
};
using PdfiumHandle = std::unique_ptr<void, PdfiumRelease>;

// The document at `path` (given to PDFium as UTF-8), or null. The api must be loaded.
PdfiumHandle open_pdfium_document(PdfiumApi& api, const std::filesystem::path& path);

// Page `index` of `document`, or null.
PdfiumHandle pdfium_page(PdfiumApi& api, void* document, int index);

// The page's size in points; none when it is not positive and finite.
std::optional<PageSize> pdfium_page_size(PdfiumApi& api, void* page);

// The page drawn over white, scaled to width × height pixels (BGRA rows, SDL's ARGB8888).
std::optional<PageImage> draw_pdfium_page(PdfiumApi& api, void* page, int width, int height);

// The preview: the first page at most 1200 × 1600 pixels, loading the library on the first
// call since the last reset. None when the library, the document or its first page is missing.
std::optional<PageImage> render_first_page(PdfiumApi& api, const std::filesystem::path& path);

}  // namespace zelvik
