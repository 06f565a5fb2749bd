// SPDX-License-Identifier: Zlib
// The game library built by FrontendApp's startup from a program folder on disk: the whole
// startup log for a folder with every source of game information, and startups that meet
// broken files.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "frontend/app_fixture.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

// Starts the app on folders the tests fill themselves, then checks the printed log, the library
// and the files on disk; the edit field test alone needs no start. put() writes below
// app->folders.base, and start_and_capture() saves windowed settings there, runs startup and hands
// back its log. base() looks the folder up on each call, so a test that swaps app->folders has to
// do so before its first put(). Files and changes to the app must be in place before
// start_and_capture(), since startup works from them.
class LibraryStartup : public test::AppFixture {
  protected:
    // On failure ASSERT_TRUE leaves only put(); the calling test runs on with the failure
    // recorded.
    void put(const std::string& relative, const std::string& bytes = "x") {
        ASSERT_TRUE(test::write_file(base() / relative, bytes));
    }
    fs::path base() const { return app->folders.base; }

    // Starts the app windowed and returns everything it printed.
    std::string start_and_capture() {
        // Startup takes its settings from this file, so it is written first; the log's opening
        // line about windowed startup depends on it.
        save_settings((base() / "zelvik.cfg").string(), windowed_settings());
        testing::internal::CaptureStdout();
        const bool started = app->startup();
        const std::string log = testing::internal::GetCapturedStdout();
        // Checked after the capture has ended, so a failure message reaches the real stdout and
        // not the returned log.
        EXPECT_TRUE(started);
        return log;
    }
};

// A folder laid out as the original bundle (vp_NN files and a Gamelist.txt); a BIOS image and
// other files in ROMS are not games.
TEST_F(LibraryStartup, FixtureFolderGivesTheWholeLog) {
    // Three of these five files become games. VP_02.BIN still pairs with the lower-case vp_02.bin
    // of the list, while the log prints the name as it is on disk.
    for (const char* rom :
         {"vp_01.bin", "VP_02.BIN", "vp_40.bin", "bios_g7000.bin", "readme.txt"}) {
        put(std::string("ROMS/") + rom);
    }
    put("BIOS/g7000.bin");
    put("BIOS/c52.bin");
    // Two spaces part a title from its note: "Race  Speedway" gives title Race and description
    // Speedway. The five game lines make the log's "5 records refreshed", with vp_09 counted
    // twice. vp_09 has no ROM yet becomes the fourth library game; o2_x.bin does not join.
    put("GAMEDATA/Gamelist.txt",
        "GAME LIST: Videopac\r\n"
        "vp_01.bin Race  Speedway\r\n"
        "vp_02.bin Beta\r\n"
        "vp_09.bin The Thing  prototype\r\n"
        "VP_09.BIN The Thing again\r\n"
        "o2_x.bin Other\r\n");
    // The list's title Beta wins over this title, but year and publisher, which the list line
    // lacks, survive.
    put("METADATA/vp_02.ini", "title=Alpha\nyear=1978\npublisher=Magnavox\n");
    // A bare ID is enough for a metadata file name: 40.txt reaches vp_40.bin.
    put("METADATA/40.txt", "genre=Puzzle\n");
    put("BOXART/01_plastic_front.jpg");
    put("MANUALS/01_manual.pdf");
    put("MANUALS/02_Manual.txt");
    // A folder named after the ROM and a file name that starts with the ID both count, hence two
    // screenshots for ID 01.
    put("SCREENSHOTS/vp_01/a.png");
    put("SCREENSHOTS/01_b.png");

    const std::string log = start_and_capture();
    // The whole text is compared, so an added, lost or reordered line fails. Manuals and metadata
    // are counted out of 3, before vp_09 raises the library to 4; vp_40.bin is the one game
    // without a list line.
    EXPECT_EQ(log,
              "Zelvik: windowed startup enabled from settings.\n"
              "Zelvik: media ID 02 | ROM: VP_02.BIN | Manual: 02_Manual.txt\n"
              "Zelvik: media ID 01 | ROM: vp_01.bin | Manual: 01_manual.pdf\n"
              "Zelvik: media ID 40 | ROM: vp_40.bin | Manual: NOT FOUND\n"
              "Zelvik: resolved manuals for 2 of 3 games from Manuals by ID.\n"
              "Zelvik: loaded metadata for 2 of 3 games.\n"
              "Zelvik: Database ready: 3 of 4 library games matched, 5 records refreshed. DB: " +
                  (base() / "GAMEDATA/zelvik.db").string() +
                  "\n"
                  "Zelvik: unmatched ROM: vp_40.bin\n"
                  "Zelvik: metadata ID 02 | title=Beta | year=1978 | publisher=Magnavox | "
                  "source=catalog fallback\n"
                  "Zelvik: metadata ID 01 | title=Race | year=NOT AVAILABLE | publisher=Philips | "
                  "source=catalog fallback\n"
                  "Zelvik: metadata ID 40 | title=vp_40 | year=NOT AVAILABLE | "
                  "publisher=NOT AVAILABLE | source=metadata/database\n"
                  "Zelvik: metadata ID 09 | title=The Thing again | year=NOT AVAILABLE | "
                  "publisher=Philips | source=catalog fallback\n"
                  "Zelvik: catalog fallbacks completed for 3 of 4 games.\n");

    // ASSERT, because the indexes up to 3 below would run past a shorter library.
    ASSERT_EQ(app->library.size(), 4u);
    const GameEntry& race = app->library[1];
    EXPECT_EQ(race.box_art_path, base() / "BOXART" / "01_plastic_front.jpg");
    EXPECT_EQ(race.screenshot_paths.size(), 2u);
    EXPECT_EQ(race.description, "Speedway");
    EXPECT_EQ(race.genre, "Official Videopac");
    EXPECT_EQ(app->library[2].genre, "Puzzle");
    // NOT AVAILABLE is only the log's wording; the entry keeps an empty string.
    EXPECT_EQ(app->library[2].publisher, "");
    const GameEntry& listed = app->library[3];
    EXPECT_FALSE(has_rom(listed));
    EXPECT_EQ(listed.genre, "Videopac");
    // Made from the first line; the second line rewrote the row without note or flag.
    EXPECT_EQ(listed.description, "prototype");
    EXPECT_EQ(app->installed_bios, (std::vector<std::string>{"c52.bin", "g7000.bin"}));
    EXPECT_EQ(app->settings.bios_file, "g7000.bin");
    EXPECT_EQ(app->project_page_screen.pages.size(), 6u);
    EXPECT_EQ(app->database.folders.base, base());
    EXPECT_EQ(app->folders.metadata, base() / "METADATA");
}

