// SPDX-License-Identifier: Zlib
// TextRenderer on a software renderer: the size key, the font search with missing and
// corrupt files, the debug-font fallback, and the texture cache of drawn texts.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include "frontend/ui/text_renderer.h"
#include "support/temp_folder.h"

namespace zelvik {
namespace {

// A 200 x 100 canvas with a software renderer, cleared to black; text draws in white.
class Canvas : public ::testing::Test {
  protected:
    // A failed assertion here ends the setup early, but TearDown still runs, which is why it tests
    // both pointers.
    void SetUp() override {
        surface = SDL_CreateSurface(200, 100, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        clear();
    }
    void TearDown() override {
        // The text's cached textures belong to the renderer, so they are released while it still
        // exists. The renderer in turn goes before the surface it draws into.
        text.shutdown();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_DestroySurface(surface);
    }
    void clear() {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        // Text takes the renderer's current draw colour, so white has to be set again after the
        // black clear.
        SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    }
    // Lit pixels inside the rectangle.
    int lit(int x, int y, int w, int h) {
        // The read gives a new surface that must be destroyed here. A failed read returns -1,
        // which fails the "greater than 0" and the "equal to 0" checks alike.
        SDL_Surface* shot = SDL_RenderReadPixels(renderer, nullptr);
        if (!shot) return -1;
        int count = 0;
        for (int j = y; j < y + h; ++j) {
            for (int i = x; i < x + w; ++i) {
                Uint8 r = 0, g = 0, b = 0, a = 0;
                SDL_ReadSurfacePixel(shot, i, j, &r, &g, &b, &a);
                // Red alone is enough, since the tests draw in white or red on black; the
                // threshold leaves out faint edge pixels.
                if (r > 100) ++count;
            }
        }
        SDL_DestroySurface(shot);
        return count;
    }

    test::TempFolder folder;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    TextRenderer text;
};

TEST_F(Canvas, SizesSharingAKeyShareAFont) {
    // The key is the size times ten, rounded: 18.97 gives 189.7 and so 190, the same as 19.0,
    // while 19.05 gives 191.
    EXPECT_EQ(TextRenderer::size_key(18.97f), 190);
    EXPECT_EQ(TextRenderer::size_key(19.0f), 190);
    EXPECT_EQ(TextRenderer::size_key(19.05f), 191);
    EXPECT_TRUE(text.draw_text(renderer, 10, 10, 18.97f, "Pick"));
    EXPECT_TRUE(text.draw_text(renderer, 10, 40, 19.0f, "Axe"));
    EXPECT_EQ(text.open_font_count(), 1u);
    EXPECT_GT(lit(10, 10, 60, 25), 0);
}

TEST_F(Canvas, NothingIsDrawnForNoSizeOrNoText) {
    EXPECT_FALSE(text.draw_text(renderer, 10, 10, 0.0f, "Zero"));
    EXPECT_FALSE(text.draw_text(renderer, 10, 10, -3.0f, "Negative"));
    EXPECT_FALSE(text.draw_text(renderer, 10, 10, 12.0f, ""));
    EXPECT_FALSE(text.draw_text(nullptr, 10, 10, 12.0f, "No renderer"));
    // Such calls do not reach the debug font either, and no font file is opened for them.
    EXPECT_EQ(lit(0, 0, 200, 100), 0);
    EXPECT_EQ(text.open_font_count(), 0u);
}

TEST_F(Canvas, WithoutFontsTheDebugFontDrawsAtTheSameCorner) {
    text.font_files = {(folder / "missing-1.ttf").string(), (folder / "missing-2.ttf").string()};
    // False means that no font file served, not that nothing was drawn: the debug font still puts
    // the text on the canvas.
    EXPECT_FALSE(text.draw_text(renderer, 40, 30, 12.0f, "EXIT"));
    EXPECT_GT(lit(40, 30, 32, 8), 0) << "four 8 x 8 glyphs from the corner";
    // The glyphs fill rows 30 to 37, so the rows above and those from 38 down must stay black.
    EXPECT_EQ(lit(0, 0, 200, 30), 0);
    EXPECT_EQ(lit(0, 38, 200, 62), 0);
    EXPECT_EQ(text.open_font_count(), 0u);
}

TEST_F(Canvas, ACorruptFirstFontFallsBackEvenWhenALaterOneWorks) {
    const auto corrupt = folder / "corrupt.ttf";
    ASSERT_TRUE(test::write_file(corrupt, std::string(4096, '\x5a')));
    std::vector<std::string> usable = default_font_files();
    text.font_files = {corrupt.string()};
    text.font_files.insert(text.font_files.end(), usable.begin(), usable.end());

    // A missing file is passed over, but one that exists and cannot be opened as a font ends the
    // search, although usable ones follow it.
    EXPECT_FALSE(text.draw_text(renderer, 40, 30, 12.0f, "Corrupt"));
    EXPECT_FALSE(text.draw_text(renderer, 40, 50, 12.0f, "Again"));  // tried again, same result
    EXPECT_EQ(text.open_font_count(), 0u);
    // Seven debug glyphs of 8 pixels each make the width of 56.
    EXPECT_GT(lit(40, 30, 56, 8), 0);

    // Without the corrupt file the next installed font serves.
    text.font_files = {(folder / "missing.ttf").string()};
    text.font_files.insert(text.font_files.end(), usable.begin(), usable.end());
    // The size is the one that failed above, so the failure was not remembered. This needs one of
    // the default fonts to be installed.
    EXPECT_TRUE(text.draw_text(renderer, 40, 70, 12.0f, "Usable"));
}

TEST_F(Canvas, DrawnTextsAreKeptUntilAFrameSkipsThem) {
    EXPECT_TRUE(text.draw_text(renderer, 10, 10, 12.0f, "Same"));
    EXPECT_TRUE(text.draw_text(renderer, 10, 10, 12.0f, "Same"));
    // The position is not part of what identifies a text, but its colour is, as the red one below
    // shows.
    EXPECT_EQ(text.cached_text_count(), 1u);
    SDL_SetRenderDrawColor(renderer, 255, 0, 0, 255);
    EXPECT_TRUE(text.draw_text(renderer, 10, 40, 12.0f, "Same"));
    EXPECT_EQ(text.cached_text_count(), 2u) << "another colour is another texture";
    text.end_frame();
    // Both were drawn since the cache began, so the end of this first frame drops neither.
    EXPECT_EQ(text.cached_text_count(), 2u);

    // The draw colour is still red, so this reuses the red texture and leaves the white one
    // unused.
    EXPECT_TRUE(text.draw_text(renderer, 10, 40, 12.0f, "Same"));
    text.end_frame();
    EXPECT_EQ(text.cached_text_count(), 1u) << "the white one was not drawn in that frame";

    text.drop_text_cache();
    EXPECT_EQ(text.cached_text_count(), 0u);
    clear();
    // The canvas was cleared first, so lit pixels can come only from a texture made anew after the
    // drop.
    EXPECT_TRUE(text.draw_text(renderer, 10, 10, 12.0f, "Same"));
    EXPECT_GT(lit(10, 10, 60, 20), 0);
}

}  // namespace
}  // namespace zelvik
