// SPDX-License-Identifier: Zlib
// Playing the cartridge named on the command line: everything that can be wrong
// with the ROM or the BIOS is found before a window opens and said in one line
// on stderr; then the same game run as a start from the library, in a window of
// its own, and the play and the time played counted in the database only when the
// library lists the cartridge.
#include <SDL3/SDL.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "core/cartridge.h"
#include "core/sdl/game_run.h"
#include "core/sdl/video_output.h"
#include "core/sdl/window_renderer.h"
#include "database/game_database.h"
#include "frontend/app/command_line.h"
#include "frontend/app/frontend_app.h"
#include "frontend/app/main_window.h"
#include "frontend/app/program.h"
#include "frontend/play/play_session.h"
#include "library/ascii_text.h"
#include "library/catalogue.h"
#include "library/game_entry.h"
#include "library/program_folders.h"
#include "library/rom_archive.h"
#include "library/rom_scan.h"
#include "library/utf8_path.h"
#include "platform/base/program_io.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

void say_error(const std::string& text) {
    std::fprintf(stderr, "Zelvik: %s\n", text.c_str());
}

// The game run's errors as lines on stderr instead of message boxes: a
// front-end that starts Zelvik shows its own screen and no one may be there to
// close a box.
class StderrShell : public GameRunShell {
  public:
    void show_error(const char*, const char* text) override {
        std::string line(text);
        for (char& c : line) {
            if (c == '\n') c = ' ';
        }
        say_error(line);
    }
};

std::string quoted(const fs::path& path) {
    return quoted_for_message(path_to_utf8(path));
}

// Empty when `path` names a regular file that can be opened for reading; else
// what is wrong.
std::string unreadable_file(const fs::path& path, const char* what) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status)) return std::string(what) + " not found: " + quoted(path);
    if (!fs::is_regular_file(status)) return std::string(what) + " is not a file: " + quoted(path);
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::string("cannot read the ") + what + " " + quoted(path);
    return std::string();
}

// The ROM and the BIOS as the game run will read them; empty when both are
// fine.
std::string check_files(const fs::path& rom, const fs::path& bios) {
    if (std::string problem = unreadable_file(rom, "ROM"); !problem.empty()) return problem;
    if (std::string problem = unreadable_file(bios, "BIOS"); !problem.empty()) return problem;
    uint8_t image[kBiosSize];
    if (!read_bios(path_to_utf8(bios).c_str(), image)) {
        return "the BIOS file is shorter than " + std::to_string(kBiosSize) +
               " bytes: " + quoted(bios);
    }
    // A plain image or the image of a zip archive, as the game run reads it.
    CartridgeBytes read;
    CartridgeImage cartridge;
    if (read_cartridge_bytes(rom, read)) {
        cartridge.name = path_to_utf8(rom);
        cartridge.bytes = std::move(read.bytes);
    }
    if (!load_cartridge_image(cartridge))
        return "not a cartridge image Zelvik can play: " + quoted(rom);
    return std::string();
}

// The library's entry for `rom` when the library lists it (a cartridge file in ROMS/ or
// one folder down), after the database step of a library start; null otherwise.
const GameEntry* library_entry(std::vector<GameEntry>& library, const Catalogue& catalogue,
                               const GameDatabase& database, const fs::path& rom) {
    build_library(library, scan_rom_folder(database.folders.roms), &catalogue);
    const GameEntry* found = nullptr;
    for (const GameEntry& game : library) {
        std::error_code error;
        if (has_rom(game) && fs::equivalent(game.rom_file.path, rom, error)) found = &game;
    }
    if (!found) return nullptr;
    database.sync_library(library);
    return found;
}

// The game in the app's window, then the play counted. False when the game
// could not run.
bool play_in_window(FrontendApp& app, const fs::path& rom, const fs::path& bios) {
    app.renderer = create_window_renderer(app.window);
    if (!app.renderer) {
        say_error(std::string("the window has no renderer: ") + SDL_GetError());
        return false;
    }
    attach_window(app.window, app.renderer.get());
    core_video().picture = app.settings.picture;
    // The pause menu, states, pictures and the time played, as in a game started from the
    // library; a cartridge the library lists brings its title and manual. Any other cartridge
    // writes nothing into the database, and its states go where no other cartridge's go, even
    // when its file name is a library game's.
    const GameEntry* game = library_entry(app.library, app.catalogue, app.database, rom);
    PlaySessionContext context;
    context.base = app.folders.base;
    context.rom_filename = game ? game->rom_filename : rom.filename().string();
    context.title = game ? game->title : rom.stem().string();
    if (game) {
        context.manual_path = game->manual_path;
        context.database = &app.database;
    } else {
        context.states = outside_library_state_place(app.folders.base,
                                                     cartridge_file_crc(path_to_utf8(rom).c_str()));
    }
    context.text = &app.text;
    context.pdf_pages = app.services.pdf_pages.get();
    context.open_url = app.open_url;
    context.keys = app.settings.keys;
    app.play_session.prepare(std::move(context));
    if (!app.game_runner(path_to_utf8(rom), app.settings.region_mode, bios.string(),
                         app.settings.scanlines)) {
        return false;
    }
    if (game) {
        const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
        if (!app.database.record_play(game->rom_filename, now)) {
            std::printf("Zelvik: could not count the play of %s.\n", game->rom_filename.c_str());
        }
    }
    return true;
}

}  // namespace

int play_from_command_line(const CommandLine& line) {
    const ProgramFolders folders(program_base_folder());
    const Settings settings =
        settings_for_run(load_settings((folders.base / "zelvik.cfg").string()), line);
    const fs::path bios =
        line.bios.empty() ? folders.bios / path_from_utf8(settings.bios_file) : line.bios;

    if (const std::string problem = check_files(line.rom, bios); !problem.empty()) {
        say_error(problem);
        return 1;
    }

    if (!SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_GAMEPAD)) {
        say_error(std::string("SDL could not start: ") + SDL_GetError());
        return 1;
    }
    SDL_Window* window = create_main_window(settings.start_fullscreen ? SDL_WINDOW_FULLSCREEN : 0);
    if (!window) {
        say_error(std::string("the window could not open: ") + SDL_GetError());
        SDL_Quit();
        return 1;
    }

    int result = 1;
    {
        StderrShell shell;
        set_game_run_shell(&shell);
        // The controller ports and the game runner of a library start.
        FrontendApp app(window);
        app.folders = folders;
        app.database.folders = folders;
        app.settings = settings;
        app.catalogue = built_in_catalogue();
        add_catalogue_files(app.catalogue, folders.gamedata);
        if (play_in_window(app, line.rom, bios)) result = 0;
        set_game_run_shell(nullptr);
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return result;
}

int run_from_command_line(int argc, const char* const* argv) {
    CommandLine line;
    std::string problem;
    if (!parse_command_line(argc, argv, line, problem)) {
        say_error(problem);
        return 1;
    }
    switch (line.action) {
        case CommandAction::kHelp:
            std::fputs(usage_text().c_str(), stdout);
            return 0;
        case CommandAction::kVersion:
            std::printf("%s\n", version_text().c_str());
            return 0;
        case CommandAction::kList:
            return list_library();
        case CommandAction::kPlay:
            start_log_file(program_base_folder());
            return play_from_command_line(line);
        case CommandAction::kLibrary:
            break;
    }
    start_log_file(program_base_folder());
    return run_program();
}

}  // namespace zelvik
