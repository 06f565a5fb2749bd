// SPDX-License-Identifier: Zlib
// The built program started the way another front-end starts it: with a cartridge on its
// command line, on SDL's offscreen driver. It plays the cartridge until a quit event (SDL
// makes one of SIGTERM, like the window's close button), ends with 0 and counts the play only
// for a cartridge of its ROMS folder; bad command lines end with one line on stderr and 1.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "database/game_database.h"
#include "database/sqlite_handles.h"
#include "support/asm8048.h"
#include "support/cartridge_collection.h"
#include "support/temp_folder.h"
#include "support/unprivileged.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Whether the process catches SIGTERM yet: SDL turns it into a quit event once started.
bool catches_sigterm(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "SigCgt:") {
            unsigned long long mask = 0;
            status >> std::hex >> mask;
            return (mask >> (SIGTERM - 1)) & 1;
        }
    }
    return false;
}

struct Finished {
    int status = -1;  // exit status; -1 when the program did not exit normally
    std::string out;
    std::string err;
};

std::string bios_image() {
    std::vector<uint8_t> bios = test::assemble_or_fail("jmp 0x400\n");
    bios.resize(1024);
    return std::string(bios.begin(), bios.end());
}

// A 2 KiB cartridge that waits forever.
std::string cartridge() {
    const test::Assembly cart = test::assemble(".org 0x400\nhalt: jmp halt\n");
    EXPECT_TRUE(cart.ok()) << cart.error;
    return std::string(cart.bytes.begin() + 0x400, cart.bytes.begin() + 0xC00);
}

class CommandLineProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        program = base / "zelvik";
        fs::create_directories(base);
        fs::copy_file(fs::path(ZELVIK_BUILD_DIR) / "zelvik", program);
        ASSERT_TRUE(test::write_file(base / "zelvik.cfg", kSettings));
        ASSERT_TRUE(test::write_file(base / "BIOS" / "g7000.bin", bios_image()));
        ASSERT_TRUE(test::write_file(base / "ROMS" / "vp_01.bin", cartridge()));
        ASSERT_TRUE(test::write_file(base / "GAMEDATA" / "Gamelist.txt", "vp_01.bin  Alpha\n"));
        // The same cartridge under the same name outside the program folder.
        ASSERT_TRUE(test::write_file(elsewhere / "vp_01.bin", cartridge()));
    }

    // Runs the program with `arguments`; with `quit`, sends SIGTERM once SDL is up.
    // `play_ms` keeps the game running at least that long before the quit.
    Finished run(const std::vector<std::string>& arguments, bool quit = false,
                 bool unprivileged = false, int play_ms = 0) {
        const fs::path out = folder / "out.txt";
        const fs::path err = folder / "err.txt";
        const pid_t child = fork();
        if (child == 0) {
            if (!std::freopen(out.c_str(), "w", stdout)) _exit(126);
            if (!std::freopen(err.c_str(), "w", stderr)) _exit(126);
            if (unprivileged) {
                if (!test::become_unprivileged()) _exit(125);
                // The sanitizer helpers in the build folder may be unreadable for nobody.
                if (const char* asan = std::getenv("ASAN_OPTIONS")) {
                    setenv("ASAN_OPTIONS", (std::string(asan) + ":detect_leaks=0").c_str(), 1);
                }
                unsetenv("LD_PRELOAD");
                unsetenv("LSAN_OPTIONS");
            }
            setenv("SDL_VIDEO_DRIVER", "offscreen", 1);
            setenv("SDL_AUDIO_DRIVER", "dummy", 1);
            std::vector<char*> argv{const_cast<char*>(program.c_str())};
            for (const std::string& argument : arguments) {
                argv.push_back(const_cast<char*>(argument.c_str()));
            }
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        Finished finished;
        if (child < 0) return finished;

        // Every wait is for an event; the deadline only stops a hung program.
        const auto deadline = Clock::now() + std::chrono::seconds(120);
        int status = 0;
        bool exited = false;
        bool quit_sent = !quit;
        std::optional<Clock::time_point> quit_at;
        while (!exited && Clock::now() < deadline) {
            exited = waitpid(child, &status, WNOHANG) == child;
            if (!exited && !quit_sent && !quit_at && catches_sigterm(child)) {
                quit_at = Clock::now() + std::chrono::milliseconds(play_ms);
            }
            if (!exited && !quit_sent && quit_at && Clock::now() >= *quit_at) {
                kill(child, SIGTERM);
                quit_sent = true;
            }
            if (!exited) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!exited) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            ADD_FAILURE() << "the program did not end";
        }
        if (exited && WIFEXITED(status)) finished.status = WEXITSTATUS(status);
        finished.out = test::read_file(out);
        finished.err = test::read_file(err);
        return finished;
    }

    int play_count() {
        const SqliteApi api = load_sqlite();
        const SqliteConnection connection(api, base / "GAMEDATA" / "zelvik.db");
        SqliteStatement row(connection,
                            "SELECT play_count FROM games WHERE rom_filename='vp_01.bin';");
        return row.step() == SQLITE_ROW ? row.column_int(0) : -1;
    }

    static constexpr const char* kSettings =
        "start_fullscreen = false\nregion = auto\nscanlines = false\nbios_file = g7000.bin\n";

    test::TempFolder folder;
    const fs::path base = folder / "Zelvik";
    const fs::path elsewhere = folder / "Mes jeux vidéo" / "Deux mots";
    fs::path program;
};

