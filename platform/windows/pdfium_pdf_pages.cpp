// SPDX-License-Identifier: Zlib
// One open PDFium document; each page is loaded for the call that needs it.
#include "platform/windows/pdfium_pdf_pages.h"

#include "platform/windows/pdfium_drawing.h"

namespace zelvik {
namespace {

// Opens a document, counts its pages once and then serves sizes and images by page index. open()
// hands the document to a PdfiumPages, which loads a page for each request and releases it on
// return. The limit here bounds one image: 8192 × 8192 pixels at 4 bytes each is 256 MiB.
constexpr int kLargestSide = 8192;

// Owns the document but only refers to the api, which must stay loaded until the document is
// closed.
class PdfiumPages : public PdfPages {
  public:
    PdfiumPages(PdfiumApi& api, PdfiumHandle document, int pages)
        : api_(api), document_(std::move(document)), pages_(pages) {}

    int page_count() const override { return pages_; }

    std::optional<PageSize> page_size(int index) override {
        if (index < 0 || index >= pages_) return std::nullopt;
        const PdfiumHandle page = pdfium_page(api_, document_.get(), index);
        if (!page) return std::nullopt;
        return pdfium_page_size(api_, page.get());
    }

    std::optional<PageImage> render_page(int index, int width, int height) override {
        if (index < 0 || index >= pages_) return std::nullopt;
        if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide) {
            return std::nullopt;
        }
        const PdfiumHandle page = pdfium_page(api_, document_.get(), index);
        // The size is read only as a test: a page without a usable size is not drawn.
        if (!page || !pdfium_page_size(api_, page.get())) return std::nullopt;
        return draw_pdfium_page(api_, page.get(), width, height);
    }

  private:
    PdfiumApi& api_;
    PdfiumHandle document_;
    int pages_ = 0;
};

}  // namespace

std::unique_ptr<PdfPages> PdfiumPdfPageSource::open(const std::filesystem::path& path) {
    if (!api.load()) return nullptr;
    PdfiumHandle document = open_pdfium_document(api, path);
    if (!document) return nullptr;
    const int pages = api.FPDF_GetPageCount(document.get());
    // On this return the local handle closes the document; further down, ownership moves to the
    // PdfiumPages.
    if (pages < 1) return nullptr;
    return std::make_unique<PdfiumPages>(api, std::move(document), pages);
}

}  // namespace zelvik
