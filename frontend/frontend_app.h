// SPDX-License-Identifier: Zlib
// FrontendApp: the application object. It owns the settings, the library and all screen
// state for the whole run, starts up in a fixed order and runs the polling event loop.
// Handlers change state and set `redraw`; a frame is drawn only when `redraw` is set.
#pragma once

#include <SDL3/SDL.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "database/game_database.h"
#include "database/project_pages.h"
#include "frontend/controller_ports.h"
#include "frontend/settings.h"
#include "frontend/tab.h"
#include "library/game_entry.h"

namespace zelvik {

class FrontendApp {
public:
    explicit FrontendApp(SDL_Window* window);
    // Takes the controller ports back from the game run's event poll.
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

    void set_tab(Tab tab);
    void activate();
    void start_selected_game();
    void set_fullscreen(bool on);
    // The string that text editing works on, chosen by `edit_field`; null for none.
    std::string* current_edit_text();
    void render_frame();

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

private:
    // The base folder as a path; the current directory when the text is empty.
    std::filesystem::path base_path() const;
    // Startup steps 6 to 15: ROM scan, media, metadata files, database, project pages and
    // catalogue texts, each with its log lines (library_startup.cpp).
    void load_game_library(const std::filesystem::path& base);
};

}  // namespace zelvik
