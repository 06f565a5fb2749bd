// SPDX-License-Identifier: Zlib
// The Manual tab: the first-page preview made from PDFs the test writes with cairo and
// rendered through poppler, the cases without a preview, the one-entry cache, the library
// loaded once until a reset, and opening the manual by key and click.
#include <gtest/gtest.h>

#include <array>

#include "frontend/library_app.h"
#include "frontend/rect_points.h"
#include "platform/file_uri.h"
#include "platform/poppler_first_page_renderer.h"
#include "support/fake_first_page_renderer.h"
#include "support/pdf_files.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;
using test::LibraryApp;
using test::numbered_games;

using test::write_pdf;

// Drives the Manual tab through a whole app with three games and looks at the preview texture, the
// cached path, the page source's counters and the drawn pixels. A test installs a page source,
// gives games a manual path, selects one and draws a frame; drawing is what makes the preview. The
// source is owned by the app's services, while the test keeps a plain pointer to read its
// counters. Opening a manual is recorded in a list in place of starting a viewer, so the exact URI
// can be compared.
class Manual : public LibraryApp {
  protected:
    // The base set-up and start_with() come first, because the lines after them work on the app
    // and its library. The tab is chosen last, once the recorder is in place.
    void SetUp() override {
        LibraryApp::SetUp();
        start_with(numbered_games(3));
        app->open_url = [this](const std::string& uri) { opened.push_back(uri); };
        app->set_tab(kTabManual);
    }

    // The preview's texture size after drawing the screen; {0, 0} when there is none.
    std::pair<float, float> preview_size() {
        // The frame has to be drawn before the texture is asked for, as a changed selection or
        // path takes effect in the preview only then.
        app->draw_frame();
        float w = 0, h = 0;
        if (SDL_Texture* texture = app->manual_screen.preview.texture()) {
            SDL_GetTextureSize(texture, &w, &h);
        }
        return {w, h};
    }

    // Installs a scripted page source and returns it.
    FakeFirstPageRenderer* fake_pages() {
        auto fake = std::make_unique<FakeFirstPageRenderer>();
        // The pointer is taken before the move, which leaves the local owner empty. It stays valid
        // until another page source replaces this one in the services.
        FakeFirstPageRenderer* pages = fake.get();
        app->services.first_pages = std::move(fake);
        return pages;
    }

    // Installs poppler with the given library names and returns it.
    PopplerFirstPageRenderer* poppler(PopplerLibraryNames names = {}) {
        auto real = std::make_unique<PopplerFirstPageRenderer>(std::move(names));
        PopplerFirstPageRenderer* pages = real.get();
        app->services.first_pages = std::move(real);
        return pages;
    }

    std::vector<std::string> opened;
};

// The page is scaled by the smaller of 1200 / width and 1600 / height. For 842 x 595 the width
// decides: 595 * 1200 / 842 is 847.98, so 848. For 595 x 842 the height decides: 595 * 1600 / 842
// is 1130.6, so 1131. The third page is limited by its width again, at 1552.9.
TEST_F(Manual, PreviewTextureKeepsThePageShapeWithin1200By1600) {
    struct Case {
        double width, height;
        float pixels_wide, pixels_high;
    };
    const Case cases[] = {
        {842, 595, 1200, 848},
        {595, 842, 1131, 1600},
        {612, 792, 1200, 1553},
    };
    PopplerFirstPageRenderer* pages = poppler();
    int game = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const fs::path pdf = folder / ("MANUALS/0" + std::to_string(game + 1) + "_manual.pdf");
        write_pdf(pdf, c.width, c.height);
        // Each page gets its own game and file, so the preview kept for the game before cannot
        // answer for this one.
        app->library[static_cast<std::size_t>(game)].manual_path = pdf;
        app->view.selected = static_cast<std::size_t>(game);
        EXPECT_EQ(preview_size(), std::make_pair(c.pixels_wide, c.pixels_high));
        ++game;
    }
    EXPECT_EQ(pages->api.load_attempts(), 1) << "one load serves every manual";
}

TEST_F(Manual, NoPreviewForWhatIsNotAPdfOrAFolderAndNoOpeningAFolder) {
    PopplerFirstPageRenderer* pages = poppler();
    // Both names end in .pdf, so neither case can be told from a manual by its name: one has the
    // wrong content, the other is a directory.
    ASSERT_TRUE(test::write_file(folder / "MANUALS/01_notes.pdf", "not a PDF at all\n"));
    fs::create_directories(folder / "MANUALS/02_folder.pdf");
    app->library[0].manual_path = folder / "MANUALS/01_notes.pdf";
    app->library[1].manual_path = folder / "MANUALS/02_folder.pdf";
    // The order matters: the loop leaves the folder selected for the key and click below.
    for (std::size_t game : {0u, 1u}) {
        SCOPED_TRACE(game);
        app->view.selected = game;
        EXPECT_EQ(preview_size(), std::make_pair(0.0f, 0.0f));
        // The path is kept although no texture came of it, so the cache also remembers a manual
        // that gave no picture.
        EXPECT_EQ(app->manual_screen.preview.path(), app->library[game].manual_path);
    }
    EXPECT_EQ(pages->api.load_attempts(), 1);

    // The folder is shown with the frame, but Enter and a click open nothing.
    const SDL_FRect c = layout().content_inner;
    key(SDLK_RETURN);
    // This point lies inside the picture area, which starts 62 to the right and 122 below the
    // content corner, so the click does reach the frame.
    click(c.x + 100, c.y + 200);
    EXPECT_TRUE(opened.empty());
    // The text file does open.
    app->view.selected = 0;
    // A file that cannot be previewed can still be opened, since opening hands over its URI and
    // does not depend on the preview.
    key(SDLK_RETURN);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], file_uri(folder / "MANUALS/01_notes.pdf"));
}

