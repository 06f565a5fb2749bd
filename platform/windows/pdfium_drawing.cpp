// SPDX-License-Identifier: Zlib
// Documents, pages and bitmaps through PDFium; the bitmap is copied into the program's own
// pixels before it is destroyed.
#include "platform/windows/pdfium_drawing.h"

#include <cmath>

#include "platform/windows/win32_text.h"

namespace zelvik {
namespace {

// FPDF_ANNOT | FPDF_LCD_TEXT
constexpr int kRenderFlags = 3;
// Alpha, red, green and blue are each FF; the alpha matters because the bitmap is created with an
// alpha channel.
constexpr unsigned long kOpaqueWhite = 0xFFFFFFFFul;

}  // namespace

// The handle holds a copy of the bound release pointer, so it must be gone before the api is reset
// and the module unloaded.
PdfiumHandle open_pdfium_document(PdfiumApi& api, const std::filesystem::path& path) {
    const std::string utf8 = narrow(path.native());
    // An empty path and a failed conversion both end here. A null handle does not run its release
    // call.
    if (utf8.empty()) return PdfiumHandle(nullptr, {api.FPDF_CloseDocument});
    return PdfiumHandle(api.FPDF_LoadDocument(utf8.c_str(), nullptr), {api.FPDF_CloseDocument});
}

// The index is not checked here; callers compare it with the page count first. The document must
// outlive the returned page.
PdfiumHandle pdfium_page(PdfiumApi& api, void* document, int index) {
    return PdfiumHandle(api.FPDF_LoadPage(document, index), {api.FPDF_ClosePage});
}

std::optional<PageSize> pdfium_page_size(PdfiumApi& api, void* page) {
    const PageSize size{api.FPDF_GetPageWidth(page), api.FPDF_GetPageHeight(page)};
    // `!(x > 0.0)` rejects NaN as well as zero and negative sizes; isfinite then rejects infinity.
    if (!(size.width > 0.0) || !(size.height > 0.0) || !std::isfinite(size.width) ||
        !std::isfinite(size.height)) {
        return std::nullopt;
    }
    return size;
}

std::optional<PageImage> draw_pdfium_page(PdfiumApi& api, void* page, int width, int height) {
    const PdfiumHandle bitmap(api.FPDFBitmap_Create(width, height, 1), {api.FPDFBitmap_Destroy});
    if (!bitmap) return std::nullopt;
    // The fill must precede the rendering, which draws only the page's own content and leaves the
    // rest as it was.
    api.FPDFBitmap_FillRect(bitmap.get(), 0, 0, width, height, kOpaqueWhite);
    api.FPDF_RenderPageBitmap(bitmap.get(), page, 0, 0, width, height, 0, kRenderFlags);
    // The buffer belongs to the bitmap, so the copy is made before `bitmap` is released on return.
    // The stride is the byte length of a row and can exceed width × 4.
    const auto* buffer = static_cast<const std::uint8_t*>(api.FPDFBitmap_GetBuffer(bitmap.get()));
    const int stride = api.FPDFBitmap_GetStride(bitmap.get());
    return copy_page_image(buffer, width, height, stride);
}

std::optional<PageImage> render_first_page(PdfiumApi& api, const std::filesystem::path& path) {
    if (!api.load()) return std::nullopt;
    // Declared in release order: the page goes before the document.
    const PdfiumHandle document = open_pdfium_document(api, path);
    if (!document) return std::nullopt;
    // This check makes index 0 valid for the page load below.
    if (api.FPDF_GetPageCount(document.get()) < 1) return std::nullopt;
    const PdfiumHandle page = pdfium_page(api, document.get(), 0);
    if (!page) return std::nullopt;
    const std::optional<PageSize> points = pdfium_page_size(api, page.get());
    if (!points) return std::nullopt;
    const PixelSize size = first_page_size(points->width, points->height);
    return draw_pdfium_page(api, page.get(), size.width, size.height);
}

}  // namespace zelvik
