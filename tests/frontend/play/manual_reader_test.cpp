// SPDX-License-Identifier: Zlib
// The manual reader on SDL's offscreen renderer: turning the pages of a real multi-page PDF
// written with cairo and read by poppler (each page marks its own strip, so the picture tells
// the page), keeping the current and the next page, zoom and scrolling, a page that cannot be
// drawn, text manuals, and files only the system viewer can show.
#include "frontend/play/manual_reader.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_uri.h"
#include "platform/poppler_pdf_pages.h"
#include "support/pdf_files.h"
#include "support/temp_folder.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// Pages of 100 x 100 points; page 1 cannot be drawn.
class PagesWithABadOne : public PdfPages {
  public:
    int page_count() const override { return 3; }
    // Page 1 does have a size; only rendering it fails. The reader can lay the page out and meets
    // the failure when it wants the picture.
    std::optional<PageSize> page_size(int index) override {
        if (index < 0 || index >= 3) return std::nullopt;
        return PageSize{100.0, 100.0};
    }
    std::optional<PageImage> render_page(int index, int width, int height) override {
        if (index == 1) return std::nullopt;
        // Four bytes a pixel and no padding: an image 600 wide has rows of 2400 bytes. Every byte
        // is then set to 0xFF, which gives plain white.
        PageImage image{width, height, width * 4, {}};
        image.pixels.assign(static_cast<std::size_t>(width * height * 4), 0xFF);
        return image;
    }
};

// Ignores the path, so a test can open a manual that was never written to disk.
class OneSource : public PdfPageSource {
  public:
    std::unique_ptr<PdfPages> open(const fs::path&) override {
        return std::make_unique<PagesWithABadOne>();
    }
};

class Reader : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO)) << SDL_GetError();
        window = SDL_CreateWindow("Zelvik", kWidth, kHeight, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        renderer = SDL_CreateRenderer(window, nullptr);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        reader.open_url = [this](const std::string& uri) { opened.push_back(uri); };
    }
    // The reader closes while the renderer still exists, the renderer goes before its window, and
    // SDL quits last. The null checks matter because TearDown also runs when SetUp stopped at a
    // failed assertion.
    void TearDown() override {
        reader.close();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }

    void draw() { reader.draw(renderer, nullptr, kWidth, kHeight); }

    // The rows of column x that are black, first and last; -1 when none is.
    std::pair<int, int> black_rows(int x) {
        SDL_Surface* shot = SDL_RenderReadPixels(renderer, nullptr);
        // The renderer's own pixel format can vary, so the picture is converted to a known one
        // with 32 bits a pixel.
        SDL_Surface* argb = shot ? SDL_ConvertSurface(shot, SDL_PIXELFORMAT_ARGB8888) : nullptr;
        std::pair<int, int> rows{-1, -1};
        if (argb) {
            for (int y = 0; y < argb->h; ++y) {
                // The pitch counts bytes and may be larger than the width times four, so the row
                // is found in bytes and only then read as pixels.
                const auto* row = reinterpret_cast<const Uint32*>(
                    static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
                // The mask drops alpha, so only the colour counts. The first match sets the top
                // and each later one moves the bottom: black rows 50 to 99 give {50, 99}. Gaps
                // between them are not noticed.
                if ((row[x] & 0xFFFFFF) == 0) {
                    if (rows.first < 0) rows.first = y;
                    rows.second = y;
                }
            }
        }
        // SDL accepts null here, so a failed read or conversion needs no branch of its own.
        SDL_DestroySurface(argb);
        SDL_DestroySurface(shot);
        return rows;
    }

    test::TempFolder folder;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ManualReader reader;
    std::vector<std::string> opened;
};