// Both manuals are valid PDFs, so the absent library alone explains the missing picture.
TEST_F(Manual, AMissingLibraryIsTriedOnceUntilTheNextReset) {
    write_pdf(folder / "MANUALS/01_manual.pdf", 595, 842);
    write_pdf(folder / "MANUALS/02_manual.pdf", 842, 595);
    app->library[0].manual_path = folder / "MANUALS/01_manual.pdf";
    app->library[1].manual_path = folder / "MANUALS/02_manual.pdf";
    PopplerLibraryNames names;
    names.poppler_glib = "libzelvik-missing-poppler.so.8";
    PopplerFirstPageRenderer* pages = poppler(names);

    // Going back to game 0 asks for a manual whose place in the cache was taken by game 1, and
    // even that must not start a second load.
    for (std::size_t game : {0u, 1u, 0u}) {
        app->view.selected = game;
        EXPECT_EQ(preview_size(), std::make_pair(0.0f, 0.0f));
    }
    EXPECT_EQ(pages->api.load_attempts(), 1);
    EXPECT_TRUE(pages->api.attempted());

    // The reset reaches through the app to the page source: it clears the note that loading was
    // tried as well as the cached path.
    app->manual_screen.reset_preview(*app);
    EXPECT_FALSE(pages->api.attempted());
    EXPECT_EQ(app->manual_screen.preview.path(), fs::path());
    app->draw_frame();
    // The attempt counter runs on across the reset, so 2 means one new try. The name is still
    // wrong; what counts is that the try is made.
    EXPECT_EQ(pages->api.load_attempts(), 2);
}

TEST_F(Manual, OneRenderPerManualAndRendererUntilTheSelectionComesBack) {
    FakeFirstPageRenderer* pages = fake_pages();
    pages->image = FakeFirstPageRenderer::white_page(300, 400);
    // The files have to exist, since a missing one counts as no manual. Their content can be a
    // stub because the fake hands out the image set above.
    ASSERT_TRUE(test::write_file(folder / "MANUALS/01_a.pdf", "%PDF"));
    ASSERT_TRUE(test::write_file(folder / "MANUALS/03_c.pdf", "%PDF"));
    app->library[0].manual_path = folder / "MANUALS/01_a.pdf";
    app->library[2].manual_path = folder / "MANUALS/03_c.pdf";

    EXPECT_EQ(preview_size(), std::make_pair(300.0f, 400.0f));
    app->draw_frame();
    app->draw_frame();
    EXPECT_EQ(pages->rendered.size(), 1u) << "later frames reuse the texture";

    // A game without a manual leaves the cache alone, which is why the old texture can still be
    // measured.
    app->view.selected = 1;  // no manual
    EXPECT_EQ(preview_size(), std::make_pair(300.0f, 400.0f)) << "not drawn, still cached";
    app->view.selected = 2;
    preview_size();
    app->view.selected = 0;
    preview_size();
    // Render 1 was for game 0, render 2 for game 2, and render 3 is game 0 once more because game
    // 2 had pushed it out.
    ASSERT_EQ(pages->rendered.size(), 3u);
    EXPECT_EQ(pages->rendered[2], folder / "MANUALS/01_a.pdf") << "the cache holds one entry";

    // A missing file is shown as no manual and never rendered.
    app->library[0].manual_path = folder / "MANUALS/01_gone.pdf";
    app->draw_frame();
    EXPECT_EQ(pages->rendered.size(), 3u);

    // A reset (media change, game start) resets the page source too.
    app->manual_screen.reset_preview(*app);
    EXPECT_EQ(pages->resets, 1);
    EXPECT_EQ(app->manual_screen.preview.texture(), nullptr);
}

TEST_F(Manual, AMediaRefreshDropsThePreviewAndItsLibrary) {
    FakeFirstPageRenderer* pages = fake_pages();
    pages->image = FakeFirstPageRenderer::white_page(200, 100);
    ASSERT_TRUE(test::write_file(folder / "MANUALS/01_a.pdf", "%PDF"));
    app->library[0].manual_path = folder / "MANUALS/01_a.pdf";
    app->draw_frame();
    // Makes sure there is a texture to lose; otherwise the check after the refresh would prove
    // nothing.
    ASSERT_NE(app->manual_screen.preview.texture(), nullptr);

    app->refresh_game_media(app->library[0]);  // as after an import
    // Checked before another frame is drawn, so it is the refresh itself that drops the texture.
    EXPECT_EQ(app->manual_screen.preview.texture(), nullptr);
    EXPECT_EQ(pages->resets, 1);
    EXPECT_EQ(preview_size(), std::make_pair(200.0f, 100.0f));
    EXPECT_EQ(pages->rendered.size(), 2u) << "rendered again after the refresh";
}

