// SPDX-License-Identifier: Zlib
// The Import Center: its rows and buttons, the ROM question, BIOS import and removal with the
// settings file, deleting a game's ROM and media, and the game list while the tab is open.
#include <gtest/gtest.h>

#include <filesystem>

#include "frontend/media_app.h"
#include "frontend/screens/import_center_screen.h"
#include "media/media_locator.h"
#include "platform/trash.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;
using test::make_game;
using test::MediaApp;

// Rows are 0 ROM, 1 BIOS, 2 manual, 3 cover and 4 screenshots. The BIOS row depends only on the
// BIOS count, the other four only on the game, so the table varies both. DELETE is enabled exactly
// where there is something to remove.
TEST(ImportCenterRows, StatusAndDeleteButtons) {
    GameEntry none = make_game(4, "Bare");
    // Without a ROM path the game counts as having no ROM. The full game sets no path of its own
    // and is still expected to be present, so make_game must supply one.
    none.rom_path.clear();
    GameEntry full = make_game(5, "Full");
    full.box_art_path = "/b.png";
    full.manual_path = "/m.pdf";
    full.screenshot_paths = {"/s.png"};
    struct Case {
        int row;
        // Null stands for no selected game. The media rows then say "Not installed", not the
        // "Missing" or "0 files" of a selected game that lacks the file.
        const GameEntry* game;
        std::size_t bios;
        const char* status;
        bool can_delete;
    } cases[] = {
        {0, nullptr, 2, "Not installed", false}, {1, nullptr, 0, "None installed", false},
        {1, nullptr, 1, "1 file", true},         {1, &full, 2, "2 files", true},
        {2, nullptr, 1, "Not installed", false}, {3, nullptr, 1, "Not installed", false},
        {4, nullptr, 1, "Not installed", false}, {0, &full, 0, "Present", true},
        {0, &none, 0, "Missing", false},         {2, &full, 0, "Present", true},
        {2, &none, 0, "Missing", false},         {3, &full, 0, "Present", true},
        {3, &none, 0, "Missing", false},         {4, &full, 0, "1 file", true},
        {4, &none, 0, "0 files", false},
    };
    for (const Case& c : cases) {
        // The title is added only when there is a game, because most of the first rows hold a null
        // pointer.
        SCOPED_TRACE(testing::Message() << "row " << c.row << (c.game ? " " + c.game->title : ""));
        EXPECT_EQ(import_row_status(c.row, c.game, c.bios), c.status);
        EXPECT_EQ(delete_enabled(c.row, c.game, c.bios), c.can_delete);
    }
    // The summary names ROM, cover, manual and screenshots but no BIOS, since a BIOS belongs to no
    // single game. Screenshots are a count, the rest YES or NO.
    EXPECT_EQ(media_status_line(full),
              "MEDIA STATUS   ROM: YES   COVER: YES   MANUAL: YES   "
              "SCREENSHOTS: 1");
    EXPECT_EQ(media_status_line(none),
              "MEDIA STATUS   ROM: NO   COVER: NO   MANUAL: NO   SCREENSHOTS: 0");
}

// Drives the tab through fake dialogs and message boxes. Answers have to be queued before the
// click that uses them. With nothing queued, a file dialog counts as cancelled and a yes/no box as
// No, which several tests rely on to check the cancel paths.
class ImportCenter : public MediaApp {
  protected:
    // Clears the redraw flag last, so that a flag found set later comes from the test's own action
    // and not from loading the games or switching tabs.
    void open_tab(std::vector<GameEntry> games) {
        start_with(std::move(games));
        app->set_tab(kTabImportCenter);
        app->redraw = false;
    }
    // Clicks the middle of a button; the result of import_center_click.
    bool press(const SDL_FRect& button) {
        // The offsets are fixed, so a button must stay wider than 60 and taller than 19 units for
        // the click to land on it.
        return screen_click(app->import_center_screen, button.x + 60.0f, button.y + 19.0f);
    }
    // Queues the file the next open dialog returns. Deleting a BIOS uses it too, since the file to
    // remove is chosen in an open dialog.
    void pick(const fs::path& path) {
        dialogs->open_answers.push_back(FakeFileDialogs::chosen(path));
    }
    // Queues the answer of the dialog that asks for the name of the copy. An import for a selected
    // game needs both this and pick.
    void name(const fs::path& path) {
        dialogs->save_answers.push_back(FakeFileDialogs::chosen(path));
    }
    // Reads the settings file back from disk, so a test can tell a saved change from one made only
    // in app->settings.
    Settings saved_settings() const { return load_settings((folder / "zelvik.cfg").string()); }
};

