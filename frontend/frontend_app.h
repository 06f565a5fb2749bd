// SPDX-License-Identifier: Zlib
// FrontendApp: the application object. It owns the settings, the library and all screen
// state for the whole run, starts up in a fixed order and runs the polling event loop.
// Handlers change state and set `redraw`; a frame is drawn only when `redraw` is set.
#pragma once

#include <SDL3/SDL.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "database/game_database.h"
#include "database/project_pages.h"
#include "frontend/collection_view.h"
#include "frontend/controller_ports.h"
#include "frontend/library_screen.h"
#include "frontend/play_controls.h"
#include "frontend/screen_frame.h"
#include "frontend/screen_layout.h"
#include "frontend/screens/controls_page.h"
#include "frontend/screenshot_screen.h"
#include "frontend/settings.h"
#include "frontend/tab.h"
#include "frontend/text_renderer.h"
#include "library/game_entry.h"
#include "media/import_operations.h"
#include "media/screens/manual_preview.h"
#include "platform/platform_services.h"

namespace zelvik {

class FrontendApp {
  public:
    explicit FrontendApp(SDL_Window* window);
    // Takes the controller ports, the on-screen keyboard and its drawing back from the game
    // run and gives the game run its default keys again.
    ~FrontendApp();
    FrontendApp(const FrontendApp&) = delete;
    FrontendApp& operator=(const FrontendApp&) = delete;

    // The ordered start; false only when the window has no renderer.
    bool startup();
    // Releases the drawing caches and fonts. The renderer goes with the window.
    void shutdown();

    // Polls and dispatches events until `running` is false; sleeps 16 ms per pass.
    void run_event_loop();
    // One pass of the loop without the sleep: drains the queue, draws when asked to.
    void run_loop_pass();
    // Hands one event to its handler; false when it was SDL_EVENT_QUIT.
    bool dispatch_event(const SDL_Event& event);
    // One event of a running game's vertical-blank poll, after the core took its own keys:
    // the controller ports see it.
    void game_event(const SDL_Event& event);

    void set_tab(Tab tab);
    void activate();
    void start_selected_game();
    void set_fullscreen(bool on);
    // Hands the key bindings of `settings` to the controller ports and the game run.
    void apply_key_bindings();
    // The stored gamepad button map of a game; all zero without one or without a database.
    GamepadButtonMap gamepad_button_map(const std::string& rom_filename) const;
    // The string that text editing works on, chosen by `edit_field`; null for none.
    std::string* current_edit_text();
    // Draws the whole frame for the window's current size and presents it.
    void render_frame();
    // render_frame without the present, so a test can read the picture back.
    void draw_frame();

    // Front-end input handlers. Each may change state and sets `redraw` when it does.
    void handle_key_down(const SDL_KeyboardEvent& key);
    void handle_text_input(const SDL_TextInputEvent& text);
    void handle_mouse_button_down(const SDL_MouseButtonEvent& button);
    void handle_mouse_wheel(const SDL_MouseWheelEvent& wheel);
    void handle_gamepad_axis(const SDL_GamepadAxisEvent& axis);
    void handle_gamepad_button_down(const SDL_GamepadButtonEvent& button);

    // The executable's folder with a trailing separator, as SDL_GetBasePath gives it; empty
    // when SDL cannot tell. Set by the constructor; a test may point it elsewhere.
    std::string base_folder;

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string config_path;
    Settings settings;
    std::vector<GameEntry> library;
    GameDatabase database;
    std::filesystem::path media_root;
    std::filesystem::path import_root;
    std::string status_text;
    std::vector<std::string> installed_bios;
    std::filesystem::path metadata_root;
    int settings_row = 0;
    int active_tab = TAB_LIBRARY;
    bool running = true;
    bool redraw = true;
    bool stick_up_held = false;
    bool stick_down_held = false;
    bool stick_left_held = false;
    bool stick_right_held = false;
    bool editing = false;
    bool text_input_active = false;
    int edit_field = 0;
    std::size_t text_cursor = 0;
    GameEntry edit_copy;
    std::string edit_manual_path;
    int details_scroll = 0;
    std::vector<ProjectPage> project_pages;
    int page_index = 0;
    int page_scroll = 0;
    bool saved_geometry_valid = false;
    int saved_x = 0;
    int saved_y = 0;
    int saved_w = 1280;
    int saved_h = 800;
    // The console joysticks from keys and gamepads; sees every event before its handler, in
    // this loop and in the game run's event poll.
    ControllerPorts controller_ports;
    // The on-screen console keyboard and the Back button during a game; they see the game's
    // events before the core and the controller ports.
    PlayControls play_controls;

    // ---- Library screen and collection views ----

    // The game list of the view into the list panel (every tab).
    void draw_game_list(const SDL_FRect& list_inner);
    // The five boxes of the Library tab into the content panel.
    void draw_library_details(const SDL_FRect& content_inner);
    // Favourite of the selected game on, or off (Library and Game Data tabs only): stored
    // first, then changed in the library and the view rebuilt; a failed store changes nothing.
    void toggle_favorite();
    // The view steps by +1 / -1 and the frame is redrawn.
    void cycle_view(int step);
    // Games of the whole library that have a ROM file (the footer's counter).
    int game_count() const;
    // The footer's text for the active tab and view, written into `footer`.
    void footer_text(std::string& footer) const;
    // Releases the header and cover images and the text textures of the current renderer.
    void drop_header_cache();
    void drop_cover_cache();

