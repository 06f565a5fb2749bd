// SPDX-License-Identifier: Zlib
// Import and delete operations through scripted dialogs, questions and trash, with real files
// copied into (and left alone in) a library folder on disk.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "library/rom_scan.h"
#include "media/import_operations.h"
#include "media/media_locator.h"
#include "platform/trash.h"
#include "support/fake_file_dialogs.h"
#include "support/fake_message_boxes.h"
#include "support/fake_trash.h"
#include "support/small_disk.h"
#include "support/temp_folder.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

// A save dialog that, when scripted with kAcceptProposal, answers with the name it was offered
// in the folder it was offered.
const std::filesystem::path kAcceptProposal = "?accept";

class EchoingSaveDialogs : public FakeFileDialogs {
  public:
    FileChoice choose_file_to_save(const SaveFileRequest& request) override {
        FileChoice answer = FakeFileDialogs::choose_file_to_save(request);
        if (answer.path == kAcceptProposal)
            answer.path = request.initial_folder / request.initial_name;
        return answer;
    }
};

class ImportOperations : public ::testing::Test {
  public:
    // A file outside the library, as the user would pick it.
    fs::path source(const std::string& name, const std::string& bytes = "new") {
        const fs::path path = folder / "incoming" / name;
        EXPECT_TRUE(test::write_file(path, bytes));
        return path;
    }
    void open_returns(const fs::path& path) {
        dialogs.open_answers.push_back(FakeFileDialogs::chosen(path));
    }
    void save_returns(const fs::path& path) {
        dialogs.save_answers.push_back(FakeFileDialogs::chosen(path));
    }
    // The save dialog accepts the name it proposed.
    void save_accepts_proposal() {
        dialogs.save_answers.push_back(FakeFileDialogs::chosen(kAcceptProposal));
    }
    // Files directly in a library folder.
    std::size_t files_in(const std::string& sub) const {
        std::error_code error;
        std::size_t n = 0;
        for (auto it = fs::directory_iterator(base / sub, error);
             !error && it != fs::directory_iterator(); it.increment(error)) {
            ++n;
        }
        return n;
    }

    static GameEntry game(int id, const std::string& rom_filename = "") {
        GameEntry entry;
        entry.videopac_id = id;
        entry.title = "Game";
        entry.rom_filename = rom_filename;
        return entry;
    }

    test::TempFolder folder;
    fs::path base = folder / "lib";
    EchoingSaveDialogs dialogs;
    FakeMessageBoxes boxes;
    FakeTrash trash;
    ImportServices services{dialogs, boxes, trash};
};

