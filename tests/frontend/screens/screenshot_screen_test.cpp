// SPDX-License-Identifier: Zlib
// The Screenshot tab: the viewer's index following the selection, stepping, the image cache,
// the drawn picture and buttons, and DELETE through the trash.
#include <gtest/gtest.h>

#include <filesystem>

#include "frontend/media_app.h"
#include "frontend/screens/screenshot_screen.h"
#include "platform/trash.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;
using test::make_game;
using test::MediaApp;
using test::Pixel;

GameEntry with_shots(int id, const std::string& title, int count) {
    GameEntry game = make_game(id, title);
    for (int i = 1; i <= count; ++i) {
        game.screenshot_paths.push_back("/shots/" + std::to_string(id) + "_" + std::to_string(i) +
                                        ".png");
    }
    return game;
}

TEST(ScreenshotViewerState, IndexFollowsTheSelectedGame) {
    ScreenshotViewer viewer;
    GameEntry a = with_shots(1, "Alpha", 3);
    GameEntry b = with_shots(2, "Beta", 2);

    // Three screenshots, index 0, PREVIOUS: the last one.
    viewer.step(&a, -1);
    EXPECT_EQ(viewer.index, 2u);
    EXPECT_EQ(viewer.current_path(&a), a.screenshot_paths[2]);
    viewer.step(&a, +1);
    EXPECT_EQ(viewer.index, 0u);
    viewer.step(&a, +1);
    EXPECT_EQ(viewer.game_key, "1|Alpha");

    // The same game again keeps its place; another game starts at its first screenshot.
    viewer.sync(&a);
    EXPECT_EQ(viewer.index, 1u);
    viewer.sync(&b);
    EXPECT_EQ(viewer.index, 0u);
    EXPECT_EQ(viewer.game_key, "2|Beta");

    // Two entries with the same id and title share the key: the index stays, clamped.
    viewer.step(&b, +1);
    GameEntry twin = with_shots(2, "Beta", 1);
    viewer.sync(&twin);
    EXPECT_EQ(viewer.index, 0u);
    viewer.sync(&b);
    viewer.step(&b, +1);
    EXPECT_EQ(viewer.index, 1u);
    GameEntry twin_more = with_shots(2, "Beta", 4);
    viewer.sync(&twin_more);
    EXPECT_EQ(viewer.index, 1u);

    // One screenshot: stepping changes nothing.
    GameEntry one = with_shots(3, "Gamma", 1);
    viewer.step(&one, +1);
    viewer.step(&one, -1);
    EXPECT_EQ(viewer.index, 0u);

    // The last screenshot removed: the index is clamped to the new last one.
    viewer.step(&a, -1);
    viewer.step(&a, -1);
    EXPECT_EQ(viewer.index, 1u);
    a.screenshot_paths.pop_back();
    a.screenshot_paths.pop_back();
    EXPECT_EQ(viewer.current_path(&a), a.screenshot_paths[0]);
    a.screenshot_paths.clear();
    EXPECT_EQ(viewer.current_path(&a), fs::path());

    viewer.sync(nullptr);
    EXPECT_EQ(viewer.game_key, "");
    EXPECT_EQ(viewer.index, 0u);
    EXPECT_EQ(viewer.current_path(nullptr), fs::path());
}

