// SPDX-License-Identifier: Zlib
// Files dropped on the window: real SDL drop events (begin, one event per file, complete) in
// the queue of the offscreen driver, taken by the app's own loop pass, with real files on
// disk. Each kind goes through the Import Center's operations and questions; other files are
// refused by name; nothing is ever moved from where it was dropped.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/media_app.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

class FileDrop : public test::MediaApp {
  protected:
    // One drop of these files, as SDL queues it, then one pass of the app's loop.
    void drop(const std::vector<fs::path>& files) {
        std::vector<std::string> names;
        for (const fs::path& file : files) names.push_back(file.string());
        const SDL_WindowID id = SDL_GetWindowID(window);
        SDL_Event event{};
        event.drop.type = SDL_EVENT_DROP_BEGIN;
        event.drop.windowID = id;
        ASSERT_TRUE(SDL_PushEvent(&event)) << SDL_GetError();
        for (const std::string& name : names) {
            event = SDL_Event{};
            event.drop.type = SDL_EVENT_DROP_FILE;
            event.drop.windowID = id;
            event.drop.data = name.c_str();
            ASSERT_TRUE(SDL_PushEvent(&event)) << SDL_GetError();
        }
        event = SDL_Event{};
        event.drop.type = SDL_EVENT_DROP_COMPLETE;
        event.drop.windowID = id;
        ASSERT_TRUE(SDL_PushEvent(&event)) << SDL_GetError();
        app->run_loop_pass();
    }

    // A file of `size` bytes in the folder the user drops from.
    fs::path incoming(const std::string& name, std::size_t size = 100) {
        const fs::path path = folder / "incoming" / name;
        EXPECT_TRUE(test::write_file(path, std::string(size, 'r')));
        return path;
    }

    // The library loaded from the folder, as at startup.
    void start_from_disk() {
        start_with({});
        app->rescan_library();
    }
};

TEST_F(FileDrop, RomsAreCopiedUnderTheirOwnNamesAndOtherFilesAreRefused) {
    start_from_disk();
    ASSERT_EQ(app->game_count(), 0);
    const fs::path rom = incoming("vp_07.rom", 2048);
    const fs::path bin = incoming("vp_08.BIN", 4096);
    const fs::path archive = incoming("games.zip");  // taken, but not a zip archive
    const fs::path notes = incoming("notes.doc");
    const fs::path directory = folder / "incoming" / "folder.bin";
    fs::create_directories(directory);
    const fs::path missing = folder / "incoming" / "gone.bin";

    testing::internal::CaptureStdout();
    drop({rom, archive, notes, bin, directory, missing});
    const std::string log = testing::internal::GetCapturedStdout();

    EXPECT_EQ(test::read_file(app->folders.roms / "vp_07.rom"), std::string(2048, 'r'));
    EXPECT_EQ(test::read_file(app->folders.roms / "vp_08.BIN"), std::string(4096, 'r'));
    for (const fs::path& source : {rom, bin, archive}) {
        EXPECT_TRUE(fs::exists(source)) << source;  // copied, never moved
    }
    EXPECT_EQ(app->status_text,
              "Import complete: vp_07.rom  Import complete: games.zip  Zelvik cannot use this "
              "file: notes.doc  Import complete: vp_08.BIN  Zelvik cannot use this file: "
              "folder.bin  Zelvik cannot use this file: gone.bin");
    EXPECT_NE(log.find("Zelvik: Zelvik cannot use this file: notes.doc\n"), std::string::npos);
    // The archive that is none is left out of the library, with a line that says why.
    EXPECT_NE(
        log.find("Zelvik: skipped the ROM archive " + (app->folders.roms / "games.zip").string() +
                 ": it cannot be read as a zip archive ("),
        std::string::npos)
        << log;
    // The Library tab has no status line: the footer tells until the next key.
    std::string footer;
    app->footer_text(footer);
    EXPECT_EQ(footer, "Tab: Library  |  " + app->status_text);
    key(SDLK_UP);
    app->footer_text(footer);
    EXPECT_EQ(footer.find(app->status_text), std::string::npos);
    key(SDLK_DOWN);
    // One rescan after the whole drop: both games are listed, the first one selected.
    EXPECT_EQ(app->game_count(), 2);
    EXPECT_EQ(selected_title(), "vp_07");
    EXPECT_TRUE(boxes->questions.empty());
    EXPECT_EQ(app->drop_progress.count, 0u);  // the banner is gone

    // Dropped again: each asks before it replaces the copy; No keeps it.
    incoming("vp_07.rom", 10);
    drop({rom});
    ASSERT_EQ(boxes->questions.size(), 1u);
    EXPECT_EQ(boxes->questions[0].text,
              "A file named vp_07.rom already exists in the ROMS folder.\n\nDo you want to "
              "replace it?");
    EXPECT_EQ(app->status_text, "Import cancelled.");
    EXPECT_EQ(fs::file_size(app->folders.roms / "vp_07.rom"), 2048u);
    boxes->answers.push_back(true);
    drop({rom});
    EXPECT_EQ(fs::file_size(app->folders.roms / "vp_07.rom"), 10u);
}

