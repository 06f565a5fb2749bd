// SPDX-License-Identifier: Zlib
// Reading a PDF manual page by page, for the manual reader during a game: how many pages it
// has, each page's size, and any page drawn over white at the size the reader asks for.
// poppler implements it (platform/poppler_pdf_pages.h); tests of the reader may script it.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/page_image.h"

namespace zelvik {

// A page's size in PDF points (1/72 inch).
struct PageSize {
    double width = 0.0;
    double height = 0.0;
};

// One open document. Pages are numbered from 0.
class PdfPages {
  public:
    virtual ~PdfPages() = default;

    virtual int page_count() const = 0;
    // None for an index out of range or a page without a usable size.
    virtual std::optional<PageSize> page_size(int index) = 0;
    // The page drawn over white, scaled to exactly width × height pixels (each 1 .. 8192).
    // None when the page cannot be drawn.
    virtual std::optional<PageImage> render_page(int index, int width, int height) = 0;
};

class PdfPageSource {
  public:
    virtual ~PdfPageSource() = default;
    // The document at `path`; null when the rendering library is missing, the file is not a
    // readable PDF or it has no pages.
    virtual std::unique_ptr<PdfPages> open(const std::filesystem::path& path) = 0;
};

struct PixelSize {
    int width = 0;
    int height = 0;
};

// The largest picture of a page of width × height points that fits in 1200 × 1600 pixels with
// the page's aspect ratio, each side rounded to the nearest pixel and at least 1: the size of
// the manual preview.
PixelSize first_page_size(double width, double height);

// The largest width × height (each at least 1 pixel) that shows a page of `page` points whole
// inside `box_width` × `box_height` pixels with its aspect ratio.
void fit_page(PageSize page, int box_width, int box_height, int& width, int& height);

}  // namespace zelvik
