// SPDX-License-Identifier: Zlib
// Opening, sizing and drawing PDF pages with the bound poppler and cairo calls.
#include "platform/poppler_drawing.h"

#include <cmath>

#include "platform/file_uri.h"

namespace zelvik {
namespace {

constexpr int kCairoFormatArgb32 = 0;
constexpr int kCairoStatusSuccess = 0;

}  // namespace

PopplerHandle open_poppler_document(PopplerApi& api, const std::filesystem::path& path) {
    const std::string uri = file_uri(path);
    if (uri.empty()) return PopplerHandle(nullptr, {api.g_object_unref});
    return PopplerHandle(api.poppler_document_new_from_file(uri.c_str(), nullptr, nullptr),
                         {api.g_object_unref});
}

PopplerHandle poppler_page(PopplerApi& api, void* document, int index) {
    return PopplerHandle(api.poppler_document_get_page(document, index), {api.g_object_unref});
}

std::optional<PageSize> poppler_page_size(PopplerApi& api, void* page) {
    PageSize size;
    api.poppler_page_get_size(page, &size.width, &size.height);
    if (!(size.width > 0.0) || !(size.height > 0.0) || !std::isfinite(size.width) ||
        !std::isfinite(size.height)) {
        return std::nullopt;
    }
    return size;
}

std::optional<PageImage> draw_poppler_page(PopplerApi& api, void* page, PageSize points, int width,
                                           int height) {
    PopplerHandle surface(api.cairo_image_surface_create(kCairoFormatArgb32, width, height),
                          {api.cairo_surface_destroy});
    if (!surface || api.cairo_surface_status(surface.get()) != kCairoStatusSuccess) {
        return std::nullopt;
    }
    {
        PopplerHandle cairo(api.cairo_create(surface.get()), {api.cairo_destroy});
        if (!cairo || api.cairo_status(cairo.get()) != kCairoStatusSuccess) return std::nullopt;
        api.cairo_set_source_rgb(cairo.get(), 1.0, 1.0, 1.0);
        api.cairo_paint(cairo.get());
        api.cairo_scale(cairo.get(), width / points.width, height / points.height);
        api.poppler_page_render(page, cairo.get());
    }
    api.cairo_surface_flush(surface.get());

    const unsigned char* data = api.cairo_image_surface_get_data(surface.get());
    const int stride = api.cairo_image_surface_get_stride(surface.get());
    return copy_page_image(data, width, height, stride);
}

}  // namespace zelvik
