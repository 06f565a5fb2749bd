// SPDX-License-Identifier: Zlib
// The steps that the first-page preview and the page reader share over the bound poppler and
// cairo calls: owning their handles, opening a document, reading a page's size and drawing a
// page over white into pixels.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/page_image.h"
#include "platform/pdf_pages.h"
#include "platform/poppler_api.h"

namespace zelvik {

// Releases one poppler or cairo handle through the bound call.
struct BoundRelease {
    void (*call)(void*) = nullptr;
    void operator()(void* handle) const {
        if (handle && call) call(handle);
    }
};
using PopplerHandle = std::unique_ptr<void, BoundRelease>;

// The document at `path`, or null. The api must be loaded.
PopplerHandle open_poppler_document(PopplerApi& api, const std::filesystem::path& path);

// Page `index` of `document`, or null.
PopplerHandle poppler_page(PopplerApi& api, void* document, int index);

// The page's size in points; none when it is not positive and finite.
std::optional<PageSize> poppler_page_size(PopplerApi& api, void* page);

// The page (of size `points`) drawn over white, scaled to width × height pixels.
std::optional<PageImage> draw_poppler_page(PopplerApi& api, void* page, PageSize points, int width,
                                           int height);

}  // namespace zelvik
