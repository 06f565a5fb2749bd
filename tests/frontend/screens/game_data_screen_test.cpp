// SPDX-License-Identifier: Zlib
// The game data editor on a started app with a real database file: beginning an edit,
// typing, the long texts through a scripted editor window, the manual path rules, saving into
// the game the edit was made from, failed saves, clicks, and the screen's drawing.
#include <gtest/gtest.h>

#include "core/controls.h"
#include "frontend/library_app.h"
#include "frontend/screens/game_data_screen.h"
#include "support/fake_text_editor.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;
using test::LibraryApp;
using test::numbered_games;

class GameData : public LibraryApp {
  protected:
    void SetUp() override {
        LibraryApp::SetUp();
        // Rows for the five games, so that their edits are stored.
        ASSERT_TRUE(test::write_file(folder / "GAMEDATA/Gamelist.txt",
                                     "vp_01.bin Game 01\nvp_02.bin Game 02\nvp_03.bin Game 03\n"
                                     "vp_04.bin Game 04\nvp_05.bin Game 05\n"));
        start_with(numbered_games(5));
        auto fake = std::make_unique<FakeTextEditor>();
        editor = fake.get();
        app->services.text_editor = std::move(fake);
        app->set_tab(kTabGameData);
        app->redraw = false;
    }

    // The games as the database gives them back at the next start.
    std::vector<GameEntry> stored_games() const {
        std::vector<GameEntry> games = numbered_games(5);
        app->database.sync_library(games);
        return games;
    }

    void type(const char* text) {
        SDL_Event event{};
        event.type = SDL_EVENT_TEXT_INPUT;
        event.text.windowID = SDL_GetWindowID(window);
        event.text.text = text;
        push(event);
    }

    // Saves with Ctrl+S and returns what was logged.
    std::string save_with_ctrl_s() {
        testing::internal::CaptureStdout();
        key(SDLK_S, SDL_KMOD_LCTRL);
        return testing::internal::GetCapturedStdout();
    }

    FakeTextEditor* editor = nullptr;
};

TEST_F(GameData, WithoutASelectedGameNothingBegins) {
    app->view.view = kViewFavorites;  // no favourites: an empty view
    app->view.rebuild();
    ASSERT_EQ(app->view.selected_game(), nullptr);
    key(SDLK_E);
    key(SDLK_RETURN);
    app->game_data_screen.begin_edit(*app);
    EXPECT_FALSE(app->game_data_screen.editing);
    const SDL_FRect c = layout().content_inner;
    screen_click(app->game_data_screen, c.x + c.w - 100, c.y + c.h - 40);  // [ EDIT GAME DATA ]
    EXPECT_FALSE(app->game_data_screen.editing);
}

TEST_F(GameData, TypedFieldIsSavedToTheDatabaseAndTheLibrary) {
    app->view.selected = 1;
    key(SDLK_E);
    ASSERT_TRUE(app->game_data_screen.editing);
    EXPECT_EQ(app->game_data_screen.edit_field, 0);
    EXPECT_EQ(app->game_data_screen.text_cursor, app->game_data_screen.edit_copy.title.size());
    EXPECT_EQ(app->game_data_screen.edit_copy.rom_filename, "vp_02.bin");

    key(SDLK_DOWN);  // Year
    key(SDLK_RETURN);
    ASSERT_TRUE(app->game_data_screen.text_input_active);
    type("1979");
    key(SDLK_RETURN);
    EXPECT_FALSE(app->game_data_screen.text_input_active);
    EXPECT_TRUE(app->game_data_screen.editing);
    EXPECT_EQ(app->game_data_screen.edit_copy.year, "1979");
    EXPECT_EQ(app->library[1].year, "") << "the library changes only on save";

    key(SDLK_UP);  // Title, typed at its end
    key(SDLK_RETURN);
    type(" Deluxe");
    // Ctrl+S while typing is an editing key no more: typing first ends with Escape.
    key(SDLK_ESCAPE);
    const std::string log = save_with_ctrl_s();
    EXPECT_FALSE(app->game_data_screen.editing);
    EXPECT_EQ(log, "Zelvik: metadata saved for vp_02.bin.\n");
    EXPECT_EQ(app->library[1].title, "Game 02 Deluxe");
    EXPECT_EQ(app->library[1].year, "1979");

    const std::vector<GameEntry> stored = stored_games();
    EXPECT_EQ(stored[1].title, "Game 02 Deluxe");
    EXPECT_EQ(stored[1].year, "1979");
    EXPECT_EQ(stored[0].title, "Game 01");
}

