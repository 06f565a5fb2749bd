// SPDX-License-Identifier: Zlib
// render_first_page: open the document, take page 0, size the picture and let poppler draw it
// over white; the handles are released in order as they go out of scope.
#include "platform/pdf_first_page.h"

#include "platform/poppler_drawing.h"

namespace zelvik {

std::optional<PageImage> render_first_page(PopplerApi& api, const std::filesystem::path& path) {
    if (!api.load()) return std::nullopt;
    // Declared in release order: the page goes before the document.
    const PopplerHandle document = open_poppler_document(api, path);
    if (!document) return std::nullopt;
    if (api.poppler_document_get_n_pages(document.get()) < 1) return std::nullopt;
    const PopplerHandle page = poppler_page(api, document.get(), 0);
    if (!page) return std::nullopt;
    const std::optional<PageSize> points = poppler_page_size(api, page.get());
    if (!points) return std::nullopt;
    const PixelSize size = first_page_size(points->width, points->height);
    return draw_poppler_page(api, page.get(), *points, size.width, size.height);
}

}  // namespace zelvik
