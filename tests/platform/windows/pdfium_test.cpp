// SPDX-License-Identifier: Zlib
// The PDFium binding against a stand-in DLL with the same calls: the preview's size rule and
// pixels, the page reader, the library started once and ended by the last user, files that
// are not PDFs, and one load attempt per reset.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/windows/pdfium_first_page_renderer.h"
#include "platform/windows/pdfium_pdf_pages.h"
#include "platform/windows/win32_modules.h"
#include "support/temp_folder.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

constexpr const wchar_t* kFake = L"fake_pdfium.dll";

std::uint32_t pixel(const PageImage& image, int x, int y) {
    std::uint32_t value = 0;
    std::memcpy(&value, image.pixels.data() + y * image.stride + x * 4, 4);
    return value;
}

// The stand-in's counters, read through a module reference of the test's own.
struct FakeCounters {
    FakeCounters() : module(load_beside_executable(kFake)) {}
    ~FakeCounters() { free_module(module); }
    int read(const char* name) const {
        auto* counter = reinterpret_cast<int (*)()>(module_symbol(module, name));
        return counter ? counter() : -1;
    }
    void* module;
};

TEST(PdfiumBinding, FirstPagesFitIn1200By1600OverWhite) {
    test::TempFolder temp;
    const fs::path landscape = temp.path() / L"01_Gu\u00EDa.pdf";
    ASSERT_TRUE(test::write_file(landscape, "%PDF-fake 3 842 595"));
    ASSERT_TRUE(test::write_file(temp / "letter.pdf", "%PDF-fake 1 612 792"));
    PdfiumFirstPageRenderer renderer(kFake);
    const std::optional<PageImage> wide = renderer.render_first_page(landscape);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->width, 1200);
    EXPECT_EQ(wide->height, 848);
    EXPECT_EQ(pixel(*wide, 2, 2), 0xFFFFFFFFu);
    EXPECT_EQ(pixel(*wide, 600, 424), 0xFF000000u);
    const std::optional<PageImage> letter = renderer.render_first_page(temp / "letter.pdf");
    ASSERT_TRUE(letter);
    EXPECT_EQ(letter->width, 1200);
    EXPECT_EQ(letter->height, 1553);
    EXPECT_EQ(renderer.api.load_attempts(), 1);
}

TEST(PdfiumBinding, FilesWithoutAUsableFirstPageGiveNoPreview) {
    test::TempFolder temp;
    const struct {
        const char* name;
        const char* bytes;
    } cases[] = {{"text.pdf", "just text"},
                 {"empty.pdf", "%PDF-fake 0 612 792"},
                 {"sizeless.pdf", "%PDF-fake 1 0 792"}};
    PdfiumFirstPageRenderer renderer(kFake);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(test::write_file(temp / c.name, c.bytes));
        EXPECT_EQ(renderer.render_first_page(temp / c.name), std::nullopt);
    }
    EXPECT_EQ(renderer.render_first_page(temp / "missing.pdf"), std::nullopt);
    const FakeCounters fake;
    EXPECT_EQ(fake.read("fake_pdfium_open_documents"), 0);
}

TEST(PdfiumBinding, ThePreviewAndTheReaderShareOneLibraryStart) {
    test::TempFolder temp;
    ASSERT_TRUE(test::write_file(temp / "manual.pdf", "%PDF-fake 4 420 595"));
    const FakeCounters fake;
    const int started = fake.read("fake_pdfium_started");
    const int ended = fake.read("fake_pdfium_ended");
    PdfiumFirstPageRenderer preview(kFake);
    PdfiumPdfPageSource reader(kFake);
    ASSERT_TRUE(preview.render_first_page(temp / "manual.pdf"));
    std::unique_ptr<PdfPages> pages = reader.open(temp / "manual.pdf");
    ASSERT_TRUE(pages);
    EXPECT_EQ(fake.read("fake_pdfium_started"), started + 1);
    // The preview lets go while the reader still reads: the library stays up.
    preview.reset();
    EXPECT_EQ(fake.read("fake_pdfium_ended"), ended);
    EXPECT_EQ(pages->page_count(), 4);
    ASSERT_TRUE(pages->page_size(3));
    EXPECT_EQ(pages->page_size(3)->width, 420.0);
    EXPECT_EQ(pages->page_size(4), std::nullopt);
    const std::optional<PageImage> page = pages->render_page(2, 300, 400);
    ASSERT_TRUE(page);
    EXPECT_EQ(pixel(*page, 150, 200), 0xFF000000u);
    EXPECT_EQ(pages->render_page(0, 0, 400), std::nullopt);
    pages.reset();
    reader.api.reset();
    EXPECT_EQ(fake.read("fake_pdfium_ended"), ended + 1);
    EXPECT_EQ(fake.read("fake_pdfium_open_documents"), 0);
}

}  // namespace
}  // namespace zelvik