TEST_F(GameData, TheCopyLandsInItsOwnGameWhenTheSelectionMoved) {
    app->view.selected = 1;  // Game 02
    app->game_data_screen.begin_edit(*app);
    app->game_data_screen.edit_copy.title = "Edited Two";
    // The selection moves while the editor is open: D-pad, wheel, a list click.
    pad_button(SDL_GAMEPAD_BUTTON_DPAD_DOWN);
    wheel(-1.0f, 10.0f, 10.0f);
    ASSERT_EQ(selected_title(), "Game 04");
    app->game_data_screen.save_edit(*app);

    EXPECT_FALSE(app->game_data_screen.editing);
    EXPECT_EQ(app->library[1].title, "Edited Two");
    EXPECT_EQ(app->library[3].title, "Game 04");
    const std::vector<GameEntry> stored = stored_games();
    EXPECT_EQ(stored[1].title, "Edited Two");
    EXPECT_EQ(stored[3].title, "Game 04");

    // Also when no game is selected at all by the time of saving.
    app->view.selected = 2;
    app->game_data_screen.begin_edit(*app);
    app->game_data_screen.edit_copy.title = "Edited Three";
    app->view.view = kViewFavorites;
    app->view.rebuild();
    ASSERT_EQ(app->view.selected_game(), nullptr);
    app->game_data_screen.save_edit(*app);
    EXPECT_EQ(app->library[2].title, "Edited Three");
}

TEST_F(GameData, ChangesMadeWhileEditingSurviveTheSave) {
    app->game_data_screen.begin_edit(*app);
    app->game_data_screen.edit_copy.genre = "Maze";
    key(SDLK_F);  // a favourite mark set while a field is only selected
    ASSERT_TRUE(app->library[0].favorite);
    app->library[0].play_count = 4;  // a play recorded meanwhile
    app->game_data_screen.save_edit(*app);
    EXPECT_EQ(app->library[0].genre, "Maze");
    EXPECT_TRUE(app->library[0].favorite);
    EXPECT_EQ(app->library[0].play_count, 4);
}

