// SPDX-License-Identifier: Zlib
// PDF fixtures written with cairo, so that no manual is kept in the repository.
#pragma once

#include <cairo-pdf.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace zelvik::test {

// Writes a PDF of width x height points whose pages `draw` paints with cairo.
template <typename Draw>
void write_pdf_drawn(const std::filesystem::path& path, double width, double height, Draw draw) {
    std::filesystem::create_directories(path.parent_path());
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), width, height);
    cairo_t* cairo = cairo_create(surface);
    draw(cairo);
    cairo_destroy(cairo);
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    ASSERT_EQ(status, CAIRO_STATUS_SUCCESS) << path;
}

// A one-page PDF of width x height points whose top-left quarter is black.
inline void write_pdf(const std::filesystem::path& path, double width, double height) {
    write_pdf_drawn(path, width, height, [&](cairo_t* cairo) {
        cairo_set_source_rgb(cairo, 0.0, 0.0, 0.0);
        cairo_rectangle(cairo, 0.0, 0.0, width / 2.0, height / 2.0);
        cairo_fill(cairo);
    });
}

// A PDF of `pages` pages of width x height points. Page i (from 0) is white with one black
// band across its width, in the i-th of `pages` equal horizontal strips, so that a picture
// tells which page it shows.
inline void write_pdf_pages(const std::filesystem::path& path, int pages, double width,
                            double height) {
    write_pdf_drawn(path, width, height, [&](cairo_t* cairo) {
        const double strip = height / pages;
        for (int i = 0; i < pages; ++i) {
            cairo_set_source_rgb(cairo, 0.0, 0.0, 0.0);
            cairo_rectangle(cairo, 0.0, strip * i, width, strip);
            cairo_fill(cairo);
            cairo_show_page(cairo);
        }
    });
}

}  // namespace zelvik::test
