// SPDX-License-Identifier: Zlib
#include "frontend/frontend_app.h"

#include <cstdio>

#include "core/sdl/game_run.h"
#include "core/sdl/sdl_host.h"
#include "core/sdl/video_output.h"
#include "library/atomic_write.h"
#include "media/screens/edit_fields.h"

namespace zelvik {
namespace {

std::string sdl_base_folder() {
    const char* base = SDL_GetBasePath();
    return base ? std::string(base) : std::string();
}

// Temporary files of writes that a crash cut short (the files they were to replace stand).
void remove_interrupted_writes(const std::filesystem::path& base) {
    // The folders the program writes files into: the settings beside the executable and
    // every imported kind of file.
    static constexpr const char* kWrittenFolders[] = {"",       "ROMS",        "BIOS",
                                                      "BOXART", "SCREENSHOTS", "MANUALS"};
    std::size_t removed = 0;
    for (const char* folder : kWrittenFolders) {
        removed += remove_stale_temporary_files(base / folder);
    }
    if (removed > 0) {
        std::printf("Zelvik: removed %zu temporary file(s) left by an interrupted write.\n",
                    removed);
    }
}

}  // namespace

FrontendApp::FrontendApp(SDL_Window* window) : base_folder(sdl_base_folder()), window(window) {
    game_runner = run_game;
    services = make_linux_services(window);
    open_url = [](const std::string& uri) { SDL_OpenURL(uri.c_str()); };
    set_controller_handler([this](const SDL_Event& event) { game_event(event); });
    set_game_event_filter(
        [this](const SDL_Event& event) { return play_controls.take_event(event); });
    set_picture_overlay([this](SDL_Renderer* r, const SDL_FRect& picture) {
        play_controls.keyboard.draw(r, picture);
    });
}

FrontendApp::~FrontendApp() {
    set_controller_handler(nullptr);
    set_game_event_filter(nullptr);
    set_picture_overlay(nullptr);
    set_game_run_keys(GameRunKeys{});
}

std::filesystem::path FrontendApp::base_path() const {
    if (base_folder.empty()) {
        std::error_code error;
        return std::filesystem::current_path(error);
    }
    return std::filesystem::path(base_folder);
}

bool FrontendApp::startup() {
    if (!window) return false;

    attach_window(window);
    renderer = SDL_GetRenderer(window);
    if (!renderer) return false;

    remove_interrupted_writes(base_path());
    config_path = base_folder + "zelvik.cfg";
    settings = load_settings(config_path);
    apply_key_bindings();

    SDL_GetWindowPosition(window, &saved_x, &saved_y);
    SDL_GetWindowSize(window, &saved_w, &saved_h);
    saved_geometry_valid = true;

    if (settings.start_fullscreen) {
        set_fullscreen(true);
    } else {
        std::printf("Zelvik: windowed startup enabled from settings.\n");
    }

    const std::filesystem::path base = base_path();
    media_root = base;
    import_root = base;
    metadata_root = base;
    load_game_library(base);

    // The view shows the library from here on, first game selected.
    view.library = &library;
    view.rebuild();

    settings_row = 0;
    active_tab = TAB_LIBRARY;
    running = true;
    redraw = true;
    return true;
}

void FrontendApp::shutdown() {
    drop_cover_cache();
    release_screenshot_viewer();
    reset_manual_preview();
    drop_header_cache();
    text.shutdown();
}

void FrontendApp::run_event_loop() {
    while (running) {
        run_loop_pass();
        SDL_Delay(16);
    }
}

void FrontendApp::run_loop_pass() {
    SDL_Event event;
    while (running && SDL_PollEvent(&event)) {
        controller_ports.controller_event(event);
        if (!dispatch_event(event)) break;
    }
    if (redraw && renderer) {
        render_frame();
        redraw = false;
    }
}

bool FrontendApp::dispatch_event(const SDL_Event& event) {
    switch (event.type) {
        case SDL_EVENT_QUIT:
            running = false;
            return false;
        case SDL_EVENT_WINDOW_RESIZED:
            redraw = true;
            break;
        case SDL_EVENT_KEY_DOWN:
            handle_key_down(event.key);
            break;
        case SDL_EVENT_TEXT_INPUT:
            handle_text_input(event.text);
            break;
        case SDL_EVENT_MOUSE_BUTTON_DOWN:
            handle_mouse_button_down(event.button);
            break;
        case SDL_EVENT_MOUSE_WHEEL:
            handle_mouse_wheel(event.wheel);
            break;
        case SDL_EVENT_GAMEPAD_AXIS_MOTION:
            handle_gamepad_axis(event.gaxis);
            break;
        case SDL_EVENT_GAMEPAD_BUTTON_DOWN:
            handle_gamepad_button_down(event.gbutton);
            break;
        default:
            break;
    }
    return true;
}

void FrontendApp::handle_text_input(const SDL_TextInputEvent& text) {
    if (!editing || !text_input_active || !text.text) return;
    std::string* target = current_edit_text();
    if (!target) return;
    const std::string inserted(text.text);
    if (text_cursor > target->size()) text_cursor = target->size();
    target->insert(text_cursor, inserted);
    text_cursor += inserted.size();
    redraw = true;
}

std::string* FrontendApp::current_edit_text() {
    if (edit_field < 0 || edit_field >= kEditFieldCount) return nullptr;
    const EditField& field = kEditFields[edit_field];
    return field.member ? &(edit_copy.*field.member) : &edit_manual_path;
}

void FrontendApp::set_tab(Tab tab) {
    active_tab = tab;
    const bool import_center = tab == TAB_IMPORT_CENTER;
    if (view.include_all != import_center) {
        view.include_all = import_center;
        view.rebuild();
    }
    if (tab == TAB_ABOUT && !project_pages.empty()) {
        page_index = 0;
        page_scroll = 0;
    }
    if (tab == TAB_CREDITS && !project_pages.empty()) {
        page_index = static_cast<int>(1 % project_pages.size());
        page_scroll = 0;
    }
    redraw = true;
    std::printf("Zelvik: active tab changed to %s.\n", tab_name(tab));
}

void FrontendApp::activate() {
    switch (active_tab) {
        case TAB_LIBRARY:
            start_selected_game();
            break;
        case TAB_GAME_DATA:
            if (!editing) {
                begin_edit();
                break;
            }
            text_input_active = !text_input_active;
            if (text_input_active) {
                if (const std::string* edited = current_edit_text()) text_cursor = edited->size();
                SDL_StartTextInput(window);
            } else {
                SDL_StopTextInput(window);
            }
            redraw = true;
            break;
        case TAB_MANUAL:
            open_manual();
            break;
        case TAB_SETTINGS:
            apply_settings_row();
            break;
        case TAB_ABOUT:
        case TAB_CREDITS:
            edit_project_page();
            break;
        default:
            break;  // Import Center and Screenshot have no Enter action
    }
}

void FrontendApp::set_fullscreen(bool on) {
    if (!window) return;
    const bool is_fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (on == is_fullscreen) {
        redraw = true;
        return;
    }
    if (on) {
        SDL_GetWindowPosition(window, &saved_x, &saved_y);
        SDL_GetWindowSize(window, &saved_w, &saved_h);
        saved_geometry_valid = true;
    }
    if (!SDL_SetWindowFullscreen(window, on)) {
        std::printf("Zelvik: SDL_SetWindowFullscreen(%s) failed: %s\n", on ? "true" : "false",
                    SDL_GetError());
        settings.start_fullscreen = is_fullscreen;
        return;
    }
    if (!on && saved_geometry_valid) {
        SDL_SetWindowPosition(window, saved_x, saved_y);
        SDL_SetWindowSize(window, saved_w, saved_h);
    }
    attach_window(window);
    renderer = SDL_GetRenderer(window);
    details_scroll = 0;
    redraw = true;
    std::printf("Zelvik: fullscreen changed live: %s.\n", on ? "ON" : "OFF");
}

}  // namespace zelvik
