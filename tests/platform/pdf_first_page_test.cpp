// SPDX-License-Identifier: Zlib
// The PDF first page through poppler loaded at run time, on PDFs the test writes with cairo:
// picture sizes, white background and page placement, the cases without a preview, and the
// load tried once until a reset.
#include "platform/pdf_first_page.h"
#include "support/pdf_files.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/poppler_first_page_renderer.h"
#include "support/temp_folder.h"

namespace zelvik {
namespace {

using test::write_pdf;

// A valid PDF whose page tree holds no page.
const char kEmptyPdf[] =
    "%PDF-1.4\n"
    "1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
    "2 0 obj << /Type /Pages /Kids [] /Count 0 >> endobj\n"
    "trailer << /Root 1 0 R /Size 3 >>\n"
    "%%EOF\n";

std::uint32_t pixel(const PageImage& image, int x, int y) {
    std::uint32_t value = 0;
    std::memcpy(&value, image.pixels.data() + y * image.stride + x * 4, 4);
    return value;  // ARGB in a native-endian word, as SDL_PIXELFORMAT_ARGB8888 reads it
}

struct SizeCase {
    double width;
    double height;
    int pixels_wide;
    int pixels_high;
};

TEST(PdfFirstPage, RendersTheFirstPageAtMost1200By1600OverWhite) {
    test::TempFolder temp;
    const SizeCase cases[] = {
        {842, 595, 1200, 848},   // landscape A4: width-limited
        {595, 842, 1131, 1600},  // portrait A4: height-limited
        {612, 792, 1200, 1553},  // US Letter: width-limited
    };
    PopplerApi api;
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const std::filesystem::path path = temp / "manual.pdf";
        write_pdf(path, c.width, c.height);
        const std::optional<PageImage> image = render_first_page(api, path);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, c.pixels_wide);
        EXPECT_EQ(image->height, c.pixels_high);
        EXPECT_GE(image->stride, image->width * 4);
        ASSERT_EQ(image->pixels.size(), static_cast<std::size_t>(image->stride * image->height));
        const int w = image->width;
        const int h = image->height;
        EXPECT_EQ(pixel(*image, 5, 5), 0xFF000000u);  // inside the black quarter
        EXPECT_EQ(pixel(*image, w / 2 - 5, h / 2 - 5), 0xFF000000u);
        EXPECT_EQ(pixel(*image, w / 2 + 5, h / 2 + 5), 0xFFFFFFFFu);  // white page
        EXPECT_EQ(pixel(*image, w - 1, h - 1), 0xFFFFFFFFu);
        EXPECT_EQ(pixel(*image, w - 1, 0), 0xFFFFFFFFu);
    }
    EXPECT_EQ(api.load_attempts(), 1);
}

TEST(PdfFirstPage, SizeRuleKeepsAtLeastOnePixel) {
    const PixelSize thin = first_page_size(1.0, 100000.0);
    EXPECT_EQ(thin.width, 1);
    EXPECT_EQ(thin.height, 1600);
}

TEST(PdfFirstPage, NoPreviewForWhatIsNotAReadablePdfWhileTheLibraryStaysLoaded) {
    test::TempFolder temp;
    ASSERT_TRUE(test::write_file(temp / "notes.pdf", "These are plain notes, not a PDF.\n"));
    ASSERT_TRUE(test::write_file(temp / "empty.pdf", kEmptyPdf));
    ASSERT_TRUE(test::write_file(temp / "zero.pdf", ""));
    std::filesystem::create_directories(temp / "folder.pdf");
    PopplerApi api;
    for (const char* name : {"notes.pdf", "empty.pdf", "zero.pdf", "folder.pdf", "missing.pdf"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(render_first_page(api, temp / name));
        EXPECT_TRUE(api.initialised());
    }
    EXPECT_FALSE(render_first_page(api, {}));
    EXPECT_EQ(api.load_attempts(), 1);
}

TEST(PdfFirstPage, AMissingLibraryIsTriedOnceUntilTheReset) {
    test::TempFolder temp;
    write_pdf(temp / "manual.pdf", 595, 842);
    PopplerLibraryNames missing_poppler;
    missing_poppler.poppler_glib = "libzelvik-missing-poppler.so.8";
    PopplerLibraryNames missing_cairo;
    missing_cairo.cairo = "libzelvik-missing-cairo.so.2";
    PopplerLibraryNames missing_gobject;
    missing_gobject.gobject = "libzelvik-missing-gobject.so.0";
    for (const PopplerLibraryNames& names : {missing_poppler, missing_cairo, missing_gobject}) {
        SCOPED_TRACE(names.poppler_glib + " " + names.cairo + " " + names.gobject);
        PopplerApi api(names);
        EXPECT_FALSE(render_first_page(api, temp / "manual.pdf"));
        EXPECT_FALSE(render_first_page(api, temp / "manual.pdf"));
        EXPECT_TRUE(api.attempted());
        EXPECT_FALSE(api.initialised());
        EXPECT_EQ(api.load_attempts(), 1);
        api.reset();
        EXPECT_FALSE(api.attempted());
        EXPECT_FALSE(render_first_page(api, temp / "manual.pdf"));
        EXPECT_EQ(api.load_attempts(), 2);
    }
}

TEST(PdfFirstPage, RendersAgainAfterEveryResetAndFromAnyFileName) {
    test::TempFolder temp;
    const std::filesystem::path path = temp /
                                       "Handbuch \xC3\xBC"
                                       "ber 50% #1.pdf";
    write_pdf(path, 612, 792);
    PopplerFirstPageRenderer renderer;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const std::optional<PageImage> image = renderer.render_first_page(path);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, 1200);
        EXPECT_EQ(image->height, 1553);
        renderer.reset();
        EXPECT_FALSE(renderer.api.attempted());
    }
    EXPECT_EQ(renderer.api.load_attempts(), 3);
}

}  // namespace
}  // namespace zelvik