TEST(ScreenshotViewerState, ButtonsAndCaption) {
    const SDL_FRect ci{500, 200, 600, 500};
    const SDL_FRect a = screenshot_inner_area(ci);
    const float y = a.y + a.h - 45.0f + 1.0f;
    const float del = a.x + (a.w - 150.0f) / 2.0f;
    struct Case {
        std::size_t count;
        float x, y;
        ScreenshotButton expected;
    } cases[] = {
        {1, del, y, ScreenshotButton::kDeleteCurrent},
        {1, del + 149.0f, y + 28.0f, ScreenshotButton::kDeleteCurrent},
        {1, del + 150.0f, y, ScreenshotButton::kNone},
        {0, del + 10.0f, y, ScreenshotButton::kNone},
        {1, a.x + 30.0f, y, ScreenshotButton::kNone},  // no PREVIOUS with one screenshot
        {2, a.x + 20.0f, y, ScreenshotButton::kPrevious},
        {2, a.x + 135.0f, y, ScreenshotButton::kPrevious},
        {2, a.x + 136.0f, y, ScreenshotButton::kNone},
        {2, a.x + a.w - 136.0f, y, ScreenshotButton::kNext},
        {2, a.x + a.w - 20.0f, y, ScreenshotButton::kNone},
        {2, a.x + 30.0f, y - 2.0f, ScreenshotButton::kNone},   // above the buttons
        {2, a.x + 30.0f, y + 29.0f, ScreenshotButton::kNone},  // below them
    };
    for (const Case& c : cases) {
        EXPECT_EQ(screenshot_button_at(ci, c.count, c.x, c.y), c.expected)
            << c.count << " at " << c.x - a.x << ", " << c.y - a.y;
    }
    EXPECT_EQ(screenshot_caption(1, 5, "/x/SCREENSHOTS/05_screenshot_2.png"),
              "Screenshot 2 of 5  -  05_screenshot_2.png");
}

class ScreenshotScreen : public MediaApp {
  protected:
    void SetUp() override {
        MediaApp::SetUp();
        red = root() / "SCREENSHOTS" / "05_screenshot_1.png";
        blue = root() / "SCREENSHOTS" / "05_screenshot_2.png";
        green = root() / "SCREENSHOTS" / "05_screenshot_3.png";
        ASSERT_TRUE(test::write_png(red, 40, 30, {200, 0, 0}));
        ASSERT_TRUE(test::write_png(blue, 40, 30, {0, 0, 200}));
        ASSERT_TRUE(test::write_png(green, 40, 30, {0, 200, 0}));
        GameEntry game = make_game(5, "Five");
        game.screenshot_paths = {red, blue, green};
        start_with({game, make_game(6, "Six")});
        app->set_tab(kTabScreenshot);
    }

    SDL_FRect inner() const { return screenshot_inner_area(content()); }
    SDL_FRect image_area() const {
        const SDL_FRect a = inner();
        return {a.x + 20.0f, a.y + 88.0f, a.w - 40.0f, a.h - 150.0f};
    }
    Pixel image_centre() const {
        const SDL_FRect i = image_area();
        return at(i.x + i.w / 2.0f, i.y + i.h / 2.0f);
    }
    void click_button(const SDL_FRect& button) { click(button.x + 5.0f, button.y + 5.0f); }

    fs::path red, blue, green;
};

TEST_F(ScreenshotScreen, ShowsAndStepsThroughTheImages) {
    draw();
    EXPECT_EQ(image_centre(), (Pixel{200, 0, 0}));
    // The image fills the area's height with its aspect kept: white at the far sides.
    const SDL_FRect i = image_area();
    EXPECT_EQ(at(i.x + 2.0f, i.y + i.h / 2.0f), test::kWhitePixel);
    EXPECT_EQ(at(i.x + i.w / 2.0f, i.y + 2.0f), (Pixel{200, 0, 0}));
    EXPECT_EQ(at(screenshot_previous_button(inner()).x + 3.0f,
                 screenshot_previous_button(inner()).y + 3.0f),
              test::kFacePixel);

    // PREVIOUS from the first: the third. PageDown: back to the first.
    click_button(screenshot_previous_button(inner()));
    EXPECT_TRUE(app->redraw);
    draw();
    EXPECT_EQ(image_centre(), (Pixel{0, 200, 0}));
    key(SDLK_PAGEDOWN);
    key(SDLK_PAGEDOWN);
    draw();
    EXPECT_EQ(image_centre(), (Pixel{0, 0, 200}));
    EXPECT_EQ(app->screenshot_screen.viewer.image_key, blue.string() + "|3");

    // Another game starts over; it has no screenshots, so no buttons take clicks.
    key(SDLK_DOWN);
    draw();
    EXPECT_EQ(app->screenshot_screen.viewer.index, 0u);
    EXPECT_FALSE(app->screenshot_screen.viewer.has_texture());
    EXPECT_GT(differing(image_area(), test::kWhitePixel), 0);  // the two notes
    EXPECT_EQ(
        at(screenshot_delete_button(inner()).x + 3.0f, screenshot_delete_button(inner()).y + 3.0f),
        test::kWhitePixel);
    app->redraw = false;
    click_button(screenshot_delete_button(inner()));
    EXPECT_FALSE(app->redraw);
    EXPECT_TRUE(boxes->questions.empty());
}