TEST_F(Reader, TurnsThePagesOfARealPdf) {
    test::write_pdf_pages(folder / "manual.pdf", 12, 420, 595);
    PopplerPdfPageSource source;
    reader.open(folder / "manual.pdf", &source);
    ASSERT_EQ(reader.kind(), ManualKind::kPdf);
    ASSERT_EQ(reader.page_count(), 12);

    // The page fills the height of the page area; page i is black in the i-th twelfth.
    const SDL_FRect area = reader_layout(kWidth, kHeight).page_area;
    // With an area 540 high a strip is 45, so page 3 is black from 135 to 180 below the top of the
    // area.
    const float strip = area.h / 12.0f;
    auto expect_page = [&](int page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(reader.page(), page);
        draw();
        const auto [first, last] = black_rows(kWidth / 2);
        // Two pixels of tolerance cover rounding when the page is scaled, and the last black row
        // lying just above the strip's lower edge.
        EXPECT_NEAR(first, area.y + strip * static_cast<float>(page), 2.0f);
        EXPECT_NEAR(last, area.y + strip * static_cast<float>(page + 1), 2.0f);
        reader.render_next(renderer, kWidth, kHeight);
        if (page + 1 < 12) {
            // Sorted in a copy, because which of the two places holds which page doesn't matter.
            // The last page has no successor, so the check is skipped there.
            std::array<int, 2> kept = reader.kept_pages();
            std::sort(kept.begin(), kept.end());
            EXPECT_EQ(kept, (std::array<int, 2>{page, page + 1}))
                << "the current and the next page are kept";
        }
    };
    expect_page(0);
    // On the first page the key is still taken, but the page stays.
    EXPECT_TRUE(reader.key_down(SDLK_LEFT));
    expect_page(0);
    EXPECT_TRUE(reader.key_down(SDLK_RIGHT));
    expect_page(1);
    EXPECT_TRUE(reader.pad_button(SDL_GAMEPAD_BUTTON_DPAD_RIGHT));
    expect_page(2);
    EXPECT_EQ(page_counter_text(reader.page(), reader.page_count()), "page 3 / 12");
    // Nine presses lead from index 2 to the last page, 11; the other eleven must not go past it.
    for (int i = 0; i < 20; ++i) reader.key_down(SDLK_RIGHT);
    EXPECT_EQ(reader.page(), 11);
    draw();

    // Zoomed in, the page is taller than the window and scrolls; zoomed out it does not.
    EXPECT_TRUE(reader.key_down(SDLK_PLUS));
    EXPECT_EQ(reader.zoom_step(), 1);
    draw();
    EXPECT_TRUE(reader.key_down(SDLK_DOWN));
    EXPECT_GT(reader.scroll(), 0.0f);
    EXPECT_TRUE(reader.key_down(SDLK_MINUS));
    draw();
    reader.key_down(SDLK_DOWN);
    EXPECT_EQ(reader.scroll(), 0.0f);
    // Escape is the session's: back to the menu.
    EXPECT_FALSE(reader.key_down(SDLK_ESCAPE));
    EXPECT_FALSE(reader.pad_button(SDL_GAMEPAD_BUTTON_EAST));
}

TEST_F(Reader, APageThatCannotBeDrawnDoesNotStopTheOthers) {
    OneSource source;
    reader.open(folder / "manual.pdf", &source);
    ASSERT_EQ(reader.kind(), ManualKind::kPdf);
    draw();
    EXPECT_FALSE(reader.page_failed(0));
    reader.key_down(SDLK_RIGHT);
    draw();
    // Asked after drawing, since that is when the page is rendered and its failure comes to light.
    EXPECT_TRUE(reader.page_failed(1));
    reader.key_down(SDLK_RIGHT);
    draw();
    EXPECT_EQ(reader.page(), 2);
    EXPECT_FALSE(reader.page_failed(2));
}

TEST_F(Reader, TextManualsScroll) {
    std::string text;
    for (int i = 0; i < 200; ++i) text += "Line " + std::to_string(i) + "\n";
    text += std::string(300, 'x') + "\r\n";
    ASSERT_TRUE(test::write_file(folder / "manual.txt", text));
    reader.open(folder / "manual.txt", nullptr);
    ASSERT_EQ(reader.kind(), ManualKind::kText);
    draw();
    const std::vector<std::string>& lines = reader.text_lines();
    // Left unwrapped, the text would give 201 lines, or 202 with an empty one after the final line
    // break. Anything above that comes from wrapping the 300 letters.
    ASSERT_GT(lines.size(), 202u) << "the long line is wrapped";
    EXPECT_EQ(lines[0], "Line 0");
    EXPECT_EQ(lines[199], "Line 199");
    EXPECT_EQ(reader.scroll(), 0.0f);
    reader.key_down(SDLK_DOWN);
    EXPECT_GT(reader.scroll(), 0.0f);
    // In a text there are no pages to turn, so Right scrolls further down and Left goes back up.
    reader.key_down(SDLK_RIGHT);
    const float screen_down = reader.scroll();
    reader.key_down(SDLK_LEFT);
    EXPECT_LT(reader.scroll(), screen_down);
}

TEST_F(Reader, OtherFilesOfferTheSystemViewer) {
    // Begins like a PDF, so looking at the first bytes alone would take it for one; it has to be
    // opened to find out.
    ASSERT_TRUE(test::write_file(folder / "damaged.pdf", "%PDF-1.4 not really"));
    ASSERT_TRUE(test::write_file(folder / "manual.doc", "a document"));
    test::write_pdf_pages(folder / "good.pdf", 2, 100, 100);
    PopplerPdfPageSource source;
    const struct {
        fs::path path;
        PdfPageSource* pages;
    } cases[] = {
        {folder / "damaged.pdf", &source},
        {folder / "manual.doc", &source},
        {folder / "good.pdf", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Emptied for each file, because the last check counts the requests of this case only.
        opened.clear();
        reader.open(c.path, c.pages);
        EXPECT_EQ(reader.kind(), ManualKind::kOther);
        draw();
        EXPECT_TRUE(reader.key_down(SDLK_RETURN));
        const SDL_FRect button = reader_layout(kWidth, kHeight).viewer_button;
        EXPECT_TRUE(reader.click(button.x + 1.0f, button.y + 1.0f, kWidth, kHeight));
        EXPECT_FALSE(reader.click(button.x - 1.0f, button.y, kWidth, kHeight));
        // Return and the click inside the button each ask once, which makes two; the click one
        // pixel to the left of it adds nothing.
        EXPECT_EQ(opened, std::vector<std::string>(2, file_uri(c.path)));
    }
}

}  // namespace
}  // namespace zelvik
