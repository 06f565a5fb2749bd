// SPDX-License-Identifier: Zlib
// FrontendApp: the application object. It owns the window's renderer, the settings, the
// library with its view, the database, the platform services, the screens and the active tab
// for the whole run, starts up in a fixed order and runs the polling event loop. Each event
// goes to the active screen first (frontend/screens/screen.h); what the screen leaves, the app
// handles itself: the tab bar, going back, the game list. The one exception is the open game
// data editor, which keeps the keyboard and typed text on every tab until it is closed. Handlers
// change state and set `redraw`; a frame is drawn only when `redraw` is set.
#pragma once

#include <SDL3/SDL.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/sdl/sdl_handles.h"
#include "database/game_database.h"
#include "frontend/app/collection_view.h"
#include "frontend/app/settings.h"
#include "frontend/play/controller_ports.h"
#include "frontend/play/play_session.h"
#include "frontend/screens/game_data_screen.h"
#include "frontend/screens/game_list.h"
#include "frontend/screens/import_center_screen.h"
#include "frontend/screens/library_screen.h"
#include "frontend/screens/manual_screen.h"
#include "frontend/screens/project_page_screen.h"
#include "frontend/screens/screenshot_screen.h"
#include "frontend/screens/settings_screen.h"
#include "frontend/ui/screen_frame.h"
#include "frontend/ui/screen_layout.h"
#include "frontend/ui/tab.h"
#include "frontend/ui/text_renderer.h"
#include "library/catalogue.h"
#include "library/game_entry.h"
#include "library/program_folders.h"
#include "media/import_operations.h"
#include "platform/platform_services.h"

namespace zelvik {

// The executable's folder as SDL_GetBasePath gives it; the current directory when SDL cannot
// tell. The program's folders are under it.
std::filesystem::path program_base_folder();

class FrontendApp {
  public:
    explicit FrontendApp(SDL_Window* window);
    // Takes the controller ports back from the game run's event poll and gives the game run
    // its default keys again.
    ~FrontendApp();
    FrontendApp(const FrontendApp&) = delete;
    FrontendApp& operator=(const FrontendApp&) = delete;

    // The ordered start; false only when the window has no renderer.
    bool startup();
    // The library alone, as startup builds it (settings, scan, media, metadata, database,
    // catalogue), without a window: for zelvik --list.
    void load_library_only();
    // Releases the pictures, the fonts, the console's texture and then the renderer.
    void shutdown();

    // Polls and dispatches events until `running` is false; sleeps 16 ms per pass.
    void run_event_loop();
    // One pass of the loop without the sleep: drains the queue, draws when asked to.
    void run_loop_pass();
    // Hands one event to its handler; false when it was SDL_EVENT_QUIT.
    bool dispatch_event(const SDL_Event& event);

    // Input: each handler gives the event to the active screen first, then does what the
    // screen left (see Screen). Each sets `redraw` when something changed.
    void handle_key_down(const SDL_KeyboardEvent& key);
    void handle_text_input(const SDL_TextInputEvent& text);
    void handle_mouse_button_down(const SDL_MouseButtonEvent& button);
    void handle_mouse_wheel(const SDL_MouseWheelEvent& wheel);
    void handle_gamepad_axis(const SDL_GamepadAxisEvent& axis);
    void handle_gamepad_button_down(const SDL_GamepadButtonEvent& button);

    // Drops: SDL_EVENT_DROP_BEGIN, _FILE and _COMPLETE. The files of one drop are collected
    // and, once it is complete, imported one after the other (import_dropped_files).
    void handle_drop(const SDL_DropEvent& drop, SDL_EventType type);
    // Each collected file through the Import Center's operations: a ROM into ROMS/ under its
    // own name, a 1,024-byte image as BIOS or cartridge as the user answers, a picture as the
    // selected game's cover, a manual as its manual; any other file gets "Zelvik cannot use
    // this file: NAME". The status line collects the messages; the library is rescanned once
    // when anything was copied.
    void import_dropped_files();
    // True when the file was copied.
    bool import_dropped_file(const std::filesystem::path& path);

    // Draws the whole frame for the window's current size and presents it.
    void render_frame();
    // render_frame without the present, so a test can read the picture back.
    void draw_frame();

    // ---- What the screens share ----

    // The screen of a tab (About and Credits share one); the Library's for other values.
    Screen& screen_for(int tab);
    Screen& active_screen() { return screen_for(active_tab); }
    // Switches the tab (the Import Center lists the whole catalogue) and logs it.
    void set_tab(Tab tab);
    void next_tab();
    void previous_tab();
    // Escape / gamepad B: back to the Library tab, or end the program when already there.
    void go_back();
    // The active screen's Enter / gamepad A action.
    void activate();
    // The game list's selection by one (wrapping); nothing (no redraw) for an empty view.
    void move_selection(int delta);
    // The view steps by +1 / -1 and the frame is redrawn.
    void cycle_view(int step);
    // Favourite of the selected game on, or off (Library and Game Data tabs only): stored
    // first, then changed in the library and the view rebuilt; a failed store changes nothing.
    void toggle_favorite();
    // Plays the selected game after the BIOS check, lending the renderer to the game run, with
    // the game's gamepad button map.
    void start_selected_game();
    // Hands the key bindings of `settings` to the controller ports and the game run.
    void apply_key_bindings();
    // The stored gamepad button map of a game; all zero without one or without a database.
    GamepadButtonMap gamepad_button_map(const std::string& rom_filename) const;
    // What the play session needs for a game, from the app: its folders, database, text, page
    // source, key bindings and the game's button map as the pause menu shows it.
    PlaySessionContext play_context(const std::string& rom_filename, const std::string& title,
                                    const std::filesystem::path& manual_path);
    // Plays `rom_path` under `context` with the BIOS at `bios_path`, the key bindings of the
    // settings and the game's gamepad button map (when `context` has the database) in force,
    // however the game was started; true when the game ran.
    bool play_game(const std::string& rom_path, const std::string& bios_path,
                   PlaySessionContext context);
    void set_fullscreen(bool on);
    // The long-text editor window of `services` (blocking); false when cancelled or missing.
    bool edit_text_modal(const char* title, std::string& text);
    // After an import or delete for one game: its media found again, every screen's picture
    // of it forgotten, the view rebuilt.
    void refresh_game_media(GameEntry& game);
    // Scans ROMS/ and the media folders again, as at startup and with the same log lines: new
    // games appear, removed ones go, the database keeps its rows, and the selection stays on
    // the same game where it is still listed.
    void rescan_library();
    // The dialogs, questions and trash of `services` for the import operations.
    ImportServices import_services();
    // Games of the whole library that have a ROM file (the footer's counter).
    int game_count() const;
    // The footer's text for the active tab and view, written into `footer`.
    void footer_text(std::string& footer) const;