TEST_F(GameData, ManualPathRules) {
    const fs::path base = "/zelvik/base";
    struct Case {
        const char* typed;
        fs::path saved;
    };
    const Case cases[] = {
        {"", fs::path()},
        {"MANUALS/05_guide.pdf", base / "MANUALS/05_guide.pdf"},
        {"/docs/05.pdf", "/docs/05.pdf"},
        {"C:05.pdf", base / "C:05.pdf"},
        {"C:\\docs\\05.pdf", base / "C:\\docs\\05.pdf"},
        {"C:/docs/05.pdf", base / "C:/docs/05.pdf"},
        {"\\\\server\\share\\05.pdf", base / "\\\\server\\share\\05.pdf"},
        {"Handbuch \xC3\xBC"
         "ber.pdf",
         base / "Handbuch \xC3\xBC"
                "ber.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(resolve_manual_path(c.typed, base), c.saved);
    }
}

TEST_F(GameData, ManualPathIsJoinedToTheBaseOrClearedAndStored) {
    app->library[0].manual_path = folder / "MANUALS/01_old.pdf";
    app->game_data_screen.begin_edit(*app);
    EXPECT_EQ(app->game_data_screen.edit_manual_path, (folder / "MANUALS/01_old.pdf").string());
    app->game_data_screen.edit_manual_path = "MANUALS/01_guide.pdf";
    app->game_data_screen.save_edit(*app);
    EXPECT_EQ(app->library[0].manual_path, folder.path() / "MANUALS/01_guide.pdf");
    EXPECT_EQ(stored_games()[0].manual_path, folder.path() / "MANUALS/01_guide.pdf");

    // Clearing the text with Backspace and saving stores no manual.
    app->game_data_screen.begin_edit(*app);
    app->game_data_screen.edit_field = 13;
    key(SDLK_RETURN);
    ASSERT_TRUE(app->game_data_screen.text_input_active);
    for (std::size_t i = 0, n = app->game_data_screen.edit_manual_path.size(); i < n; ++i)
        key(SDLK_BACKSPACE);
    EXPECT_EQ(app->game_data_screen.edit_manual_path, "");
    app->game_data_screen.save_edit(*app);
    EXPECT_FALSE(app->game_data_screen.text_input_active);
    EXPECT_TRUE(app->library[0].manual_path.empty());
    EXPECT_TRUE(stored_games()[0].manual_path.empty());
}

TEST_F(GameData, LongTextsOpenTheEditorWindow) {
    app->library[0].description = "Old description";
    app->game_data_screen.begin_edit(*app);
    app->game_data_screen.edit_field = 11;

    // Cancelled in the window: the field stays.
    editor->answers.push_back(std::nullopt);
    key(SDLK_RETURN);
    ASSERT_EQ(editor->calls.size(), 1u);
    EXPECT_EQ(editor->calls[0].title, "Game Description");
    EXPECT_EQ(editor->calls[0].text, "Old description");
    EXPECT_EQ(app->game_data_screen.edit_copy.description, "Old description");
    EXPECT_FALSE(app->game_data_screen.text_input_active);

    // Saved in the window: the copy takes the text, the library only with the editor's save.
    editor->answers.push_back(std::string("Line one\nLine \xC3\xBC two"));
    key(SDLK_RETURN);
    EXPECT_EQ(app->game_data_screen.edit_copy.description, "Line one\nLine \xC3\xBC two");
    EXPECT_EQ(app->library[0].description, "Old description");

    // Typing in a field and clicking the Trivia row stops typing and opens the window.
    app->game_data_screen.edit_field = 2;
    key(SDLK_RETURN);
    ASSERT_TRUE(app->game_data_screen.text_input_active);
    const GameDataRows rows = game_data_rows(layout().content_inner);
    editor->answers.push_back(std::string("Fact"));
    EXPECT_TRUE(screen_click(app->game_data_screen, rows.inner.x + 50, rows.row_y(12) + 5));
    EXPECT_FALSE(app->game_data_screen.text_input_active);
    ASSERT_EQ(editor->calls.size(), 3u);
    EXPECT_EQ(editor->calls[2].title, "Trivia / History");
    EXPECT_EQ(app->game_data_screen.edit_copy.trivia, "Fact");

    app->game_data_screen.save_edit(*app);
    EXPECT_EQ(app->library[0].description, "Line one\nLine \xC3\xBC two");
    EXPECT_EQ(stored_games()[0].description, "Line one\nLine \xC3\xBC two");
}

// The database gives text back only up to a zero byte: the save keeps what comes before it
// and says which fields lost the rest, so that what is shown is what the next start shows.
TEST_F(GameData, TextAfterAZeroByteIsLeftOutAndSaid) {
    app->game_data_screen.begin_edit(*app);
    app->game_data_screen.edit_copy.title = std::string("Ti\0tle", 6);
    app->game_data_screen.edit_copy.trivia = std::string("Fact\0\0more", 10);
    app->game_data_screen.edit_copy.year = "1980";
    app->game_data_screen.save_edit(*app);
    EXPECT_FALSE(app->game_data_screen.editing);
    EXPECT_EQ(app->status_text,
              "Saved without the text after a zero byte in: Title, Trivia / History.");
    EXPECT_EQ(app->library[0].title, "Ti");
    EXPECT_EQ(app->library[0].trivia, "Fact");
    const GameEntry stored = stored_games()[0];
    EXPECT_EQ(stored.title, "Ti");
    EXPECT_EQ(stored.trivia, "Fact");
    EXPECT_EQ(stored.year, "1980");

    app->set_tab(kTabLibrary);
    editor->answers.push_back(std::string("Af\0ter", 6));
    key(SDLK_E);
    EXPECT_EQ(app->status_text, "Game Description saved without the text after a zero byte.");
    EXPECT_EQ(app->library[0].description, "Af");
    EXPECT_EQ(stored_games()[0].description, "Af");
}

TEST_F(GameData, AFailedSaveKeepsTheEditorAndTheLibrary) {
    app->game_data_screen.begin_edit(*app);
    app->game_data_screen.edit_copy.title = "Unsaved";
    app->database.sqlite_library = "libzelvik-no-such-sqlite.so.0";
    testing::internal::CaptureStdout();
    app->game_data_screen.save_edit(*app);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(app->status_text, "The game data could not be saved; the editor keeps the changes.");
    EXPECT_TRUE(app->game_data_screen.editing);
    EXPECT_EQ(app->game_data_screen.edit_copy.title, "Unsaved");
    EXPECT_EQ(app->library[0].title, "Game 01");

    // Cancelling drops the copy without a write.
    app->database.sqlite_library = kSqliteLibraryName;
    key(SDLK_ESCAPE);
    EXPECT_FALSE(app->game_data_screen.editing);
    EXPECT_EQ(stored_games()[0].title, "Game 01");
}

TEST_F(GameData, GamepadButtonsAreChosenFromKeysAndPadAndStoredForTheirGame) {
    GameDataScreen& screen = app->game_data_screen;
    app->view.selected = 1;
    key(SDLK_E);
    key(SDLK_UP);  // from Title up to the last row
    ASSERT_EQ(screen.edit_field, kGamepadButtonsRow);
    key(SDLK_RETURN);
    ASSERT_TRUE(screen.choosing_buttons);

    key(SDLK_UP);  // X: the first key of the keyboard
    key(SDLK_RIGHT);
    key(SDLK_2);  // LB: a console key's own key
    pad_button(SDL_GAMEPAD_BUTTON_DPAD_RIGHT);
    pad_button(SDL_GAMEPAD_BUTTON_DPAD_DOWN);  // RB: from no key back to the last key
    key(SDLK_TAB);                             // not a console key: swallowed, the tab stays
    EXPECT_EQ(app->active_tab, kTabGameData);
    EXPECT_EQ(gamepad_buttons_text(screen.edit_buttons, screen.button_cursor),
              "Gamepad buttons: X 1   LB 2   [RB RETURN]   RS -");
    pad_button(SDL_GAMEPAD_BUTTON_SOUTH);
    EXPECT_FALSE(screen.choosing_buttons);
    EXPECT_TRUE(screen.editing) << "A and B end the choosing, not the edit";

    EXPECT_EQ(save_with_ctrl_s(), "Zelvik: metadata saved for vp_02.bin.\n");
    GamepadButtonNames stored;
    ASSERT_TRUE(app->database.load_gamepad_buttons("vp_02.bin", stored));
    EXPECT_EQ(stored, (GamepadButtonNames{"1", "2", "return", ""}));
    EXPECT_EQ(app->gamepad_button_map("vp_02.bin"),
              (GamepadButtonMap{console_key_code("1"), console_key_code("2"),
                                console_key_code("return"), 0}));
    EXPECT_EQ(app->gamepad_button_map("vp_01.bin"), GamepadButtonMap{});

    // A changed map that cannot be stored keeps the editor open; cancelling drops it.
    screen.begin_edit(*app);
    EXPECT_EQ(screen.edit_buttons, stored);
    screen.edit_field = kGamepadButtonsRow;
    screen.activate(*app);
    key(SDLK_BACKSPACE);
    EXPECT_EQ(screen.edit_buttons[0], "");
    app->database.sqlite_library = "libzelvik-no-such-sqlite.so.0";
    screen.save_edit(*app);
    EXPECT_TRUE(screen.editing);
    EXPECT_EQ(app->status_text, "The game data could not be saved; the editor keeps the changes.");
    app->database.sqlite_library = kSqliteLibraryName;
    key(SDLK_ESCAPE);
    EXPECT_FALSE(screen.editing);
    ASSERT_TRUE(app->database.load_gamepad_buttons("vp_02.bin", stored));
    EXPECT_EQ(stored[0], "1");
}

TEST(GamepadButtonsRow, KeysStepInKeyboardOrderAndWrap) {
    EXPECT_EQ(step_console_key_name("", 1), "1");
    EXPECT_EQ(step_console_key_name("0", 1), "q");
    EXPECT_EQ(step_console_key_name("1", -1), "");
    EXPECT_EQ(step_console_key_name("", -1), "return");
    EXPECT_EQ(step_console_key_name("return", 1), "");
    EXPECT_EQ(step_console_key_name("no such key", 1), "1");
}

TEST_F(GameData, ClicksOnRowsAndButtons) {
    const SDL_FRect c = layout().content_inner;
    const GameDataRows rows = game_data_rows(c);
    // Not editing: only the [ EDIT GAME DATA ] zone reacts.
    EXPECT_FALSE(screen_click(app->game_data_screen, c.x + 100, rows.row_y(3)));
    EXPECT_TRUE(screen_click(app->game_data_screen, c.x + c.w - 100, c.y + c.h - 40));
    ASSERT_TRUE(app->game_data_screen.editing);

    // A row selects its field and starts typing; a second click stops it.
    EXPECT_TRUE(screen_click(app->game_data_screen, c.x + 100, rows.row_y(4) + 10));
    EXPECT_EQ(app->game_data_screen.edit_field, 4);
    EXPECT_TRUE(app->game_data_screen.text_input_active);
    EXPECT_TRUE(screen_click(app->game_data_screen, c.x + 100, rows.row_y(4) + 10));
    EXPECT_FALSE(app->game_data_screen.text_input_active);
    // The Manual Path row is only selected.
    EXPECT_TRUE(screen_click(app->game_data_screen, c.x + 100, rows.row_y(13)));
    EXPECT_EQ(app->game_data_screen.edit_field, 13);
    EXPECT_FALSE(app->game_data_screen.text_input_active);
    // Between the rows and the bottom line, nothing.
    EXPECT_FALSE(
        screen_click(app->game_data_screen, c.x + 100, rows.row_y(kGamepadButtonsRow) + 30));

    app->game_data_screen.edit_copy.players = "1-2";
    EXPECT_TRUE(screen_click(app->game_data_screen, c.x + 170, c.y + c.h - 40));  // [ CANCEL ]
    EXPECT_FALSE(app->game_data_screen.editing);
    EXPECT_EQ(app->library[0].players, "");

    app->game_data_screen.begin_edit(*app);
    app->game_data_screen.edit_copy.players = "1-2";
    EXPECT_FALSE(
        screen_click(app->game_data_screen, c.x + 160, c.y + c.h - 40));  // between the buttons
    EXPECT_TRUE(screen_click(app->game_data_screen, c.x + 25, c.y + c.h - 40));  // [ SAVE ]
    EXPECT_FALSE(app->game_data_screen.editing);
    EXPECT_EQ(app->library[0].players, "1-2");
}

TEST_F(GameData, RowGeometryAndShownValues) {
    // 1200 x 900: the fifteen rows share the room at full scale; at the smallest window 18
    // apart.
    const GameDataRows large = game_data_rows(layout().content_inner);
    EXPECT_FLOAT_EQ(large.pitch, (large.inner.h - 146.0f) / 15.0f);
    EXPECT_FLOAT_EQ(large.scale, 1.0f);
    const GameDataRows small = game_data_rows(compute_layout(800, 600).content_inner);
    EXPECT_FLOAT_EQ(small.pitch, 18.0f);
    EXPECT_FLOAT_EQ(small.scale, 0.9f);

    const std::string sixty(60, 'T');
    EXPECT_EQ(shown_field_value(sixty, 650.0f), std::string(55, 'T') + "...");
    EXPECT_EQ(shown_field_value(sixty, 651.0f), sixty);
    EXPECT_EQ(shown_field_value(std::string(58, 'x'), 400.0f), std::string(58, 'x'));
    EXPECT_EQ(shown_field_value(std::string(83, 'x'), 700.0f), std::string(79, 'x') + "...");
    EXPECT_EQ(shown_field_value(std::string(82, 'x'), 700.0f), std::string(82, 'x'));
    EXPECT_EQ(shown_field_value("", 700.0f), "-");

    EXPECT_EQ(videopac_number_text(0), "-");
    EXPECT_EQ(videopac_number_text(7), "07");
    EXPECT_EQ(videopac_number_text(42), "42");
}

TEST_F(GameData, DescriptionEditorFromTheLibrary) {
    app->set_tab(kTabLibrary);
    app->view.selected = 2;
    app->library_screen.details_scroll = 6;
    app->library[2].description = "Before";

    editor->answers.push_back(std::nullopt);
    key(SDLK_E);
    ASSERT_EQ(editor->calls.size(), 1u);
    EXPECT_EQ(editor->calls[0].title, "Game Description");
    EXPECT_EQ(editor->calls[0].text, "Before");
    EXPECT_EQ(app->library[2].description, "Before");
    EXPECT_EQ(app->library_screen.details_scroll, 6);

    editor->answers.push_back(std::string("After"));
    testing::internal::CaptureStdout();
    key(SDLK_E);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Zelvik: Game Description saved for vp_03.bin.\n");
    EXPECT_EQ(app->library[2].description, "After");
    EXPECT_EQ(app->library_screen.details_scroll, 0);
    EXPECT_EQ(stored_games()[2].description, "After");

    // A failed store keeps the new text in memory and says so.
    app->database.sqlite_library = "libzelvik-no-such-sqlite.so.0";
    editor->answers.push_back(std::string("Kept"));
    testing::internal::CaptureStdout();
    key(SDLK_E);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Zelvik: failed to save Game Description for vp_03.bin.\n");
    EXPECT_EQ(app->library[2].description, "Kept");
}

class GameDataDrawing : public GameData {
  protected:
    void draw() {
        app->draw_frame();
        SDL_Surface* shot = SDL_RenderReadPixels(app->renderer.get(), nullptr);
        ASSERT_NE(shot, nullptr) << SDL_GetError();
        pixels.reset(shot);
    }

    // Pixels of the rectangle that have exactly this colour.
    int count(const SDL_FRect& r, Uint8 red, Uint8 green, Uint8 blue) const {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y) {
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) {
                Uint8 r8 = 0, g8 = 0, b8 = 0, a8 = 0;
                SDL_ReadSurfacePixel(pixels.get(), x, y, &r8, &g8, &b8, &a8);
                if (r8 == red && g8 == green && b8 == blue) ++n;
            }
        }
        return n;
    }

    // Pixels that count() looks at.
    static int total(const SDL_FRect& r) {
        return (static_cast<int>(r.y + r.h) - static_cast<int>(r.y)) *
               (static_cast<int>(r.x + r.w) - static_cast<int>(r.x));
    }

    struct SurfaceFree {
        void operator()(SDL_Surface* s) const { SDL_DestroySurface(s); }
    };
    std::unique_ptr<SDL_Surface, SurfaceFree> pixels;
};

