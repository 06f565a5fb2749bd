// SPDX-License-Identifier: Zlib
// PDF pages through poppler: the document stays open while the reader shows it, each page is
// taken from it when asked for.
#include "platform/poppler_pdf_pages.h"

#include <utility>

#include "platform/poppler_drawing.h"

namespace zelvik {
namespace {

constexpr int kLargestSide = 8192;

class PopplerPdfPages : public PdfPages {
  public:
    PopplerPdfPages(PopplerApi& api, PopplerHandle document, int pages)
        : api(api), document(std::move(document)), pages(pages) {}

    int page_count() const override { return pages; }

    std::optional<PageSize> page_size(int index) override {
        if (index < 0 || index >= pages) return std::nullopt;
        const PopplerHandle page = poppler_page(api, document.get(), index);
        if (!page) return std::nullopt;
        return poppler_page_size(api, page.get());
    }

    std::optional<PageImage> render_page(int index, int width, int height) override {
        if (index < 0 || index >= pages) return std::nullopt;
        if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide) {
            return std::nullopt;
        }
        const PopplerHandle page = poppler_page(api, document.get(), index);
        if (!page) return std::nullopt;
        const std::optional<PageSize> points = poppler_page_size(api, page.get());
        if (!points) return std::nullopt;
        return draw_poppler_page(api, page.get(), *points, width, height);
    }

  private:
    PopplerApi& api;
    PopplerHandle document;
    int pages;
};

}  // namespace

std::unique_ptr<PdfPages> PopplerPdfPageSource::open(const std::filesystem::path& path) {
    if (!api.load()) return nullptr;
    PopplerHandle document = open_poppler_document(api, path);
    if (!document) return nullptr;
    const int pages = api.poppler_document_get_n_pages(document.get());
    if (pages < 1) return nullptr;
    return std::make_unique<PopplerPdfPages>(api, std::move(document), pages);
}

}  // namespace zelvik
