// SPDX-License-Identifier: Zlib
// Reading a PDF page by page through poppler, on a multi-page PDF the test writes with cairo:
// page count and sizes, any page at any size, the fit rule, and the files and requests that
// give no page.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/poppler_pdf_pages.h"
#include "support/pdf_files.h"
#include "support/temp_folder.h"

namespace zelvik {
namespace {

std::uint32_t pixel(const PageImage& image, int x, int y) {
    std::uint32_t value = 0;
    std::memcpy(&value, image.pixels.data() + y * image.stride + x * 4, 4);
    return value;
}

// The strip (0 .. strips - 1) whose middle row is black, or -1.
int black_strip(const PageImage& image, int strips) {
    for (int i = 0; i < strips; ++i) {
        const int y = (2 * i + 1) * image.height / (2 * strips);
        if (pixel(image, image.width / 2, y) == 0xFF000000u) return i;
    }
    return -1;
}

TEST(PdfPages, EveryPageRendersAtTheSizeAsked) {
    test::TempFolder temp;
    test::write_pdf_pages(temp / "manual.pdf", 12, 420, 595);
    PopplerPdfPageSource source;
    std::unique_ptr<PdfPages> pdf = source.open(temp / "manual.pdf");
    ASSERT_TRUE(pdf);
    ASSERT_EQ(pdf->page_count(), 12);
    for (int page = 0; page < 12; ++page) {
        SCOPED_TRACE(page);
        const std::optional<PageSize> size = pdf->page_size(page);
        ASSERT_TRUE(size);
        EXPECT_DOUBLE_EQ(size->width, 420);
        EXPECT_DOUBLE_EQ(size->height, 595);
        const std::optional<PageImage> image = pdf->render_page(page, 210 + page, 600);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, 210 + page);
        EXPECT_EQ(image->height, 600);
        EXPECT_EQ(black_strip(*image, 12), page);
        EXPECT_EQ(pixel(*image, 0, page == 0 ? 599 : 0), 0xFFFFFFFFu);  // white elsewhere
    }
    // Turning back renders the earlier page again.
    const std::optional<PageImage> again = pdf->render_page(2, 300, 425);
    ASSERT_TRUE(again);
    EXPECT_EQ(black_strip(*again, 12), 2);

    for (const auto& [page, w, h] :
         {std::tuple{-1, 100, 100}, std::tuple{12, 100, 100}, std::tuple{0, 0, 100},
          std::tuple{0, 100, -5}, std::tuple{0, 100000, 100}}) {
        SCOPED_TRACE(testing::Message() << page << " " << w << "x" << h);
        EXPECT_FALSE(pdf->render_page(page, w, h));
    }
    EXPECT_FALSE(pdf->page_size(12));
}

TEST(PdfPages, FitKeepsTheAspectInsideTheBox) {
    int w = 0;
    int h = 0;
    fit_page({420, 595}, 1200, 900, w, h);  // height-limited
    EXPECT_EQ(h, 900);
    EXPECT_EQ(w, 635);
    fit_page({842, 595}, 800, 900, w, h);  // width-limited
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 565);
    fit_page({1, 100000}, 0, 0, w, h);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 1);
}

TEST(PdfPages, NoDocumentForWhatIsNotAReadablePdf) {
    test::TempFolder temp;
    test::write_pdf_pages(temp / "good.pdf", 3, 595, 842);
    const std::string good = test::read_file(temp / "good.pdf");
    ASSERT_TRUE(test::write_file(temp / "notes.pdf", "Plain notes, not a PDF.\n"));
    ASSERT_TRUE(test::write_file(temp / "zero.pdf", ""));
    ASSERT_TRUE(test::write_file(temp / "cut.pdf", good.substr(0, good.size() / 3)));
    PopplerPdfPageSource source;
    for (const char* name : {"notes.pdf", "zero.pdf", "missing.pdf"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(source.open(temp / name));
    }
    // A document cut short may open or not; whatever opens answers every page without failing.
    if (std::unique_ptr<PdfPages> cut = source.open(temp / "cut.pdf")) {
        for (int page = 0; page < cut->page_count(); ++page) cut->render_page(page, 100, 140);
    }
    EXPECT_TRUE(source.open(temp / "good.pdf"));

    PopplerLibraryNames missing;
    missing.poppler_glib = "libzelvik-missing-poppler.so.8";
    PopplerPdfPageSource without(missing);
    EXPECT_FALSE(without.open(temp / "good.pdf"));
}

}  // namespace
}  // namespace zelvik