TEST_F(ScreenshotScreen, OneScreenshotHasNoStepButtons) {
    app->library[0].screenshot_paths = {red};
    draw();
    EXPECT_EQ(differing(screenshot_previous_button(inner()), test::kWhitePixel), 0);
    EXPECT_EQ(differing(screenshot_next_button(inner()), test::kWhitePixel), 0);
    key(SDLK_PAGEUP);
    EXPECT_EQ(app->screenshot_screen.viewer.index, 0u);
    app->redraw = false;
    click_button(screenshot_next_button(inner()));
    EXPECT_FALSE(app->redraw);
}

TEST_F(ScreenshotScreen, BrokenImageIsNotRetriedUntilTheKeyChanges) {
    ASSERT_TRUE(test::write_file(red, "not an image"));
    draw();
    EXPECT_FALSE(app->screenshot_screen.viewer.has_texture());
    EXPECT_EQ(app->screenshot_screen.viewer.image_key, red.string() + "|3");
    EXPECT_NE(image_centre(), (Pixel{200, 0, 0}));

    // Mended on disk: the same key keeps the failure until something changes.
    ASSERT_TRUE(test::write_png(red, 40, 30, {200, 0, 0}));
    draw();
    EXPECT_FALSE(app->screenshot_screen.viewer.has_texture());
    app->screenshot_screen.viewer.drop_image();
    draw();
    EXPECT_EQ(image_centre(), (Pixel{200, 0, 0}));
}

TEST_F(ScreenshotScreen, DeleteMovesTheShownFileToTheTrash) {
    // Shown: the third. Declined first, then confirmed.
    key(SDLK_PAGEUP);
    click_button(screenshot_delete_button(inner()));
    EXPECT_EQ(app->status_text, "Delete cancelled.");
    EXPECT_TRUE(fs::exists(green));
    ASSERT_EQ(boxes->questions.size(), 1u);
    EXPECT_EQ(boxes->questions[0].text, std::string("Move this screenshot to the ") + trash_word() +
                                            "?\n\n05_screenshot_3.png");

    boxes->answers.push_back(true);
    testing::internal::CaptureStdout();
    click_button(screenshot_delete_button(inner()));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log,
              std::string("Zelvik: Moved to ") + trash_word() + ": " + "05_screenshot_3.png\n");
    EXPECT_EQ(app->status_text,
              std::string("Moved to ") + trash_word() + ": " + "05_screenshot_3.png");
    EXPECT_FALSE(fs::exists(green));
    ASSERT_EQ(trash->requests.size(), 1u);
    EXPECT_EQ(trash->requests[0], green);

    // The list was looked up again on disk and the index clamped to the new last one.
    EXPECT_EQ(app->library[0].screenshot_paths, (std::vector<fs::path>{red, blue}));
    draw();
    EXPECT_EQ(app->screenshot_screen.viewer.index, 1u);
    EXPECT_EQ(image_centre(), (Pixel{0, 0, 200}));

    // A failed move changes nothing but the status line.
    boxes->answers.push_back(true);
    trash->results.push_back(false);
    click_button(screenshot_delete_button(inner()));
    EXPECT_EQ(app->status_text,
              std::string("Zelvik could not move the file to the ") + trash_word() + ".");
    EXPECT_TRUE(fs::exists(blue));
    EXPECT_EQ(app->library[0].screenshot_paths.size(), 2u);
}

}  // namespace
}  // namespace zelvik
