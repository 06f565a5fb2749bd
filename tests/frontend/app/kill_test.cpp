// SPDX-License-Identifier: Zlib
// The program killed with SIGKILL at random moments (a fixed seed) during start-up with a new
// 60-game database, an edit save, a favourite toggle, an import and a settings change. A
// child process runs the program's own code over a folder on disk and reports each change as
// it completes; after the kill the database passes its integrity check, every reported change
// is there, zelvik.cfg is whole and loads, and once the next start has run no temporary file
// is left. ZELVIK_KILL_ROUNDS sets the kills per operation (make soak runs 50).
#include <SDL3/SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "database/sqlite_api.h"
#include "database/sqlite_handles.h"
#include "frontend/app/frontend_app.h"
#include "library/atomic_write.h"
#include "support/fake_file_dialogs.h"
#include "support/fake_message_boxes.h"
#include "support/fake_text_editor.h"
#include "support/fake_trash.h"
#include "support/temp_folder.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

enum class Operation { startup, edit_save, favourite, import, settings };

constexpr int kGames = 60;
constexpr std::size_t kCoverBytes = 48 * 1024;

std::string rom_name(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "vp_%02d.bin", n);
    return name;
}

// The bytes of the n-th imported cover: a size that takes a while to write, and a text that
// tells the copies apart.
std::string cover_bytes(int n) {
    std::string bytes = "cover " + std::to_string(n) + "\n";
    bytes.resize(kCoverBytes, static_cast<char>('a' + n % 26));
    return bytes;
}

std::string edited_title(int n) {
    return "Edited " + std::to_string(n);
}
std::string settings_bios(int n) {
    return "kill-" + std::to_string(n) + ".bin";
}

// Sends "N\n" for the n-th completed change. write() on a pipe: nothing buffered in the
// process, so a line sent is a line the parent reads.
void report(int fd, int n) {
    const std::string line = std::to_string(n) + "\n";
    if (write(fd, line.data(), line.size()) < 0) _exit(3);
}

// The child: starts the program over `base` and repeats the operation until it is killed.
[[noreturn]] void run_child(const fs::path& base, Operation operation, int fd) {
    if (!SDL_Init(SDL_INIT_VIDEO)) _exit(2);
    SDL_Window* window = SDL_CreateWindow("Zelvik", 1200, 900, SDL_WINDOW_RESIZABLE);
    if (!window) _exit(2);
    auto app = std::make_unique<FrontendApp>(window);
    app->folders = ProgramFolders(base);
    auto dialogs = std::make_unique<FakeFileDialogs>();
    FakeFileDialogs& scripted = *dialogs;
    app->services.file_dialogs = std::move(dialogs);
    app->services.message_boxes = std::make_unique<FakeMessageBoxes>();
    app->services.trash = std::make_unique<FakeTrash>();
    app->services.text_editor = std::make_unique<FakeTextEditor>();
    std::FILE* quiet = std::freopen("/dev/null", "w", stdout);
    (void)quiet;

    if (!app->startup()) _exit(2);
    if (operation == Operation::startup) {
        report(fd, 1);
        _exit(0);
    }
    report(fd, 0);  // ready: the operations begin
    // Selects the game with that ROM in the view; the game it is.
    auto select = [&app](const std::string& name) -> GameEntry& {
        for (std::size_t i = 0; i < app->view.visible.size(); ++i) {
            if (app->library[app->view.visible[i]].rom_filename == name) {
                app->view.selected = static_cast<int>(i);
            }
        }
        GameEntry* game = app->view.selected_game();
        if (!game || game->rom_filename != name) _exit(5);
        return *game;
    };
    app->set_tab(operation == Operation::import ? kTabImportCenter : kTabLibrary);
    for (int n = 1;; ++n) {
        switch (operation) {
            case Operation::edit_save:
                select(rom_name(1));
                app->game_data_screen.begin_edit(*app);
                app->game_data_screen.edit_copy.title = edited_title(n);
                app->game_data_screen.save_edit(*app);
                if (app->game_data_screen.editing) _exit(4);
                break;
            case Operation::favourite: {
                if (n > kGames) pause();  // every game is a favourite now
                // The n-th game becomes a favourite (an earlier round may have marked it).
                GameEntry& game = select(rom_name(n));
                if (!game.favorite) app->toggle_favorite();
                if (!game.favorite) _exit(4);
                break;
            }
            case Operation::import: {
                // The picked file lies outside the program folder, as a user's would.
                const fs::path source = base.parent_path() / "incoming" / "box.png";
                if (!write_file_atomically(source, cover_bytes(n)).ok) _exit(4);
                scripted.open_answers.push_back(FakeFileDialogs::chosen(source));
                scripted.save_answers.push_back(
                    FakeFileDialogs::chosen(base / "BOXART" / "01_plastic_front.png"));
                select(rom_name(1));
                app->import_center_screen.import_row(*app, 3);  // the cover row
                if (app->status_text != "Import complete: 01_plastic_front.png") {
                    std::fprintf(stderr, "import: %s\n", app->status_text.c_str());
                    _exit(4);
                }
                break;
            }
            case Operation::settings:
                app->settings.bios_file = settings_bios(n);
                if (!save_settings(app->config_path, app->settings).ok) _exit(4);
                break;
            case Operation::startup:
                break;
        }
        report(fd, n);
    }
}