TEST_F(GameDataDrawing, EmptyPanelWithoutAGameAndTheSelectedRowInRed) {
    const GameDataRows rows = game_data_rows(layout().content_inner);
    const SDL_FRect inner = rows.inner;
    const SDL_FRect within{inner.x + 1, inner.y + 1, inner.w - 2, inner.h - 2};

    app->view.view = kViewFavorites;
    app->view.rebuild();
    draw();
    EXPECT_EQ(count(within, 255, 255, 255), total(within)) << "an empty white panel";

    app->view.view = kViewAllGames;
    app->view.rebuild();
    app->game_data_screen.begin_edit(*app);
    app->game_data_screen.edit_field = 13;
    draw();
    const SDL_FRect row13{inner.x + 14, rows.row_y(13) - 4, inner.w - 28, rows.pitch - 1};
    EXPECT_GT(count(row13, 185, 35, 35), total(row13) / 2);
    const SDL_FRect help{inner.x + 24, inner.y + inner.h - 38, 500, 20};
    EXPECT_EQ(count(help, 185, 35, 35), 0) << "the help line is not covered";
    EXPECT_GT(count(help, 0, 0, 0), 0) << "the help line is drawn in black";
    const SDL_FRect row0{inner.x + 14, rows.row_y(0) - 4, inner.w - 28, rows.pitch - 1};
    EXPECT_EQ(count(row0, 185, 35, 35), 0);
}

TEST_F(GameDataDrawing, TypingShowsTheCursorInWhite) {
    const GameDataRows rows = game_data_rows(layout().content_inner);
    app->library[0].title = "AB";
    app->game_data_screen.begin_edit(*app);
    key(SDLK_RETURN);
    ASSERT_TRUE(app->game_data_screen.text_input_active);
    draw();
    // "Title" + "AB" + two: nine cells of eight pixels right of the text start.
    const float x = rows.inner.x + 24 + 8 * 9;
    const SDL_FRect cursor{x, rows.row_y(0) - 2, 2, 17};
    EXPECT_EQ(count(cursor, 255, 255, 255), 2 * 17);
}

}  // namespace
}  // namespace zelvik