    // ---- Input helpers shared by keys, gamepad and wheel ----

    void next_tab();
    void previous_tab();
    // Escape / gamepad B: back to the Library tab, or end the program when already there.
    void go_back();
    // Selection moves of the game list; nothing (no redraw) for an empty view.
    void move_down();
    void move_up();
    // The Settings screen's row, wrapping 0..3.
    void row_down();
    void row_up();
    // Up (-1) or down (+1) in what the tab lists: the Settings rows or the game list.
    void step_rows(int delta);
    // PageUp / PageDown: the screenshot, the project page or the Library view, by tab.
    void step_page(int delta);
    // PageUp / PageDown on About and Credits: the previous / next project page, wrapping.
    void step_project_page(int delta);
    // The Library tab's clicks on its boxes (favourites, quick settings, description); true
    // when one of them took the click.
    bool library_click(float x, float y, const SDL_FRect& content_inner, bool double_clicked);
    // The game-list row under a click; -1 when the click is on no listed game.
    long long list_position_at(float x, float y, int window_w, int window_h) const;

    // ---- Screens of the other tabs (each lives in its own file) ----

    // Game Data (game data editor).
    void draw_game_data(const SDL_FRect& content_inner);
    bool game_data_click(float x, float y);
    // Starts editing a copy of the selected game; nothing without one or while editing.
    void begin_edit();
    // Moves `edit_field` by delta, wrapping between 0 and 13.
    void select_edit_field(int delta);
    // Starts or stops typing in the current field; the long texts open the editor window.
    void edit_selected_field();
    // Stores the copy and puts it into the game it was made from; a failed store keeps the
    // editor open with the copy as it is.
    void save_edit();
    void cancel_edit();
    // The Library tab's "e": the selected game's description in the editor window, stored.
    void edit_game_description();
    // The long-text editor window of `services` (blocking); false when cancelled or missing.
    bool edit_text_modal(const char* title, std::string& text);
    // The library game the edit copy was made from; null when it is no longer there.
    GameEntry* edited_game();
    // Import Center.
    void draw_import_center(const SDL_FRect& content_inner);
    bool import_center_click(float x, float y);
    // IMPORT/ADD and DELETE of a row (0 ROM .. 4 screenshot): status line, game, BIOS list
    // and settings follow the result; `redraw` is set.
    void import_row(int row);
    void delete_row(int row);
    // After an import or delete for one game: its media found again, the cached cover,
    // manual preview and screenshot dropped, the view rebuilt.
    void refresh_game_media(GameEntry& game);
    // The dialogs, questions and trash of `services` for the import operations.
    ImportServices import_services();
    // Screenshot.
    void draw_screenshot_screen(const SDL_FRect& content_inner);
    bool screenshot_click(float x, float y);
    void step_screenshot(int delta);
    void drop_screenshot_image();
    void release_screenshot_viewer();
    // Manual.
    void draw_manual_screen(const SDL_FRect& content_inner);
    bool manual_click(float x, float y);
    void open_manual();
    void reset_manual_preview();
    // Settings.
    void draw_settings(const SDL_FRect& content_inner);
    void apply_settings_row();
    // Writes the settings file; logs "Zelvik: Settings saved." or puts the failure into the
    // status line.
    void save_settings_now();
    // Acts on what an input did to the Controls page: new keys are handed on and saved; true
    // when the page took the input (then it is redrawn).
    bool controls_page_outcome(ControlsPage::Outcome outcome);
    // The Controls page of the Settings tab (key bindings), shown instead of the rows.
    ControlsPage controls_page;
    // About and Credits.
    void draw_project_page(const SDL_FRect& content_inner);
    bool project_page_click(float x, float y);
    void edit_project_page();
    // `page_index` = index, `page_scroll` = 0, redraw.
    void select_project_page(int index);

    // ---- Members of the front-end's own drawing and play ----

    // Plays one game: (ROM path, region mode, BIOS file, scanlines) -> true when the game ran
    // and the player left it, false when it could not start.
    using GameRunner = std::function<bool(const std::string& rom_path, int region_mode,
                                          const std::string& bios_file, bool scanlines)>;
    GameRunner game_runner;

    CollectionView view;
    TextRenderer text;
    // Desktop services: the text editor window, the PDF first pages, dialogs, message boxes
    // and the trash (the Linux ones by default; a test puts fakes in).
    PlatformServices services;
    // Library index of the game the edit copy was made from (meaningful while `editing`).
    std::size_t edit_game_index = 0;
    // The Manual tab's first-page texture.
    ManualPreviewCache manual_preview;
    // Opens a file:// URI with the desktop's program for it (SDL_OpenURL).
    std::function<void(const std::string& uri)> open_url;
    HeaderImage header_image;
    CoverCache cover_cache;
    LibraryTexts library_texts;
    ScreenshotViewer screenshot_viewer;

  private:
    // The base folder as a path; the current directory when the text is empty.
    std::filesystem::path base_path() const;
    // Startup steps 6 to 15: ROM scan, media, metadata files, database, project pages and
    // catalogue texts, each with its log lines (library_startup.cpp).
    void load_game_library(const std::filesystem::path& base);
};

}  // namespace zelvik