// One text value from the database, or "" when it cannot be read.
std::string query(const fs::path& database, const std::string& sql) {
    const SqliteApi api = load_sqlite();
    if (!api.ready) return {};
    const SqliteConnection connection(api, database);
    if (!connection.is_open()) return {};
    SqliteStatement statement(connection, sql.c_str());
    if (statement.step() != SQLITE_ROW) return {};
    return statement.column_text(0);
}

class KilledAtAnyMoment : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const char* rounds_text = std::getenv("ZELVIK_KILL_ROUNDS")) {
            rounds = std::max(1, std::atoi(rounds_text));
        }
        std::string gamelist;
        for (int n = 1; n <= kGames; ++n) {
            ASSERT_TRUE(test::write_file(base / "ROMS" / rom_name(n), std::string(2048, 'r')));
            gamelist += rom_name(n) + " Game " + std::to_string(n) + "\n";
        }
        ASSERT_TRUE(test::write_file(base / "GAMEDATA" / "Gamelist.txt", gamelist));
        ASSERT_TRUE(test::write_file(base / "BIOS" / "g7000.bin", std::string(1024, 'b')));
        fs::create_directories(folder / "incoming");
        Settings settings;
        settings.start_fullscreen = false;
        ASSERT_TRUE(save_settings((base / "zelvik.cfg").string(), settings).ok);
    }

    // Starts a child for `operation`, kills it after a random wait and returns the last change
    // it reported (-1: none, 0: started but nothing changed yet).
    int kill_during(Operation operation, int max_wait_ms) {
        int pipe_fds[2];
        if (pipe(pipe_fds) != 0) return -2;
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0) {
            close(pipe_fds[0]);
            run_child(base, operation, pipe_fds[1]);
        }
        close(pipe_fds[1]);
        std::string reported;
        if (operation != Operation::startup) {
            // The operations are timed from the end of the start-up.
            char c = 0;
            while (read(pipe_fds[0], &c, 1) == 1) {
                reported += c;
                if (c == '\n') break;
            }
        }
        const int wait_ms = std::uniform_int_distribution<int>(0, max_wait_ms)(random);
        std::this_thread::sleep_for(std::chrono::milliseconds(wait_ms));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        char buffer[4096];
        ssize_t got;
        while ((got = read(pipe_fds[0], buffer, sizeof buffer)) > 0) reported.append(buffer, got);
        close(pipe_fds[0]);
        if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
            ADD_FAILURE() << "the child failed with status " << WEXITSTATUS(status);
        }
        int last = -1;
        std::size_t at = 0;
        for (std::size_t end; (end = reported.find('\n', at)) != std::string::npos; at = end + 1) {
            last = std::stoi(reported.substr(at, end - at));
        }
        std::printf("kill %d: after %d ms, last change reported %d\n", static_cast<int>(operation),
                    wait_ms, last);
        return last;
    }

    // The next start, in a process of its own that ends normally.
    void next_start() {
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0) {
            std::FILE* quiet = std::freopen("/dev/null", "w", stdout);
            (void)quiet;
            if (!SDL_Init(SDL_INIT_VIDEO)) _exit(2);
            SDL_Window* window = SDL_CreateWindow("Zelvik", 1200, 900, 0);
            if (!window) _exit(2);
            auto app = std::make_unique<FrontendApp>(window);
            app->folders = ProgramFolders(base);
            _exit(app->startup() ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the next start failed";
    }

    // What must hold after every kill, before and after the next start.
    void expect_whole(const std::string& what) {
        SCOPED_TRACE(what);
        const fs::path database = base / "GAMEDATA" / "zelvik.db";
        if (fs::exists(database)) {
            EXPECT_EQ(query(database, "PRAGMA integrity_check;"), "ok");
        }
        const std::string config = test::read_file(base / "zelvik.cfg");
        const Settings loaded = load_settings((base / "zelvik.cfg").string());
        // Whole: exactly what a save of the loaded values writes.
        test::TempFolder scratch;
        ASSERT_TRUE(save_settings((scratch / "zelvik.cfg").string(), loaded).ok);
        EXPECT_EQ(config, test::read_file(scratch / "zelvik.cfg"));
        EXPECT_FALSE(loaded.start_fullscreen);
    }

    void expect_no_leftovers() {
        std::error_code error;
        for (auto it = fs::recursive_directory_iterator(base, error);
             !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            const std::string name = it->path().filename().string();
            EXPECT_FALSE(is_temporary_write_name(name)) << it->path();
            EXPECT_EQ(name.find("-journal"), std::string::npos) << it->path();
        }
    }

    // After a kill where `last` changes were reported: each of them is there (the one in
    // progress may or may not be).
    void expect_reported(Operation operation, int last) {
        const fs::path database = base / "GAMEDATA" / "zelvik.db";
        switch (operation) {
            case Operation::startup:
                if (last >= 1) {
                    EXPECT_EQ(query(database, "SELECT count(*) FROM games;"),
                              std::to_string(kGames));
                }
                break;
            case Operation::edit_save: {
                if (last < 1) break;
                const std::string title =
                    query(database, "SELECT user_title FROM games WHERE rom_filename='vp_01.bin';");
                EXPECT_TRUE(title == edited_title(last) || title == edited_title(last + 1))
                    << title << " after " << last;
                break;
            }
            case Operation::favourite:
                for (int n = 1; n <= std::min(last, kGames); ++n) {
                    EXPECT_EQ(query(database, "SELECT favorite FROM games WHERE rom_filename='" +
                                                  rom_name(n) + "';"),
                              "1")
                        << rom_name(n);
                }
                break;
            case Operation::import: {
                if (last < 1) break;
                const std::string cover = test::read_file(base / "BOXART" / "01_plastic_front.png");
                EXPECT_TRUE(cover == cover_bytes(last) || cover == cover_bytes(last + 1))
                    << cover.substr(0, 12) << " (" << cover.size() << " bytes) after " << last;
                break;
            }
            case Operation::settings: {
                if (last < 1) break;
                const std::string bios = load_settings((base / "zelvik.cfg").string()).bios_file;
                EXPECT_TRUE(bios == settings_bios(last) || bios == settings_bios(last + 1))
                    << bios << " after " << last;
                break;
            }
        }
    }

    // How long a start-up with a new database takes here, so that the kills spread over it.
    int startup_ms() {
        std::error_code error;
        fs::remove(base / "GAMEDATA" / "zelvik.db", error);
        std::fflush(stdout);
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) run_child(base, Operation::startup, open("/dev/null", O_WRONLY));
        waitpid(child, nullptr, 0);
        return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::steady_clock::now() - start)
                                    .count());
    }

    void run_rounds(Operation operation, int max_wait_ms) {
        if (operation == Operation::startup) max_wait_ms = startup_ms();
        for (int round = 0; round < rounds; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            // Each start-up meets a new database; the other operations a started library.
            if (operation == Operation::startup) {
                std::error_code error;
                fs::remove(base / "GAMEDATA" / "zelvik.db", error);
                fs::remove(base / "GAMEDATA" / "zelvik.db-journal", error);
            }
            const int last = kill_during(operation, max_wait_ms);
            expect_whole("after the kill");
            expect_reported(operation, last);
            next_start();
            expect_whole("after the next start");
            expect_reported(operation, last);
            expect_no_leftovers();
            if (HasFatalFailure()) return;
        }
    }

    test::TempFolder folder;
    fs::path base = folder / "program";
    int rounds = 2;
    std::mt19937 random{19};
};

TEST_F(KilledAtAnyMoment, DuringStartupWithANewDatabase) {
    run_rounds(Operation::startup, 400);
}
TEST_F(KilledAtAnyMoment, DuringAnEditSave) {
    run_rounds(Operation::edit_save, 150);
}
TEST_F(KilledAtAnyMoment, DuringAFavouriteToggle) {
    run_rounds(Operation::favourite, 150);
}
TEST_F(KilledAtAnyMoment, DuringAnImport) {
    run_rounds(Operation::import, 150);
}
TEST_F(KilledAtAnyMoment, DuringASettingsChange) {
    run_rounds(Operation::settings, 150);
}

}  // namespace
}  // namespace zelvik