TEST_F(LibraryStartup, EmptyFolderStartsWithNothing) {
    const std::string log = start_and_capture();
    // Without games the per-game lines vanish, but each summary still appears with zeros.
    EXPECT_EQ(log,
              "Zelvik: windowed startup enabled from settings.\n"
              "Zelvik: resolved manuals for 0 of 0 games from Manuals by ID.\n"
              "Zelvik: loaded metadata for 0 of 0 games.\n"
              "Zelvik: Database ready: 0 of 0 library games matched, no Gamelist.txt found. "
              "DB: " +
                  (base() / "GAMEDATA/zelvik.db").string() +
                  "\n"
                  "Zelvik: catalog fallbacks completed for 0 of 0 games.\n");
    EXPECT_TRUE(app->library.empty());
    EXPECT_TRUE(app->installed_bios.empty());
    EXPECT_EQ(app->settings.bios_file, "");
    EXPECT_EQ(app->project_page_screen.pages.size(), 6u);
}

TEST_F(LibraryStartup, BrokenFilesAreReportedAndNothingIsLost) {
    app->folders = ProgramFolders(folder / "Spi\xC3\xABle");
    put("ROMS/vp_05.bin");
    put("ROMS/vp_06_caf\xC3\xA9.bin");
    // The bytes FF and FE never occur in UTF-8, so this name cannot be decoded as text.
    put("ROMS/\xFF\xFE.bin");
    // The explicit length 17 keeps the zero byte, where a plain C string would end. The year is
    // split because the hex escape would otherwise swallow the 9 after it.
    put("METADATA/vp_05.ini",
        std::string("title=\xFF\x00\x01 binary\n", 17) + "year=19\xE9" + "9\n");
    std::string garbage;
    // Fixed arithmetic repeats the same bytes on each run: values 0 to 250, NULs and line breaks
    // among them.
    for (int i = 0; i < 8192; ++i) garbage += static_cast<char>((i * 7919 + 13) % 251);
    std::string gamelist = garbage + "\nvp_05.bin " + std::string(100000, 'L') + "\n" + garbage;
    put("GAMEDATA/Gamelist.txt", gamelist);
    put("GAMEDATA/zelvik.db", garbage);

    const std::string log = start_and_capture();
    EXPECT_NE(log.find("Zelvik: Database schema error: file is not a database\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Zelvik: catalog fallbacks completed for 1 of 3 games.\n"),
              std::string::npos)
        << log;
    // Every image is a game, whatever bytes its name holds.
    ASSERT_EQ(app->library.size(), 3u);
    EXPECT_EQ(app->library[0].year,
              "19\xE9"
              "9");
    EXPECT_EQ(app->library[0].publisher, "Philips");
    EXPECT_TRUE(app->project_page_screen.pages.empty());
    // The unreadable database is reported but neither replaced nor emptied.
    EXPECT_EQ(test::read_file(base() / "GAMEDATA" / "zelvik.db"), garbage);
    EXPECT_EQ(test::read_file(base() / "GAMEDATA" / "Gamelist.txt"), gamelist);
}