TEST_F(ImportCenter, WithoutASelectedGame) {
    open_tab({});
    ASSERT_EQ(app->view.selected_game(), nullptr);
    draw();
    for (int row : {2, 3, 4}) {
        // Cleared on each pass, otherwise the message left by the row before would satisfy the
        // check.
        app->status_text.clear();
        EXPECT_TRUE(press(import_button_rect(content(), row)));
        EXPECT_EQ(app->status_text, "Select a game before importing this file.");
        EXPECT_FALSE(press(delete_button_rect(content(), row)));  // never enabled
    }
    // The refusal has to come before any file dialog opens.
    EXPECT_TRUE(dialogs->open_requests.empty());
    EXPECT_FALSE(press(delete_button_rect(content(), 0)));
    // Called directly, because the disabled button swallows the click and its message would never
    // be reached.
    app->import_center_screen.delete_row(*app, 3);
    EXPECT_EQ(app->status_text, "Select a game before deleting this file.");

    // The ROM row imports for no game in particular: several files at once.
    EXPECT_TRUE(press(import_button_rect(content(), 0)));
    ASSERT_EQ(dialogs->open_requests.size(), 1u);
    EXPECT_EQ(dialogs->open_requests[0].title, "Add ROM to Zelvik");
    EXPECT_TRUE(dialogs->open_requests[0].multiple);
    // No answer was queued, so the dialog reports a cancel. The click still counts as handled.
    EXPECT_EQ(app->status_text, "Import cancelled.");

    // The BIOS row works without a game; its DELETE only with a BIOS installed.
    EXPECT_FALSE(press(delete_button_rect(content(), 1)));
    EXPECT_TRUE(press(import_button_rect(content(), 1)));
    ASSERT_EQ(dialogs->open_requests.size(), 2u);
    EXPECT_EQ(dialogs->open_requests[1].title, "Add BIOS to Zelvik");
    EXPECT_FALSE(dialogs->open_requests[1].multiple);
    EXPECT_EQ(app->status_text, "Import cancelled.");
}

TEST_F(ImportCenter, RomsImportedForNoGameKeepTheirNamesAndAreListed) {
    open_tab({});
    const fs::path incoming = folder / "incoming";
    ASSERT_TRUE(test::write_file(incoming / "vp_09.ROM", "nine"));
    ASSERT_TRUE(test::write_file(incoming / "My Game.bin", "mine"));
    ASSERT_TRUE(test::write_file(incoming / "notes.txt", "text"));
    // Already in the target folder with other contents, so this file alone leads to the overwrite
    // question.
    ASSERT_TRUE(test::write_file(root() / "ROMS" / "vp_09.ROM", "old nine"));
    dialogs->open_answers.push_back(FakeFileDialogs::chosen_files(
        {incoming / "vp_09.ROM", incoming / "My Game.bin", incoming / "notes.txt"}));
    boxes->answers.push_back(true);  // vp_09.ROM is there already: replace it

    app->import_center_screen.import_row(*app, 0);
    // One question for three files: My Game.bin has no namesake in the folder and notes.txt is
    // refused for its type.
    ASSERT_EQ(boxes->questions.size(), 1u);
    EXPECT_EQ(boxes->questions[0].caption, "Zelvik - Confirm overwrite");
    EXPECT_EQ(boxes->questions[0].text,
              "A file named vp_09.ROM already exists in the ROMS folder.\n\nDo you want to "
              "replace it?");
    EXPECT_TRUE(dialogs->save_requests.empty());  // the names are the files' own
    EXPECT_EQ(test::read_file(root() / "ROMS" / "vp_09.ROM"), "nine");
    EXPECT_EQ(test::read_file(root() / "ROMS" / "My Game.bin"), "mine");
    EXPECT_FALSE(fs::exists(root() / "ROMS" / "notes.txt"));
    for (const char* name : {"vp_09.ROM", "My Game.bin", "notes.txt"}) {
        EXPECT_TRUE(fs::exists(incoming / name)) << name;  // copied, never moved
    }
    // One message per file in the order chosen, joined by two spaces. The refused file does not
    // undo the two imports before it.
    EXPECT_EQ(app->status_text,
              "Import complete: vp_09.ROM  Import complete: My Game.bin  The selected file type "
              "is not supported for this import.");

    // Rescanned: both are games of the library now, each under its own name.
    ASSERT_EQ(app->game_count(), 2);
    EXPECT_EQ(app->library[0].rom_filename, "vp_09.ROM");
    EXPECT_EQ(app->library[1].rom_filename, "My Game.bin");
}