TEST_F(FileDrop, AFileOfBiosSizeAsksWhichItIs) {
    start_from_disk();
    const fs::path bios = incoming("g7000.bin", 1024);
    const fs::path small_rom = incoming("vp_02.bin", 1024);
    const fs::path undecided = incoming("vp_03.bin", 1024);
    boxes->choices = {0, 1, -1};  // BIOS, Cartridge, Escape
    drop({bios, small_rom, undecided});

    ASSERT_EQ(boxes->choice_questions.size(), 3u);
    const ChoiceQuestion& q = boxes->choice_questions[0];
    EXPECT_EQ(q.caption, "Zelvik - BIOS or cartridge?");
    EXPECT_EQ(q.text,
              "g7000.bin is 1,024 bytes long, the size of the console's BIOS.\n\n"
              "BIOS or cartridge?");
    EXPECT_EQ(q.answers, (std::vector<std::string>{"BIOS", "Cartridge"}));

    EXPECT_TRUE(fs::exists(app->folders.bios / "g7000.bin"));
    EXPECT_EQ(app->installed_bios, (std::vector<std::string>{"g7000.bin"}));
    EXPECT_EQ(app->settings.bios_file, "g7000.bin");
    EXPECT_EQ(load_settings((folder / "zelvik.cfg").string()).bios_file, "g7000.bin");
    EXPECT_TRUE(fs::exists(app->folders.roms / "vp_02.bin"));
    EXPECT_FALSE(fs::exists(app->folders.roms / "vp_03.bin"));
    EXPECT_FALSE(fs::exists(app->folders.bios / "vp_03.bin"));
    EXPECT_EQ(app->status_text,
              "Import complete: g7000.bin  Import complete: vp_02.bin  Import cancelled.");
    // A file of the BIOS's size in the ROM folder is not a game, whatever its name.
    EXPECT_EQ(app->game_count(), 0);
}

TEST_F(FileDrop, PicturesAndManualsGoToTheSelectedGame) {
    ASSERT_TRUE(test::write_file(root() / "ROMS" / "vp_04.bin", "four"));
    ASSERT_TRUE(test::write_file(root() / "ROMS" / "vp_05.bin", "five"));
    start_from_disk();
    key(SDLK_DOWN);
    ASSERT_EQ(selected_title(), "vp_05");

    const fs::path cover = folder / "incoming" / "Front.PNG";
    ASSERT_TRUE(test::write_png(cover, 12, 16, {200, 10, 10}));
    const fs::path manual = incoming("booklet.pdf");
    drop({cover, manual});

    EXPECT_EQ(app->status_text,
              "Import complete: 05_plastic_front.png  Import complete: 05_imported_manual.pdf");
    EXPECT_TRUE(dialogs->save_requests.empty());  // dropped files keep the proposed names
    ASSERT_EQ(selected_title(), "vp_05");         // the rescan keeps the selection
    const GameEntry& game = *app->view.selected_game();
    EXPECT_EQ(game.box_art_path, root() / "BOXART" / "05_plastic_front.png");
    EXPECT_EQ(game.manual_path, root() / "MANUALS" / "05_imported_manual.pdf");
    EXPECT_TRUE(fs::exists(cover));
    EXPECT_TRUE(fs::exists(manual));
    draw();
    // The new cover is on screen: red pixels in the cover box.
    const SDL_FRect area = box_area(library_boxes(content()).cover);
    EXPECT_EQ(at(area.x + area.w / 2, area.y + area.h / 2), (test::Pixel{200, 10, 10}));
}

TEST_F(FileDrop, PicturesAndManualsNeedASelectedGame) {
    start_from_disk();
    drop({incoming("cover.jpg"), incoming("manual.txt")});
    EXPECT_EQ(app->status_text,
              "Select a game before importing this file.  Select a game before importing this "
              "file.");
    EXPECT_TRUE(fs::is_empty(app->folders.boxart));
    EXPECT_TRUE(fs::is_empty(app->folders.manuals));
}

}  // namespace
}  // namespace zelvik
