// SPDX-License-Identifier: Zlib
// The manual preview on damaged PDF files: a real PDF cut short, pages whose size is zero,
// negative or absurd, a page tree that promises more pages than it has, and a header followed
// by 1 MiB of noise. None may fail the program; where a picture comes out it keeps the size
// rule, and the next good file still renders.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/pdf_first_page.h"
#include "support/pdf_files.h"
#include "support/temp_folder.h"

namespace zelvik {
namespace {

// A one-page document whose page has `media_box` as its MediaBox and `count` in its tree.
std::string one_page_pdf(const std::string& media_box, const std::string& count = "1") {
    return "%PDF-1.4\n"
           "1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
           "2 0 obj << /Type /Pages /Kids [3 0 R] /Count " +
           count +
           " >> endobj\n"
           "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [" +
           media_box +
           "] >> endobj\n"
           "trailer << /Root 1 0 R /Size 4 >>\n"
           "%%EOF\n";
}

TEST(PdfBadInput, DamagedFilesGiveNoPreviewOrAPictureOfTheRightSize) {
    test::TempFolder temp;
    const std::filesystem::path good = temp / "good.pdf";
    ASSERT_NO_FATAL_FAILURE(test::write_pdf(good, 595, 842));
    const std::string good_bytes = test::read_file(good);
    ASSERT_GT(good_bytes.size(), 200u);

    std::string noise = "%PDF-1.7\n";
    for (unsigned i = 0; i < (1u << 20); ++i) noise += static_cast<char>((i * 7919u + 13u) % 251u);

    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"cut_half.pdf", good_bytes.substr(0, good_bytes.size() / 2)},
        {"cut_header.pdf", good_bytes.substr(0, 16)},
        {"zero_size.pdf", one_page_pdf("0 0 0 0")},
        {"negative_size.pdf", one_page_pdf("0 0 -595 -842")},
        {"huge_size.pdf", one_page_pdf("0 0 1e30 1")},
        {"not_numbers.pdf", one_page_pdf("a b c d")},
        {"count_lies.pdf", one_page_pdf("0 0 595 842", "1000000")},
        {"noise.pdf", noise},
    };
    PopplerApi api;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(test::write_file(temp / c.name, c.bytes));
        const std::optional<PageImage> image = render_first_page(api, temp / c.name);
        if (image) {
            EXPECT_GE(image->width, 1);
            EXPECT_LE(image->width, 1200);
            EXPECT_GE(image->height, 1);
            EXPECT_LE(image->height, 1600);
            EXPECT_EQ(image->pixels.size(),
                      static_cast<std::size_t>(image->stride) * image->height);
        }
    }
    const std::optional<PageImage> image = render_first_page(api, good);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->height, 1600);
}

}  // namespace
}  // namespace zelvik