TEST_F(ImportCenter, EveryCatalogueGameIsListedAndGetsMedia) {
    ASSERT_TRUE(test::write_file(root() / "ROMS" / "vp_03.bin", "rom"));
    ASSERT_TRUE(test::write_file(root() / "GAMEDATA" / "Gamelist.txt",
                                 "vp_03.bin Has Rom\nvp_07.bin Catalogue Only\n"));
    // Starts empty and then rescans, so the library comes from the files written above and not
    // from made-up entries.
    start_with({});
    app->rescan_library();
    // vp_07.bin is named in the game list but has no ROM file, so the library shows one game. The
    // Import Center shows both, so that media can be added to either.
    EXPECT_EQ(app->view.visible.size(), 1u);
    app->set_tab(kTabImportCenter);
    ASSERT_EQ(app->view.visible.size(), 2u);
    key(SDLK_DOWN);
    ASSERT_EQ(selected_title(), "Catalogue Only");

    const fs::path image = folder / "incoming" / "front.PNG";
    ASSERT_TRUE(test::write_png(image, 20, 30, {10, 20, 30}));
    pick(image);
    name(folder / "incoming" / "07_plastic_front.png");  // the dialog's folder does not count
    // Only the key press is captured, which lets the check below demand that the import message is
    // the very first output.
    testing::internal::CaptureStdout();
    // The number keys count from 1 and the rows from 0: key 4 is row 3, the cover.
    key(SDLK_4);
    const std::string log = testing::internal::GetCapturedStdout();
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(log.rfind("Zelvik: Import complete: 07_plastic_front.png\n", 0), 0u) << log;
    EXPECT_NE(log.find("Zelvik: rescanning the library.\n"), std::string::npos) << log;
    EXPECT_EQ(dialogs->open_requests.back().title, "Add Cover to selected game");
    EXPECT_EQ(app->status_text, "Import complete: 07_plastic_front.png");
    EXPECT_TRUE(app->redraw);
    // The import rescans the library, and the selection has to survive that.
    EXPECT_EQ(selected_title(), "Catalogue Only");
    EXPECT_EQ(app->view.selected_game()->box_art_path, root() / "BOXART" / "07_plastic_front.png");
    draw();

    // The number keys belong to this tab only.
    app->set_tab(kTabLibrary);
    // The count is taken after leaving the tab. Key 3 would ask for a manual there, so an
    // unchanged count shows that the key was ignored.
    const std::size_t asked = dialogs->open_requests.size();
    key(SDLK_3);
    EXPECT_EQ(dialogs->open_requests.size(), asked);
}