    // Plays one game: (ROM path, region mode, BIOS path, scanlines) -> true when the game ran
    // and the player left it, false when it could not start. The default runs it with
    // `play_session`.
    using GameRunner = std::function<bool(const std::string& rom_path, Region region_mode,
                                          const std::string& bios_path, bool scanlines)>;

    // ---- Owned for the whole run ----

    // The program's folders under the executable's folder (SDL_GetBasePath, else the current
    // directory). Set by the constructor; a test may point them elsewhere before startup.
    ProgramFolders folders;
    SDL_Window* window = nullptr;
    // Created at startup; the game run borrows it and leaves it alive, so every picture the
    // screens keep survives a game.
    RendererPtr renderer;
    std::string config_path;
    Settings settings;
    std::vector<GameEntry> library;
    // The cartridge catalogue: the built-in one with GAMEDATA/*.dat over it, read at each scan.
    Catalogue catalogue;
    CollectionView view;
    GameDatabase database;
    // The names of the BIOS files installed in the BIOS folder.
    std::vector<std::string> installed_bios;
    // The last import or delete result, shown by the Import Center.
    std::string status_text;
    int active_tab = kTabLibrary;
    bool running = true;
    bool redraw = true;
    // Set once the loop has presented its first frame (and logged it).
    bool first_frame_shown = false;
    TextRenderer text;
    // Desktop services: the text editor window, the PDF first pages, dialogs, message boxes
    // and the trash (the Linux ones by default; a test puts fakes in).
    PlatformServices services;
    // Opens a file:// URI with the desktop's program for it; false when the desktop has no
    // program for it or could not start one.
    std::function<bool(const std::string& uri)> open_url;
    GameRunner game_runner;
    // The default game runner: reads the cartridge (a zip archive's image too), gives AUTO the
    // cartridge's region from the catalogue and plays it with `play_session`.
    bool run_cartridge(const std::string& rom_path, Region region_mode,
                       const std::string& bios_path, bool scanlines);
    // The console joysticks from keys and gamepads; sees every event before its handler, in
    // this loop and in the game run's event poll.
    ControllerPorts controller_ports;
    // The front-end's part of every game run: the pause menu, states, pictures, the time
    // played, the manual reader, the on-screen keyboard and the Back button.
    PlaySession play_session;

    // The window frame and the screens.
    HeaderImage header_image;
    GameList game_list;
    LibraryScreen library_screen;
    GameDataScreen game_data_screen;
    ImportCenterScreen import_center_screen;
    ScreenshotScreen screenshot_screen;
    ManualScreen manual_screen;
    SettingsScreen settings_screen;
    ProjectPageScreen project_page_screen;

    // The window's place and size before fullscreen, restored when it ends.
    struct WindowGeometry {
        bool valid = false;
        int x = 0, y = 0, w = 1280, h = 800;
    };
    WindowGeometry saved_geometry;
    // Which way the left stick is held, so that holding it steps once.
    struct StickHold {
        bool up = false, down = false, left = false, right = false;
    };
    StickHold stick;
    // The files of the drop in progress, and whether SDL has announced more to come.
    std::vector<std::filesystem::path> dropped_files;
    bool drop_open = false;
    // Which dropped file is being added (count 0: none), for the banner.
    struct DropProgress {
        std::size_t index = 0;
        std::size_t count = 0;
        std::string name;
    };
    DropProgress drop_progress;
    // The footer shows `status_text` in place of the keys: set after a drop, cleared by the
    // next key press or click.
    bool footer_shows_status = false;

  private:
    // Startup steps 6 to 15: ROM scan, media, metadata files, database, project pages and
    // catalogue texts, each with its log lines (library_startup.cpp).
    void load_game_library();
    // The same without the project pages: what a rescan does again.
    void scan_game_library();
    // ROMS/gamelist.xml of another front-end: fills what nothing else filled and takes its
    // favourites and play counts over once per game.
    void take_over_es_gamelist();
    // A gamepad button, from the pad or from the left stick.
    void press_pad_button(SDL_GamepadButton button);

    // The banner over the content panel while dropped files are imported.
    void draw_drop_banner(const SDL_FRect& content_inner);

    std::string footer;  // the footer's text, kept between frames
};

// The banner of a drop in progress, inside the content panel.
SDL_FRect drop_banner_rect(const SDL_FRect& content_inner);

}  // namespace zelvik