TEST_F(Manual, PreviewIsFittedAndCentredInTheFrame) {
    FakeFirstPageRenderer* pages = fake_pages();
    PageImage page = FakeFirstPageRenderer::white_page(100, 100);
    // Pixels take four bytes with blue first. White without blue is yellow, which stands out
    // against the grey frame.
    for (std::size_t i = 0; i < page.pixels.size(); i += 4) page.pixels[i] = 0;  // blue 0: yellow
    pages->image = page;
    ASSERT_TRUE(test::write_file(folder / "MANUALS/01_a.pdf", "%PDF"));
    app->library[0].manual_path = folder / "MANUALS/01_a.pdf";
    app->draw_frame();
    // The surface belongs to the test. The colour checks below use EXPECT, so a wrong pixel does
    // not skip the call that frees it.
    SDL_Surface* shot = SDL_RenderReadPixels(app->renderer.get(), nullptr);
    ASSERT_NE(shot, nullptr);

    // The square page fills the frame's height, centred across its width.
    const SDL_FRect c = layout().content_inner;
    const SDL_FRect inner{c.x + 18, c.y + 18, c.w - 36, c.h - 36};
    // The picture area leaves 44 at each side, 104 above and 82 below. A content box of 711.76 x
    // 594 gives an area of 587.76 x 372, so the square page becomes 372 wide.
    const SDL_FRect area{inner.x + 44, inner.y + 104, inner.w - 88, inner.h - 186};
    const auto at = [&](float x, float y) {
        Uint8 r = 0, g = 0, b = 0, a = 0;
        SDL_ReadSurfacePixel(shot, static_cast<int>(x), static_cast<int>(y), &r, &g, &b, &a);
        return std::array<int, 3>{r, g, b};
    };
    const float middle_x = area.x + area.w / 2;
    const std::array<int, 3> yellow{255, 255, 0}, frame_fill{245, 245, 245};
    EXPECT_EQ(at(middle_x, area.y + 3), yellow);
    EXPECT_EQ(at(middle_x, area.y + area.h - 3), yellow);
    // The page reaches half the area's height to either side of the middle. Probing 3 pixels
    // inside and outside that edge leaves room for rounding.
    EXPECT_EQ(at(middle_x - area.h / 2 + 3, area.y + area.h / 2), yellow);
    EXPECT_EQ(at(middle_x - area.h / 2 - 3, area.y + area.h / 2), frame_fill);
    EXPECT_EQ(at(middle_x + area.h / 2 + 3, area.y + area.h / 2), frame_fill);
    SDL_DestroySurface(shot);
}

// screen_click() tells whether the screen took the click, which is separate from whether anything
// was opened: here the frame takes clicks and the list of opened URIs stays empty.
TEST_F(Manual, ClicksOnThePreviewFrameAreTakenEvenWithoutAGame) {
    const SDL_FRect frame = manual_preview_frame(layout().content_inner);
    app->view.view = kViewFavorites;
    app->view.rebuild();
    // The favourites view is empty because no game is marked, which gives a screen without a
    // selected game.
    ASSERT_EQ(app->view.selected_game(), nullptr);
    for (const SDL_FPoint p : test::inside_corners(frame)) {
        EXPECT_TRUE(screen_click(app->manual_screen, p.x, p.y)) << p.x << ", " << p.y;
    }
    for (const SDL_FPoint p : test::outside_edges(frame)) {
        EXPECT_FALSE(screen_click(app->manual_screen, p.x, p.y)) << p.x << ", " << p.y;
    }
    EXPECT_TRUE(opened.empty());

    // With a manual, a click on the frame opens it; outside it, nothing.
    app->view.view = kViewAllGames;
    app->view.rebuild();
    // The literal is split after \xAD because the letter a is a hex digit and would be read as
    // part of the escape. The accent, the space and the # make the name one that needs escaping in
    // a URI.
    ASSERT_TRUE(test::write_file(folder / "MANUALS/01 Gu\xC3\xAD"
                                          "a #1.pdf",
                                 "%PDF"));
    app->library[0].manual_path = folder /
                                  "MANUALS/01 Gu\xC3\xAD"
                                  "a #1.pdf";
    const SDL_FPoint above = test::outside_edges(frame)[2];
    click(above.x, above.y);
    EXPECT_TRUE(opened.empty());
    const SDL_FPoint top_left = test::inside_corners(frame)[0];
    click(top_left.x, top_left.y);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], file_uri(folder / "MANUALS/01 Gu\xC3\xAD"
                                           "a #1.pdf"));
}

}  // namespace
}  // namespace zelvik