TEST_F(ImportCenter, RomImportAsksWhenOneIsInstalled) {
    GameEntry game = make_game(17, "Seventeen");
    game.rom_path = root() / "ROMS" / "vp_17.bin";
    // The game holds its ROM path twice, in rom_path and in rom_file. Both are set here and both
    // are checked after the import.
    game.rom_file.path = game.rom_path.string();
    ASSERT_TRUE(test::write_file(game.rom_path, "old rom"));
    open_tab({game});

    // No (also Escape, or a box that cannot be shown): no file dialog at all.
    EXPECT_TRUE(press(import_button_rect(content(), 0)));
    EXPECT_EQ(app->status_text, "ROM import cancelled.");
    EXPECT_TRUE(dialogs->open_requests.empty());
    ASSERT_EQ(boxes->questions.size(), 1u);
    const YesNoQuestion& q = boxes->questions[0];
    EXPECT_EQ(q.caption, "Zelvik - Confirm ROM import");
    EXPECT_EQ(q.text,
              "A ROM is already installed for this game.\n\nDo you want to import another ROM "
              "and overwrite the installed file?");
    // Yes is the preselected button, yet a box that gives no answer still counts as No, as the
    // press above shows.
    EXPECT_EQ(q.default_answer, DefaultAnswer::kYes);
    EXPECT_EQ(q.icon, MessageIcon::kWarning);

    // Yes: a ".rom" file replaces it under the game's ".bin" name, the one the scan lists.
    const fs::path picked = folder / "incoming" / "x.rom";
    ASSERT_TRUE(test::write_file(picked, "new rom"));
    // The answers are used in the order of the steps: the question, then the file to import, then
    // the name of the copy.
    boxes->answers.push_back(true);
    pick(picked);
    name(root() / "ROMS" / "vp_17.bin");
    app->import_center_screen.import_row(*app, 0);
    EXPECT_EQ(app->status_text, "Import complete: vp_17.bin");
    const GameEntry& after = app->library[0];
    EXPECT_EQ(after.rom_path, root() / "ROMS" / "vp_17.bin");
    EXPECT_EQ(after.rom_file.path, (root() / "ROMS" / "vp_17.bin").string());
    EXPECT_EQ(test::read_file(after.rom_path), "new rom");
}

TEST_F(ImportCenter, ImportedBiosBecomesTheSelectedOne) {
    // Has to exist on disk as well, since the list checked after the import is expected to hold it
    // beside the new file.
    ASSERT_TRUE(test::write_file(root() / "BIOS" / "a.bin", "a"));
    open_tab({make_game(1, "One")});
    app->settings.bios_file = "a.bin";
    app->installed_bios = {"a.bin"};

    const fs::path picked = folder / "incoming" / "zz.BIN";
    ASSERT_TRUE(test::write_file(picked, "bios"));
    pick(picked);
    name(root() / "BIOS" / "zz.BIN");
    // Key 2 is row 1, the BIOS row.
    key(SDLK_2);
    EXPECT_EQ(app->status_text, "Import complete: zz.BIN");
    EXPECT_EQ(app->installed_bios, (std::vector<std::string>{"a.bin", "zz.BIN"}));
    // The import switches the selection from a.bin to the new file, in memory and, by the next
    // check, in the settings file.
    EXPECT_EQ(app->settings.bios_file, "zz.BIN");
    EXPECT_EQ(saved_settings().bios_file, "zz.BIN");
}

TEST_F(ImportCenter, RemovingTheSelectedBios) {
    for (const char* bios : {"c.bin", "B.bin", "a.rom"}) {
        ASSERT_TRUE(test::write_file(root() / "BIOS" / bios, "x"));
    }
    open_tab({make_game(1, "One")});
    app->settings.bios_file = "c.bin";
    // The order ignores case: B.bin stands between a.rom and c.bin, where a plain byte order would
    // put it first.
    app->installed_bios = {"a.rom", "B.bin", "c.bin"};

    struct Step {
        const char* removed;
        // Removing the selected BIOS selects the first one left in the list. Taking c.bin leaves
        // a.rom and B.bin, so a.rom follows; then B.bin; then nothing is left and the setting
        // becomes empty.
        const char* selected_after;
    } steps[] = {{"c.bin", "a.rom"}, {"a.rom", "B.bin"}, {"B.bin", ""}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.removed);
        pick(root() / "BIOS" / step.removed);
        boxes->answers.push_back(true);
        EXPECT_TRUE(press(delete_button_rect(content(), 1)));
        // The word for the trash comes from trash_word, so the expected text is built with it and
        // not written out.
        EXPECT_EQ(app->status_text, std::string("Moved to ") + trash_word() + ": " + step.removed);
        EXPECT_FALSE(fs::exists(root() / "BIOS" / step.removed));
        EXPECT_EQ(app->settings.bios_file, step.selected_after);
        EXPECT_EQ(saved_settings().bios_file, step.selected_after);
    }
    EXPECT_TRUE(app->installed_bios.empty());
    app->redraw = false;
    EXPECT_FALSE(press(delete_button_rect(content(), 1)));  // disabled now
    // A click on a disabled button must not even ask for a new frame.
    EXPECT_FALSE(app->redraw);

    // A choice outside the folder is refused and removes nothing.
    const fs::path outside = folder / "incoming" / "x.bin";
    ASSERT_TRUE(test::write_file(outside, "x"));
    pick(outside);
    // Called directly because the button is disabled with no BIOS installed. The folder check
    // still has to refuse the file.
    app->import_center_screen.delete_row(*app, 1);
    EXPECT_EQ(app->status_text, "Choose a BIOS file from the Zelvik BIOS folder.");
    EXPECT_TRUE(fs::exists(outside));
}