TEST_F(LibraryStartup, WithoutSqliteTheLibraryStillFills) {
    app->database.sqlite_library = "libzelvik-no-such-sqlite.so.0";
    put("ROMS/vp_05.bin");
    put("GAMEDATA/Gamelist.txt", "vp_05.bin Five\nvp_06.bin Six\n");
    const std::string log = start_and_capture();
    // Searched as one piece, so nothing may be printed between the two lines. The title stays
    // vp_05, not Five: the list's titles do not arrive without the database.
    EXPECT_NE(log.find("Zelvik: libzelvik-no-such-sqlite.so.0 could not be loaded.\n"
                       "Zelvik: metadata ID 05 | title=vp_05 | year=NOT AVAILABLE | "
                       "publisher=Philips | source=catalog fallback\n"),
              std::string::npos)
        << log;
    // vp_06.bin, which is only in the list, adds no game here.
    EXPECT_EQ(app->library.size(), 1u);
    EXPECT_TRUE(app->project_page_screen.pages.empty());
}

TEST_F(LibraryStartup, EditFieldsDesignateTheEditCopy) {
    app->game_data_screen.edit_copy.title = "T";
    app->game_data_screen.edit_copy.trivia = "Z";
    app->game_data_screen.edit_field = 0;
    // Addresses are compared, not text: typing must change the edit copy itself.
    EXPECT_EQ(app->game_data_screen.current_edit_text(), &app->game_data_screen.edit_copy.title);
    app->game_data_screen.edit_field = 11;
    EXPECT_EQ(app->game_data_screen.current_edit_text(),
              &app->game_data_screen.edit_copy.description);
    app->game_data_screen.edit_field = 12;
    EXPECT_EQ(app->game_data_screen.current_edit_text(), &app->game_data_screen.edit_copy.trivia);
    // The manual path lies outside edit_copy, and 13 is the last valid field; 14 and -1 give null.
    app->game_data_screen.edit_field = 13;
    EXPECT_EQ(app->game_data_screen.current_edit_text(), &app->game_data_screen.edit_manual_path);
    app->game_data_screen.edit_field = 14;
    EXPECT_EQ(app->game_data_screen.current_edit_text(), nullptr);
    app->game_data_screen.edit_field = -1;
    EXPECT_EQ(app->game_data_screen.current_edit_text(), nullptr);
}

// A crash in the middle of a write leaves a temporary file beside the file it was to replace;
// the next start removes it and keeps everything else.
TEST_F(LibraryStartup, LeftoversOfInterruptedWritesGoAtStart) {
    // The child's ID serves as that of a dead writer. Until waitpid collects it, the ended child
    // would still hold that ID.
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);  // an ended writer
    const std::string id = std::to_string(child);
    // Each name is a dot, the target's name, the writer's process ID, a number and the suffix, in
    // the target's own folder.
    const std::string leftovers[] = {
        ".zelvik.cfg." + id + "-0.zelvik-tmp",
        "ROMS/.vp_17.bin." + id + "-1.zelvik-tmp",
        "BOXART/.05_plastic_front.png." + id + "-2.zelvik-tmp",
        "STATES/.vp_05.bin.1.state." + id + "-3.zelvik-tmp",
        "SCREENSHOTS/vp_05/.vp_05_20260105-070300.png." + id + "-4.zelvik-tmp",
    };
    for (const std::string& name : leftovers) put(name, "half");
    // Same suffix but no process ID and number, so it must stay and is not among the 5 removed.
    put("ROMS/.notes.zelvik-tmp", "mine");

    const std::string log = start_and_capture();
    EXPECT_NE(log.find("Zelvik: removed 5 temporary file(s) left by an interrupted write.\n"),
              std::string::npos);
    for (const std::string& name : leftovers) EXPECT_FALSE(fs::exists(base() / name)) << name;
    EXPECT_EQ(test::read_file(base() / "ROMS/.notes.zelvik-tmp"), "mine");
}

}  // namespace
}  // namespace zelvik