TEST_F(CommandLineProgram, PlaysTheCartridgeUntilQuitAndCountsOnlyAPlayFromTheRomsFolder) {
    const Finished library_rom = run({(base / "ROMS" / "vp_01.bin").string()}, true);
    EXPECT_EQ(library_rom.status, 0) << library_rom.out << library_rom.err;
    EXPECT_NE(library_rom.out.find("Zelvik: BIOS loaded: "), std::string::npos) << library_rom.out;
    EXPECT_EQ(library_rom.err, "");
    EXPECT_EQ(play_count(), 1);

    // Options for this run only, a BIOS outside the program folder, paths with spaces and
    // letters outside ASCII, and a cartridge the library does not list.
    ASSERT_TRUE(test::write_file(elsewhere / "o2 bios é.bin", bios_image()));
    const Finished outside =
        run({"--fullscreen", "--region", "pal", "--scanlines", "--picture", "sharp", "--bios",
             (elsewhere / "o2 bios é.bin").string(), (elsewhere / "vp_01.bin").string()},
            true);
    EXPECT_EQ(outside.status, 0) << outside.out << outside.err;
    EXPECT_NE(outside.out.find("o2 bios é.bin"), std::string::npos) << outside.out;
    EXPECT_NE(outside.out.find("Region setting: PAL"), std::string::npos) << outside.out;
    EXPECT_EQ(outside.err, "");
    EXPECT_EQ(play_count(), 1) << "a cartridge outside ROMS is not counted";
    EXPECT_EQ(test::read_file(base / "zelvik.cfg"), kSettings);
}

// A cartridge outside the library that has a library game's file name writes nothing into
// that game's records: no time played, no play, and its states go to a folder of their own,
// one set per cartridge.
TEST_F(CommandLineProgram, ACartridgeOutsideTheLibraryKeepsToItself) {
    GameDatabase database;
    database.folders = ProgramFolders(base);
    std::vector<GameEntry> library;
    database.sync_library(library);
    const std::string library_state = "the library game's own state";
    ASSERT_TRUE(test::write_file(base / "STATES" / "vp_01.bin.resume.state", library_state));
    std::string other = cartridge();
    other.back() = 'X';
    ASSERT_TRUE(test::write_file(folder / "other" / "vp_01.bin", other));

    for (const fs::path& rom : {elsewhere / "vp_01.bin", folder / "other" / "vp_01.bin"}) {
        SCOPED_TRACE(rom);
        // Played for more than a second, so a time played would be stored.
        const Finished played = run({rom.string()}, true, false, 1500);
        EXPECT_EQ(played.status, 0) << played.out << played.err;
        EXPECT_NE(played.out.find("Zelvik: Resume state saved.\n"), std::string::npos)
            << played.out;
    }
    const SqliteApi api = load_sqlite();
    const SqliteConnection connection(api, base / "GAMEDATA" / "zelvik.db");
    SqliteStatement row(connection, "SELECT count(*),sum(play_count),sum(time_played) FROM games;");
    ASSERT_EQ(row.step(), SQLITE_ROW);
    EXPECT_EQ(row.column_int(0), 1);
    EXPECT_EQ(row.column_int(1), 0);
    EXPECT_EQ(row.column_int(2), 0);
    EXPECT_TRUE(test::read_file(base / "STATES" / "vp_01.bin.resume.state") == library_state)
        << "the library game's Resume state was overwritten";
    // Named by each cartridge's CRC-32.
    std::vector<std::string> states;
    for (const std::string& image : {cartridge(), other}) {
        char name[64];
        std::snprintf(name, sizeof name, "%08X.bin.resume.state",
                      static_cast<unsigned>(crc32(0, reinterpret_cast<const Bytef*>(image.data()),
                                                  static_cast<uInt>(image.size()))));
        const fs::path state = base / "STATES" / "outside-library" / name;
        EXPECT_TRUE(fs::is_regular_file(state)) << state;
        EXPECT_TRUE(fs::is_regular_file(fs::path(state).replace_extension(".png"))) << state;
    }
}