TEST_F(ImportCenter, DeletingTheRomAndMedia) {
    const fs::path rom = root() / "ROMS" / "vp_05.bin";
    ASSERT_TRUE(test::write_file(rom, "rom"));
    ASSERT_TRUE(test::write_file(root() / "GAMEDATA" / "Gamelist.txt", "vp_05.bin Five\n"));
    // Two screenshots found in different ways: this one through the folder named after the ROM,
    // the next through the number 05 in its file name.
    ASSERT_TRUE(test::write_png(root() / "SCREENSHOTS" / "vp_05" / "title.png", 8, 8, {1, 2, 3}));
    ASSERT_TRUE(test::write_png(root() / "SCREENSHOTS" / "05_screenshot_1.png", 8, 8, {1, 2, 3}));
    ASSERT_TRUE(test::write_png(root() / "BOXART" / "vp_05.png", 8, 8, {1, 2, 3}));
    ASSERT_TRUE(test::write_file(root() / "MANUALS" / "05_manual.pdf", "%PDF"));
    open_tab({});
    app->rescan_library();
    ASSERT_EQ(selected_title(), "Five");
    // Looks the entry up on each use, because a delete changes the library and a reference kept
    // across it might no longer be valid. The selection must not be empty, which the check above
    // makes sure of.
    auto five = [&]() -> const GameEntry& { return *app->view.selected_game(); };
    ASSERT_EQ(five().screenshot_paths.size(), 2u);
    draw();

    // The ROM: the game, still in the game list, keeps only what its Videopac number and ROM
    // file name find.
    boxes->answers.push_back(true);
    EXPECT_TRUE(press(delete_button_rect(content(), 0)));
    EXPECT_EQ(app->status_text, std::string("Moved to ") + trash_word() + ": " + "vp_05.bin");
    EXPECT_EQ(boxes->questions.back().text,
              std::string("Move this ROM to the ") + trash_word() + "?\n\nvp_05.bin");
    ASSERT_EQ(selected_title(), "Five");  // still listed while the tab is open
    EXPECT_TRUE(five().rom_path.empty());
    EXPECT_TRUE(five().rom_file.path.empty());
    EXPECT_FALSE(has_rom(five()));
    // title.png, found through the vp_05 folder, drops out of the list, while the numbered
    // screenshot stays. The cover vp_05.png stays too.
    EXPECT_EQ(five().screenshot_paths,
              (std::vector<fs::path>{root() / "SCREENSHOTS" / "05_screenshot_1.png"}));
    EXPECT_EQ(five().box_art_path, root() / "BOXART" / "vp_05.png");
    EXPECT_FALSE(press(delete_button_rect(content(), 0)));

    // The manual, declined and then confirmed; the screenshot shown on the Screenshot tab.
    EXPECT_TRUE(press(delete_button_rect(content(), 2)));
    // No answer was queued, so the box counts as declined and the manual must still be there.
    EXPECT_EQ(app->status_text, "Delete cancelled.");
    EXPECT_EQ(five().manual_path, root() / "MANUALS" / "05_manual.pdf");
    boxes->answers.push_back(true);
    app->import_center_screen.delete_row(*app, 2);
    EXPECT_TRUE(five().manual_path.empty());
    boxes->answers.push_back(true);
    app->import_center_screen.delete_row(*app, 4);
    EXPECT_EQ(app->status_text,
              std::string("Moved to ") + trash_word() + ": " + "05_screenshot_1.png");
    EXPECT_TRUE(five().screenshot_paths.empty());
    draw();

    // Leaving the tab: the game has no ROM, so the library no longer lists it.
    app->go_back();
    // Five was the only game, and it was listed without a ROM only while the Import Center was
    // open.
    EXPECT_TRUE(app->view.empty());
}

}  // namespace
}  // namespace zelvik
