// SPDX-License-Identifier: Zlib
// render_first_page: open the document, take page 0, size the picture, paint white, let poppler
// draw the page scaled to the picture, copy the pixels out and release everything in order.
#include "platform/pdf_first_page.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/file_uri.h"

namespace zelvik {
namespace {

constexpr int kCairoFormatArgb32 = 0;
constexpr int kCairoStatusSuccess = 0;

// Releases one poppler or cairo handle through the bound call.
struct BoundRelease {
    void (*call)(void*) = nullptr;
    void operator()(void* handle) const {
        if (handle && call) call(handle);
    }
};
using Owned = std::unique_ptr<void, BoundRelease>;

}  // namespace

PixelSize first_page_size(double width, double height) {
    const double scale = std::min(1600.0 / height, 1200.0 / width);
    PixelSize size;
    size.width = std::max(1, static_cast<int>(width * scale + 0.5));
    size.height = std::max(1, static_cast<int>(height * scale + 0.5));
    return size;
}

std::optional<PageImage> render_first_page(PopplerApi& api, const std::filesystem::path& path) {
    if (!api.load()) return std::nullopt;
    const std::string uri = file_uri(path);
    if (uri.empty()) return std::nullopt;

    // Declared in release order: the surface goes first, then the page, then the document.
    Owned document(api.poppler_document_new_from_file(uri.c_str(), nullptr, nullptr),
                   {api.g_object_unref});
    if (!document) return std::nullopt;
    if (api.poppler_document_get_n_pages(document.get()) < 1) return std::nullopt;
    Owned page(api.poppler_document_get_page(document.get(), 0), {api.g_object_unref});
    if (!page) return std::nullopt;

    double width = 0.0;
    double height = 0.0;
    api.poppler_page_get_size(page.get(), &width, &height);
    if (!(width > 0.0) || !(height > 0.0) || !std::isfinite(width) || !std::isfinite(height)) {
        return std::nullopt;
    }
    const PixelSize size = first_page_size(width, height);

    Owned surface(api.cairo_image_surface_create(kCairoFormatArgb32, size.width, size.height),
                  {api.cairo_surface_destroy});
    if (!surface || api.cairo_surface_status(surface.get()) != kCairoStatusSuccess) {
        return std::nullopt;
    }
    {
        Owned cairo(api.cairo_create(surface.get()), {api.cairo_destroy});
        if (!cairo || api.cairo_status(cairo.get()) != kCairoStatusSuccess) return std::nullopt;
        api.cairo_set_source_rgb(cairo.get(), 1.0, 1.0, 1.0);
        api.cairo_paint(cairo.get());
        api.cairo_scale(cairo.get(), size.width / width, size.height / height);
        api.poppler_page_render(page.get(), cairo.get());
    }
    api.cairo_surface_flush(surface.get());

    const unsigned char* data = api.cairo_image_surface_get_data(surface.get());
    const int stride = api.cairo_image_surface_get_stride(surface.get());
    if (!data || stride < size.width * 4) return std::nullopt;
    PageImage image;
    image.width = size.width;
    image.height = size.height;
    image.stride = stride;
    image.pixels.resize(static_cast<std::size_t>(stride) * static_cast<std::size_t>(size.height));
    std::memcpy(image.pixels.data(), data, image.pixels.size());
    return image;
}

}  // namespace zelvik