TEST_F(CommandLineProgram, HelpAndVersionPrintAndEndWithZero) {
    const Finished help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: zelvik [OPTIONS] [ROM]\n", 0), 0u) << help.out;
    EXPECT_EQ(help.err, "");
    const Finished version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("Zelvik ", 0), 0u) << version.out;
    EXPECT_EQ(version.out.find('\n'), version.out.size() - 1) << version.out;
    EXPECT_FALSE(fs::exists(base / "GAMEDATA" / "zelvik.db")) << "nothing started";
}

TEST_F(CommandLineProgram, EachErrorIsOneLineOnStderrAndExitOne) {
    const fs::path rom = base / "ROMS" / "vp_01.bin";
    ASSERT_TRUE(test::write_file(elsewhere / "short.bin", std::string(100, '\0')));
    ASSERT_TRUE(test::write_file(elsewhere / "short bios.bin", std::string(1000, '\0')));
    ASSERT_TRUE(test::write_file(elsewhere / "locked.bin", cartridge()));
    fs::permissions(elsewhere / "locked.bin", fs::perms::owner_write);
    test::open_to_everyone(folder.path());
    fs::permissions(elsewhere.parent_path(), fs::perms::all);
    fs::permissions(elsewhere, fs::perms::all);
    const std::string missing = (elsewhere / "nothing here.bin").string();
    const std::string q_elsewhere = std::string(1, '"') + elsewhere.string();

    struct Case {
        std::vector<std::string> arguments;
        std::string line;
        bool unprivileged = false;
    };
    const std::vector<Case> cases = {
        {{"--turbo", rom.string()}, "unknown option --turbo (zelvik --help lists them)"},
        {{"--region", "secam", rom.string()}, "--region must be auto, pal or ntsc, not \"secam\""},
        {{"--scanlines"}, "--scanlines needs a ROM to play"},
        {{rom.string(), rom.string()},
         "more than one ROM given: \"" + rom.string() + "\" and \"" + rom.string() + "\""},
        {{missing}, "ROM not found: \"" + missing + "\""},
        // A name with control characters still gives one line.
        {{(elsewhere / "two\nlines\x1b.bin").string()},
         "ROM not found: " + q_elsewhere + "/two\\nlines\\x1B.bin\""},
        {{"--turbo\n", rom.string()}, "unknown option --turbo\\n (zelvik --help lists them)"},
        {{elsewhere.string()}, "ROM is not a file: \"" + elsewhere.string() + "\""},
        {{(elsewhere / "locked.bin").string()},
         "cannot read the ROM " + q_elsewhere + "/locked.bin\"",
         true},
        {{(elsewhere / "short.bin").string()},
         "not a cartridge image Zelvik can play: " + q_elsewhere + "/short.bin\""},
        {{"--bios", missing, rom.string()}, "BIOS not found: \"" + missing + "\""},
        {{"--bios", (elsewhere / "short bios.bin").string(), rom.string()},
         "the BIOS file is shorter than 1024 bytes: " + q_elsewhere + "/short bios.bin\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Finished finished = run(c.arguments, false, c.unprivileged);
        if (finished.status == 125) {
            ADD_FAILURE() << "cannot switch to an unprivileged user";
            continue;
        }
        EXPECT_EQ(finished.status, 1);
        EXPECT_EQ(finished.err, "Zelvik: " + c.line + "\n");
    }

    // The settings' own BIOS missing from the BIOS folder.
    fs::remove(base / "BIOS" / "g7000.bin");
    const Finished no_bios = run({rom.string()});
    EXPECT_EQ(no_bios.status, 1);
    EXPECT_EQ(no_bios.err,
              "Zelvik: BIOS not found: \"" + (base / "BIOS" / "g7000.bin").string() + "\"\n");
    EXPECT_FALSE(fs::exists(base / "GAMEDATA" / "zelvik.db")) << "no error counted a play";
}

// The table a script reads: a header, then one row per game as the library shows it.
TEST_F(CommandLineProgram, ListPrintsTheLibraryAsATableWithoutAWindow) {
    test::write_standard_collection(base / "ROMS");
    ASSERT_TRUE(test::write_file(base / "ROMS" / "gamelist.xml",
                                 "<gameList><game><path>./my copy.bin</path><favorite>true"
                                 "</favorite><playcount>2</playcount><lastplayed>20240102T030405"
                                 "</lastplayed></game></gameList>"));
    const Finished listed = run({"--list"});
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_NE(listed.err.find("Zelvik: Database ready: "), std::string::npos) << listed.err;

    std::vector<std::vector<std::string>> rows;
    std::size_t start = 0;
    while (start < listed.out.size()) {
        const std::size_t end = listed.out.find('\n', start);
        ASSERT_NE(end, std::string::npos) << "every row ends with a line feed";
        std::vector<std::string> cells;
        std::size_t cell = start;
        while (true) {
            const std::size_t tab = listed.out.find('\t', cell);
            if (tab == std::string::npos || tab > end) {
                cells.push_back(listed.out.substr(cell, end - cell));
                break;
            }
            cells.push_back(listed.out.substr(cell, tab - cell));
            cell = tab + 1;
        }
        rows.push_back(cells);
        start = end + 1;
    }
    ASSERT_EQ(rows.size(), 9u) << listed.out;  // the header, vp_01 and the collection
    EXPECT_EQ(rows[0],
              (std::vector<std::string>{"file", "title", "videopac", "region", "publisher",
                                        "developer", "year", "genre", "players", "favorite",
                                        "play_count", "last_played", "time_played", "crc"}));
    std::map<std::string, std::vector<std::string>> by_file;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), rows[0].size()) << i;
        by_file[rows[i][0]] = rows[i];
    }
    EXPECT_EQ(rows[1][0], "ROMS/vp_01.bin");
    EXPECT_EQ(rows[1][1], "Alpha");
    EXPECT_EQ(rows[1][2], "1");
    const std::vector<std::string>& zipped = by_file["ROMS/4 in 1 Row (Europe).zip"];
    ASSERT_FALSE(zipped.empty()) << listed.out;
    EXPECT_EQ(zipped[1], "4 in 1 Row");
    EXPECT_EQ(zipped[2], "");
    EXPECT_EQ(zipped[3], "Europe");
    EXPECT_EQ(zipped[6], "1982");
    EXPECT_EQ(zipped[13], "3BFEF56B");
    const std::vector<std::string>& renamed = by_file["ROMS/my copy.bin"];
    ASSERT_FALSE(renamed.empty());
    EXPECT_EQ(renamed[1], "Atlantis");
    EXPECT_EQ(renamed[9], "1");
    EXPECT_EQ(renamed[10], "2");
    EXPECT_EQ(renamed[11], "1704164645");
    EXPECT_FALSE(by_file["ROMS/Sports/Alpine Skiing (USA, Europe).bin"].empty());

    // A second listing shows the same: the list was taken over once.
    const Finished again = run({"--list"});
    EXPECT_EQ(again.out, listed.out);
    EXPECT_EQ(run({"--list", "x.bin"}).status, 1);
}

// The image inside is the one that plays; the catalogue knows it as a European cartridge, so
// AUTO runs it as PAL.
TEST_F(CommandLineProgram, PlaysTheCartridgeOfAZipArchiveInItsRegion) {
    std::string image = cartridge();
    test::force_crc(image, 0x3BFEF56B);  // 4 in 1 Row (Europe)
    ASSERT_TRUE(test::write_zip(base / "ROMS" / "packed.zip", {{"inside.bin", image}}));
    const Finished played = run({(base / "ROMS" / "packed.zip").string()}, true);
    EXPECT_EQ(played.status, 0) << played.out << played.err;
    EXPECT_NE(played.out.find("ROM loaded: " + (base / "ROMS" / "packed.zip").string() +
                              " (inside.bin)\n"),
              std::string::npos)
        << played.out;
    EXPECT_NE(played.out.find("Zelvik: Region setting: AUTO\n"
                              "Zelvik: AUTO region: PAL, as the cartridge's region tag says\n"),
              std::string::npos)
        << played.out;
    EXPECT_NE(played.out.find("Zelvik: Active video mode: PAL (50 FPS)\n"), std::string::npos);
}

}  // namespace
}  // namespace zelvik
