// SPDX-License-Identifier: Zlib
// The Controls page of the Settings tab: reached from the last settings row, a key assigned by
// pressing it (clicked row, keyboard, gamepad), swapped rather than doubled, saved to the
// settings file and in force for the joysticks at once; console keys named as such; Escape and
// B cancel the wait and leave the page.
#include <gtest/gtest.h>

#include <string>

#include "core/machine.h"
#include "frontend/library_app.h"
#include "frontend/screens/controls_page.h"
#include "frontend/screens/settings_screen.h"

namespace zelvik {
namespace {

int row_of(KeyAction action) {
    return static_cast<int>(action);
}

class Controls : public test::LibraryApp {
  protected:
    void SetUp() override {
        LibraryApp::SetUp();
        start_with(test::numbered_games(1));
        app->set_tab(kTabSettings);
        key(SDLK_UP);  // the last row
        ASSERT_EQ(app->settings_screen.row, kSettingsRows - 1);
        key(SDLK_RETURN);
        ASSERT_TRUE(app->settings_screen.controls_page.is_open());
        app->redraw = false;
    }

    // The middle of a row of the page, from the geometry the drawing uses.
    void click_row(KeyAction action) {
        const SDL_FRect r = controls_row_rect(layout().content_inner, row_of(action));
        click(r.x + r.w / 2.0f, r.y + r.h / 2.0f);
    }

    std::string config() const { return test::read_file(folder / "zelvik.cfg"); }
};

TEST_F(Controls, AClickedRowTakesThePressedKeyAndItIsSavedAndUsed) {
    click_row(KeyAction::kJoystick2Fire);
    EXPECT_TRUE(app->settings_screen.controls_page.waiting);
    EXPECT_EQ(app->settings_screen.controls_page.row, row_of(KeyAction::kJoystick2Fire));
    EXPECT_TRUE(app->redraw);
    EXPECT_EQ(controls_row_text(app->settings.keys, app->settings_screen.controls_page.row, true),
              "Joystick 2 fire: press a key (Esc: cancel)");

    testing::internal::CaptureStdout();
    key(SDLK_TAB);  // taken as the new key, not as the next tab
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Zelvik: Settings saved.\n");
    EXPECT_EQ(app->active_tab, kTabSettings);
    EXPECT_FALSE(app->settings_screen.controls_page.waiting);
    EXPECT_EQ(key_names(app->settings.keys.keys(KeyAction::kJoystick2Fire)), "Tab");
    EXPECT_NE(config().find("\njoystick2_fire = Tab\n"), std::string::npos) << config();

    // The joysticks follow at once.
    machine.joysticks[1] = {};
    SDL_Event tab{};
    tab.type = SDL_EVENT_KEY_DOWN;
    tab.key.key = SDLK_TAB;
    tab.key.down = true;
    app->controller_ports.controller_event(tab);
    EXPECT_EQ(machine.joysticks[1].fire, 1);
}

TEST_F(Controls, AKeyInUseIsSwappedAndConsoleKeysAreNamed) {
    // Joystick 2 fire is Space today: a console key as well.
    EXPECT_EQ(controls_row_text(app->settings.keys, row_of(KeyAction::kJoystick2Fire), false),
              "Joystick 2 fire: Space  (Space is also a console key)");
    EXPECT_EQ(controls_row_text(app->settings.keys, row_of(KeyAction::kJoystick1Up), false),
              "Joystick 1 up: Up, Keypad 8");

    for (int i = 0; i < row_of(KeyAction::kJoystick2Up); ++i) key(SDLK_DOWN);
    key(SDLK_RETURN);
    ASSERT_TRUE(app->settings_screen.controls_page.waiting);
    key(SDLK_UP);  // joystick 1's key: the two swap
    EXPECT_EQ(key_names(app->settings.keys.keys(KeyAction::kJoystick2Up)), "Up");
    EXPECT_EQ(key_names(app->settings.keys.keys(KeyAction::kJoystick1Up)), "W, Keypad 8");
    EXPECT_EQ(controls_row_text(app->settings.keys, row_of(KeyAction::kJoystick1Up), false),
              "Joystick 1 up: W, Keypad 8  (W is also a console key)");
}

TEST_F(Controls, EscapeAndBCancelAndLeave) {
    const KeyBindings before = app->settings.keys;
    key(SDLK_RETURN);
    key(SDLK_ESCAPE);
    EXPECT_FALSE(app->settings_screen.controls_page.waiting);
    EXPECT_TRUE(app->settings_screen.controls_page.is_open());
    pad_button(SDL_GAMEPAD_BUTTON_SOUTH);
    EXPECT_TRUE(app->settings_screen.controls_page.waiting);
    pad_button(SDL_GAMEPAD_BUTTON_EAST);
    EXPECT_FALSE(app->settings_screen.controls_page.waiting);
    pad_button(SDL_GAMEPAD_BUTTON_DPAD_DOWN);
    EXPECT_EQ(app->settings_screen.controls_page.row, 1);
    wheel(1.0f, 600.0f, 400.0f);
    EXPECT_EQ(app->settings_screen.controls_page.row, 0);
    pad_button(SDL_GAMEPAD_BUTTON_EAST);
    EXPECT_FALSE(app->settings_screen.controls_page.is_open());
    EXPECT_EQ(app->active_tab, kTabSettings) << "B leaves the page, not the tab";
    EXPECT_EQ(app->settings.keys, before);
    key(SDLK_RETURN);
    EXPECT_TRUE(app->settings_screen.controls_page.is_open());
    key(SDLK_ESCAPE);
    EXPECT_FALSE(app->settings_screen.controls_page.is_open());
    EXPECT_EQ(app->active_tab, kTabSettings);
}

TEST_F(Controls, RowsFitThePanelAtEverySize) {
    for (int w = 800; w <= 3840; w += 304) {
        for (int h = 600; h <= 2160; h += 312) {
            const SDL_FRect ci = compute_layout(w, h).content_inner;
            const SDL_FRect panel = controls_panel_rect(ci);
            for (int r = 0; r < kKeyActionCount; ++r) {
                const SDL_FRect row = controls_row_rect(ci, r);
                EXPECT_GE(row.y, panel.y) << w << "x" << h << " row " << r;
                EXPECT_LE(row.y + row.h, panel.y + panel.h) << w << "x" << h << " row " << r;
                if (r == 0) continue;
                const SDL_FRect above = controls_row_rect(ci, r - 1);
                EXPECT_GE(row.y, above.y + above.h) << "rows do not overlap";
            }
        }
    }
}

}  // namespace
}  // namespace zelvik