TEST_F(ImportOperations, EveryMessage) {
    struct Case {
        const char* name;
        std::function<FileActionResult(ImportOperations&)> run;
        std::string message;
        bool succeeded;
        // What must be true on disk and in the fakes afterwards.
        std::function<void(ImportOperations&)> check;
    };
    const fs::path cover = base / "BOXART" / "05_plastic_front.png";
    const Case cases[] = {
        {"id outside 1..99 opens no dialog",
         [](ImportOperations& t) {
             return import_for_game(t.services, ProgramFolders(t.base), kMediaCover, game(0));
         },
         "The selected game does not have a valid Videopac ID.", false,
         [](ImportOperations& t) { EXPECT_TRUE(t.dialogs.open_requests.empty()); }},
        {"open dialog closed",
         [](ImportOperations& t) {
             t.dialogs.open_answers.push_back(FakeFileDialogs::cancelled());
             return import_for_game(t.services, ProgramFolders(t.base), kMediaCover, game(5));
         },
         "Import cancelled.", false, nullptr},
        {"open dialog failed",
         [](ImportOperations& t) {
             t.dialogs.open_answers.push_back(FakeFileDialogs::failed());
             return import_bios(t.services, ProgramFolders(t.base));
         },
         "The file dialog could not be opened.", false, nullptr},
        {"source type not allowed for the kind",
         [](ImportOperations& t) {
             t.open_returns(t.source("notes.txt"));
             return import_for_game(t.services, ProgramFolders(t.base), kMediaCover, game(5));
         },
         "The selected file type is not supported for this import.", false,
         [](ImportOperations& t) { EXPECT_TRUE(t.dialogs.save_requests.empty()); }},
        {"BIOS source not .bin or .rom",
         [](ImportOperations& t) {
             t.open_returns(t.source("bios.img"));
             return import_bios(t.services, ProgramFolders(t.base));
         },
         "The selected BIOS file type is not supported.", false, nullptr},
        {"all 999 screenshot numbers taken",
         [](ImportOperations& t) {
             for (int i = 1; i <= 999; ++i) {
                 test::write_file(
                     t.base / "SCREENSHOTS" / ("07_screenshot_" + std::to_string(i) + ".png"), "");
             }
             t.open_returns(t.source("shot.png"));
             return import_for_game(t.services, ProgramFolders(t.base), kMediaScreenshot, game(7));
         },
         "Zelvik could not create a destination filename.", false,
         [](ImportOperations& t) { EXPECT_EQ(t.files_in("SCREENSHOTS"), 999u); }},
        {"save dialog failed",
         [](ImportOperations& t) {
             t.open_returns(t.source("box.png"));
             t.dialogs.save_answers.push_back(FakeFileDialogs::failed());
             return import_for_game(t.services, ProgramFolders(t.base), kMediaCover, game(5));
         },
         "A valid destination filename was not entered.", false, nullptr},
        {"save name ..",
         [](ImportOperations& t) {
             t.open_returns(t.source("box.png"));
             t.save_returns(t.base / "BOXART" / "..");
             return import_for_game(t.services, ProgramFolders(t.base), kMediaCover, game(5));
         },
         "A valid destination filename was not entered.", false,
         [](ImportOperations& t) { EXPECT_FALSE(fs::exists(t.base / "BOXART")); }},
        {"save dialog closed",
         [](ImportOperations& t) {
             t.open_returns(t.source("box.png"));
             t.dialogs.save_answers.push_back(FakeFileDialogs::cancelled());
             return import_for_game(t.services, ProgramFolders(t.base), kMediaCover, game(5));
         },
         "Import cancelled.", false, nullptr},
        {"cover.txt typed in the save dialog copies nothing",
         [](ImportOperations& t) {
             t.open_returns(t.source("box.png"));
             t.save_returns(t.base / "BOXART" / "cover.txt");
             return import_for_game(t.services, ProgramFolders(t.base), kMediaCover, game(5));
         },
         "The destination filename has an unsupported file extension.", false,
         [](ImportOperations& t) { EXPECT_FALSE(fs::exists(t.base / "BOXART")); }},
        {"destination folder blocked by a file",
         [](ImportOperations& t) {
             test::write_file(t.base / "BOXART", "a file where the folder belongs");
             t.open_returns(t.source("box.png"));
             t.save_accepts_proposal();
             return import_for_game(t.services, ProgramFolders(t.base), kMediaCover, game(5));
         },
         "Zelvik could not create the destination folder.", false,
         [](ImportOperations& t) {
             EXPECT_EQ(test::read_file(t.base / "BOXART"), "a file where the folder belongs");
         }},
        {"source gone before the copy; the installed file stays",
         [cover](ImportOperations& t) {
             test::write_file(cover, "old");
             const fs::path picked = t.source("box.png");
             t.open_returns(picked);
             fs::remove(picked);
             t.save_accepts_proposal();
             return import_for_game(t.services, ProgramFolders(t.base), kMediaCover, game(5));
         },
         "The selected file could not be copied into Zelvik: the source file is missing.", false,
         [cover](ImportOperations& t) {
             EXPECT_EQ(test::read_file(cover), "old");
             EXPECT_EQ(t.files_in("BOXART"), 1u);  // no partial copy left beside it
         }},
        {"cover copied",
         [](ImportOperations& t) {
             t.open_returns(t.source("box.PNG", "picture"));
             t.save_accepts_proposal();
             return import_for_game(t.services, ProgramFolders(t.base), kMediaCover, game(5));
         },
         "Import complete: 05_plastic_front.png", true,
         [cover](ImportOperations& t) {
             EXPECT_EQ(test::read_file(cover), "picture");
             EXPECT_EQ(t.files_in("BOXART"), 1u);
         }},
        {"delete with no path asks nothing",
         [](ImportOperations& t) { return move_to_recycle_bin(t.services, kMediaManual, {}); },
         "No matching file is available to delete.", false,
         [](ImportOperations& t) { EXPECT_TRUE(t.boxes.questions.empty()); }},
        {"delete answered No",
         [cover](ImportOperations& t) {
             test::write_file(cover, "keep");
             t.boxes.answers.push_back(false);
             return move_to_recycle_bin(t.services, kMediaCover, cover);
         },
         "Delete cancelled.", false,
         [cover](ImportOperations& t) {
             EXPECT_EQ(test::read_file(cover), "keep");
             EXPECT_TRUE(t.trash.requests.empty());
         }},
        {"trash refuses",
         [cover](ImportOperations& t) {
             test::write_file(cover, "keep");
             t.boxes.answers.push_back(true);
             t.trash.results.push_back(false);
             return move_to_recycle_bin(t.services, kMediaCover, cover);
         },
         std::string("Zelvik could not move the file to the ") + trash_word() + ".", false,
         [cover](ImportOperations&) { EXPECT_EQ(test::read_file(cover), "keep"); }},
        {"moved to the trash",
         [cover](ImportOperations& t) {
             test::write_file(cover, "x");
             t.boxes.answers.push_back(true);
             return move_to_recycle_bin(t.services, kMediaCover, cover);
         },
         std::string("Moved to ") + trash_word() + ": " + "05_plastic_front.png", true,
         [cover](ImportOperations& t) {
             EXPECT_FALSE(fs::exists(cover));
             ASSERT_EQ(t.boxes.questions.size(), 1u);
             const YesNoQuestion& q = t.boxes.questions[0];
             EXPECT_EQ(q.caption, "Zelvik - Confirm delete");
             EXPECT_EQ(q.text, std::string("Move this cover to the ") + trash_word() +
                                   "?\n\n05_plastic_front.png");
             EXPECT_EQ(q.icon, MessageIcon::kWarning);
             EXPECT_EQ(q.default_answer, DefaultAnswer::kNo);
         }},
        {"no BIOS folder",
         [](ImportOperations& t) { return delete_bios(t.services, ProgramFolders(t.base)); },
         "No BIOS folder is available.", false,
         [](ImportOperations& t) { EXPECT_TRUE(t.dialogs.open_requests.empty()); }},
        {"BIOS chooser closed",
         [](ImportOperations& t) {
             fs::create_directories(t.base / "BIOS");
             t.dialogs.open_answers.push_back(FakeFileDialogs::cancelled());
             return delete_bios(t.services, ProgramFolders(t.base));
         },
         "Delete cancelled.", false, nullptr},
        {"BIOS chosen outside the BIOS folder",
         [](ImportOperations& t) {
             fs::create_directories(t.base / "BIOS");
             t.open_returns(t.source("g7000.bin"));
             return delete_bios(t.services, ProgramFolders(t.base));
         },
         "Choose a BIOS file from the Zelvik BIOS folder.", false,
         [](ImportOperations& t) {
             EXPECT_TRUE(fs::exists(t.folder / "incoming" / "g7000.bin"));
             EXPECT_TRUE(t.boxes.questions.empty());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImportOperations& t = *this;
        fs::remove_all(base);
        fs::remove_all(folder / "incoming");
        dialogs = EchoingSaveDialogs();
        boxes = FakeMessageBoxes();
        trash = FakeTrash();
        const FileActionResult result = c.run(t);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(result.succeeded, c.succeeded);
        EXPECT_EQ(result.path.empty(), !c.succeeded);
        if (c.check) c.check(t);
    }
}

TEST_F(ImportOperations, DestinationNames) {
    ASSERT_TRUE(test::write_file(base / "SCREENSHOTS" / "12_screenshot_1.png", "x"));
    for (int i = 1; i <= 4; ++i) {
        ASSERT_TRUE(test::write_file(
            base / "SCREENSHOTS" / ("12_screenshot_" + std::to_string(i) + ".jpg"), "x"));
    }
    struct Case {
        MediaKind kind;
        GameEntry game;
        const char* source;
        fs::path expected;
    } cases[] = {
        {kMediaCover, game(5), "box.PNG", base / "BOXART" / "05_plastic_front.png"},
        {kMediaScreenshot, game(12), "shot.JPG", base / "SCREENSHOTS" / "12_screenshot_5.jpg"},
        // Only the exact name counts: 12_screenshot_1.jpg does not block a ".png".
        {kMediaScreenshot, game(12), "shot.png", base / "SCREENSHOTS" / "12_screenshot_2.png"},
        {kMediaScreenshot, game(3), "a.webp", base / "SCREENSHOTS" / "03_screenshot_1.webp"},
        // A game's ROM keeps the game's file name, its key in the database.
        {kMediaRom, game(17, "vp_17.bin"), "x.rom", base / "ROMS" / "vp_17.bin"},
        {kMediaRom, game(17, "vp_17.bin"), "x.ROM", base / "ROMS" / "vp_17.bin"},
        {kMediaRom, game(9), "x.BIN", base / "ROMS" / "vp_09.bin"},
        {kMediaManual, game(40), "Guide.PDF", base / "MANUALS" / "40_imported_manual.pdf"},
        {kMediaBios, game(0), "G7000.BIN", base / "BIOS" / "G7000.BIN"},
        {kMediaCover, game(0), "box.png", fs::path()},
        // Without a number, the media are named after the ROM's stem.
        {kMediaCover, game(0, "Killer Bees (USA).zip"), "box.PNG",
         base / "BOXART" / "Killer Bees (USA).png"},
        {kMediaManual, game(0, "Killer Bees (USA).zip"), "a.pdf",
         base / "MANUALS" / "Killer Bees (USA).pdf"},
        {kMediaScreenshot, game(0, "Killer Bees (USA).zip"), "a.png",
         base / "SCREENSHOTS" / "Killer Bees (USA)_screenshot_1.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(make_destination_path(c.kind, c.game, c.source, ProgramFolders(base)),
                  c.expected);
    }
}

TEST_F(ImportOperations, ImportedCoverAndManualAreFoundAgain) {
    GameEntry entry = game(5, "vp_05.bin");
    open_returns(source("box.jpeg"));
    save_accepts_proposal();
    open_returns(source("guide.pdf"));
    save_accepts_proposal();
    ASSERT_TRUE(import_for_game(services, ProgramFolders(base), kMediaCover, entry).succeeded);
    ASSERT_TRUE(import_for_game(services, ProgramFolders(base), kMediaManual, entry).succeeded);
    resolve_game_media(ProgramFolders(base), entry);
    EXPECT_EQ(entry.box_art_path, base / "BOXART" / "05_plastic_front.jpeg");
    EXPECT_EQ(entry.manual_path, base / "MANUALS" / "05_imported_manual.pdf");

    // The save dialog was offered the proposed name in its folder, with the kind's filter.
    ASSERT_EQ(dialogs.save_requests.size(), 2u);
    const SaveFileRequest& request = dialogs.save_requests[0];
    EXPECT_EQ(request.title, "Choose the filename used inside Zelvik");
    EXPECT_EQ(request.initial_folder, base / "BOXART");
    EXPECT_EQ(request.initial_name, "05_plastic_front.jpeg");
    EXPECT_TRUE(request.confirm_overwrite);
    ASSERT_EQ(request.filters.size(), 2u);
    EXPECT_EQ(request.filters[0].patterns, "*.jpg;*.jpeg;*.png;*.bmp;*.webp");
    EXPECT_EQ(request.filters[1].patterns, "*.*");
    EXPECT_EQ(dialogs.open_requests[1].title, "Add Manual to selected game");
}

// After an import the game shows the imported cover and manual, also where it had others
// whose names the locator tried first: another picture format of the cover's name, a manual
// whose name sorts before the imported one.
TEST_F(ImportOperations, AnImportReplacesTheCoverAndManualTheGameShowed) {
    const ProgramFolders folders(base);
    const auto an_hour_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const char* old : {"BOXART/05_plastic_front.jpg", "MANUALS/05_english.txt"}) {
        ASSERT_TRUE(test::write_file(base / old, "old"));
        fs::last_write_time(base / old, an_hour_ago);
    }
    GameEntry entry = game(5, "vp_05.bin");
    resolve_game_media(folders, entry);
    ASSERT_EQ(entry.box_art_path, base / "BOXART" / "05_plastic_front.jpg");
    ASSERT_EQ(entry.manual_path, base / "MANUALS" / "05_english.txt");

    // Through the Import Center, then dropped on the window: each import is what shows.
    open_returns(source("box.png"));
    save_accepts_proposal();
    open_returns(source("guide.pdf"));
    save_accepts_proposal();
    ASSERT_TRUE(import_for_game(services, folders, kMediaCover, entry).succeeded);
    ASSERT_TRUE(import_for_game(services, folders, kMediaManual, entry).succeeded);
    resolve_game_media(folders, entry);
    EXPECT_EQ(entry.box_art_path, base / "BOXART" / "05_plastic_front.png");
    EXPECT_EQ(entry.manual_path, base / "MANUALS" / "05_imported_manual.pdf");

    fs::last_write_time(base / "BOXART" / "05_plastic_front.png", an_hour_ago);
    fs::last_write_time(base / "MANUALS" / "05_imported_manual.pdf", an_hour_ago);
    for (const char* dropped : {"cover.webp", "manual.txt"}) {
        const fs::path path = source(dropped);
        const MediaKind kind =
            has_allowed_extension(kMediaCover, path) ? kMediaCover : kMediaManual;
        ASSERT_TRUE(copy_to_destination(services, kind, path,
                                        make_destination_path(kind, entry, path, folders))
                        .succeeded);
    }
    resolve_game_media(folders, entry);
    EXPECT_EQ(entry.box_art_path, base / "BOXART" / "05_plastic_front.webp");
    EXPECT_EQ(entry.manual_path, base / "MANUALS" / "05_imported_manual.txt");
    // Nothing went to the trash, and the files stay where they are.
    EXPECT_TRUE(trash.requests.empty());
    EXPECT_EQ(files_in("BOXART"), 3u);
    EXPECT_EQ(files_in("MANUALS"), 3u);
}

TEST_F(ImportOperations, TypedNameKeepsTheProposedFolder) {
    // Browsed elsewhere and typed "mine": written into BOXART with the proposed extension.
    open_returns(source("box.png", "picture"));
    save_returns(folder / "elsewhere" / "mine");
    const FileActionResult result =
        import_for_game(services, ProgramFolders(base), kMediaCover, game(5));
    EXPECT_TRUE(result.succeeded);
    EXPECT_EQ(result.message, "Import complete: mine.png");
    EXPECT_EQ(result.path, base / "BOXART" / "mine.png");
    EXPECT_EQ(test::read_file(base / "BOXART" / "mine.png"), "picture");
    EXPECT_FALSE(fs::exists(folder / "elsewhere"));
}

TEST_F(ImportOperations, ImportedRomIsFoundByTheNextScan) {
    struct Case {
        const char* source;
        fs::path typed;  // empty: the proposed name is accepted
        const char* stored;
    } cases[] = {
        {"x.rom", {}, "vp_17.bin"},          {"x.rom", "mine.rom", "mine.bin"},
        {"x.bin", "Other.ROM", "Other.bin"}, {"x.bin", "odd.Bin", "odd.bin"},
        {"x.rom", "kept.BIN", "kept.BIN"},   {"x.rom", "plain", "plain.bin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        open_returns(source(c.source, std::string("rom\0", 5) + c.stored));
        if (c.typed.empty()) {
            save_accepts_proposal();
        } else {
            save_returns(base / "ROMS" / c.typed);
        }
        const FileActionResult result =
            import_for_game(services, ProgramFolders(base), kMediaRom, game(17, "vp_17.bin"));
        EXPECT_TRUE(result.succeeded);
        EXPECT_EQ(result.message, std::string("Import complete: ") + c.stored);
        EXPECT_EQ(result.path, base / "ROMS" / c.stored);
        EXPECT_EQ(test::read_file(result.path), std::string("rom\0", 5) + c.stored);
        bool listed = false;
        for (const RomFile& rom : scan_rom_folder(base / "ROMS")) {
            listed = listed || rom.path == result.path.string();
        }
        EXPECT_TRUE(listed);
    }
    EXPECT_EQ(files_in("ROMS"), std::size(cases));
}

TEST_F(ImportOperations, OverwritingAnInstalledFile) {
    const fs::path cover = base / "BOXART" / "05_plastic_front.png";
    ASSERT_TRUE(test::write_file(cover, "old"));

    // The dialog asked about this very file and the user confirmed: it is replaced.
    open_returns(source("box.png", "new"));
    save_returns(cover);
    EXPECT_TRUE(import_for_game(services, ProgramFolders(base), kMediaCover, game(5)).succeeded);
    EXPECT_EQ(test::read_file(cover), "new");
    EXPECT_TRUE(boxes.questions.empty());

    // A name typed without extension, or in another folder, was never asked about: the
    // existing file is replaced only after a Yes.
    ASSERT_TRUE(test::write_file(base / "BOXART" / "mine.png", "mine"));
    open_returns(source("box.png", "newer"));
    save_returns(base / "BOXART" / "mine");
    boxes.answers.push_back(false);
    FileActionResult result = import_for_game(services, ProgramFolders(base), kMediaCover, game(5));
    EXPECT_EQ(result.message, "Import cancelled.");
    EXPECT_EQ(test::read_file(base / "BOXART" / "mine.png"), "mine");
    ASSERT_EQ(boxes.questions.size(), 1u);
    EXPECT_EQ(boxes.questions[0].default_answer, DefaultAnswer::kNo);
    EXPECT_NE(boxes.questions[0].text.find("mine.png"), std::string::npos);

    open_returns(source("box.png", "newer"));
    save_returns(folder / "elsewhere" / "mine.png");
    boxes.answers.push_back(true);
    result = import_for_game(services, ProgramFolders(base), kMediaCover, game(5));
    EXPECT_TRUE(result.succeeded);
    EXPECT_EQ(test::read_file(base / "BOXART" / "mine.png"), "newer");

    // Importing the installed file onto itself leaves it whole.
    open_returns(cover);
    save_returns(cover);
    EXPECT_TRUE(import_for_game(services, ProgramFolders(base), kMediaCover, game(5)).succeeded);
    EXPECT_EQ(test::read_file(cover), "new");
    EXPECT_EQ(files_in("BOXART"), 2u);
}

TEST_F(ImportOperations, FullDiskKeepsTheInstalledFile) {
    test::SmallDisk disk(base, 64 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.reason();
    const fs::path cover = base / "BOXART" / "05_plastic_front.png";
    ASSERT_TRUE(test::write_file(cover, "old"));
    const fs::path picked = source("box.png", std::string(8192, 'p'));
    disk.fill();

    open_returns(picked);
    save_accepts_proposal();
    const FileActionResult result =
        import_for_game(services, ProgramFolders(base), kMediaCover, game(5));
    EXPECT_FALSE(result.succeeded);
    EXPECT_EQ(result.message,
              "The selected file could not be copied into Zelvik: the disk is full.");
    EXPECT_EQ(test::read_file(cover), "old");
    EXPECT_EQ(files_in("BOXART"), 1u);
}

TEST_F(ImportOperations, BiosImportKeepsItsName) {
    open_returns(source("Jopac.ROM", "bios"));
    save_returns(base / "BIOS" / "Jopac.ROM");
    const FileActionResult result = import_bios(services, ProgramFolders(base));
    EXPECT_TRUE(result.succeeded);
    EXPECT_EQ(result.message, "Import complete: Jopac.ROM");
    EXPECT_EQ(test::read_file(base / "BIOS" / "Jopac.ROM"), "bios");
    EXPECT_EQ(dialogs.open_requests[0].title, "Add BIOS to Zelvik");
    EXPECT_EQ(dialogs.save_requests[0].filters[0].description,
              "Videopac binary files (*.bin;*.rom)");
}

TEST_F(ImportOperations, BiosRemovalOnlyInsideTheBiosFolder) {
    const fs::path bios = base / "BIOS";
    ASSERT_TRUE(test::write_file(bios / "g7000.bin", "a"));
    ASSERT_TRUE(test::write_file(bios / "old" / "c52.bin", "b"));
    ASSERT_TRUE(test::write_file(base / "ROMS" / "vp_01.bin", "c"));
    fs::create_directories(folder / "outside");
    fs::create_symlink(folder / "outside", bios / "link");
    ASSERT_TRUE(test::write_file(folder / "outside" / "x.bin", "d"));
    ASSERT_TRUE(test::write_file(folder / "lib" / "BIOS-other" / "y.bin", "e"));

    struct Case {
        fs::path chosen;
        bool accepted;
    } cases[] = {
        {bios / "g7000.bin", true},
        {bios / "old" / "c52.bin", true},                 // a sub-folder of BIOS
        {bios / "." / "old" / ".." / "g7000.bin", true},  // same file, written another way
        {base / "ROMS" / "vp_01.bin", false},
        {bios / ".." / "ROMS" / "vp_01.bin", false},       // starts with the folder, leads out
        {bios / "link" / "x.bin", false},                  // a link out of the folder
        {folder / "lib" / "BIOS-other" / "y.bin", false},  // a name that only starts alike
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen.string());
        dialogs = EchoingSaveDialogs();
        open_returns(c.chosen);
        const FileChoice choice = choose_bios_to_remove(services, bios);
        EXPECT_EQ(choice.path, c.accepted ? c.chosen : fs::path());
        EXPECT_FALSE(choice.cancelled);
        ASSERT_EQ(dialogs.open_requests.size(), 1u);
        EXPECT_EQ(dialogs.open_requests[0].title, "Choose an installed BIOS file to remove");
        EXPECT_EQ(dialogs.open_requests[0].initial_folder, bios);
    }

    // The whole removal of a file in a sub-folder, through the trash.
    dialogs = EchoingSaveDialogs();
    open_returns(bios / "old" / "c52.bin");
    boxes.answers.push_back(true);
    const FileActionResult result = delete_bios(services, ProgramFolders(base));
    EXPECT_EQ(result.message, std::string("Moved to ") + trash_word() + ": " + "c52.bin");
    EXPECT_FALSE(fs::exists(bios / "old" / "c52.bin"));
    EXPECT_EQ(boxes.questions.back().text,
              std::string("Move this BIOS to the ") + trash_word() + "?\n\nc52.bin");
}

TEST_F(ImportOperations, AllowedExtensions) {
    struct Case {
        MediaKind kind;
        const char* name;
        bool allowed;
    } cases[] = {
        {kMediaRom, "a.BIN", true},         {kMediaBios, "a.Rom", true},
        {kMediaRom, "a.bin.txt", false},    {kMediaRom, "bin", false},
        {kMediaManual, "m.HTM", true},      {kMediaManual, "m.html", true},
        {kMediaManual, "m.png", false},     {kMediaCover, "c.JPEG", true},
        {kMediaScreenshot, "s.webp", true}, {kMediaScreenshot, "s.gif", false},
        {kMediaCover, "png", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(has_allowed_extension(c.kind, c.name), c.allowed) << c.name;
    }
}

}  // namespace
}  // namespace zelvik
