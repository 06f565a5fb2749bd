// SPDX-License-Identifier: Zlib
#include "frontend/app/frontend_app.h"

#include <cstdio>
#include <system_error>

#include "core/sdl/game_run.h"
#include "core/sdl/sdl_host.h"
#include "core/sdl/video_output.h"
#include "core/sdl/window_renderer.h"
#include "library/atomic_write.h"
#include "library/utf8_path.h"
#include "media/media_locator.h"
#include "media/program_layout.h"
#include "platform/desktop.h"

namespace zelvik {

// SDL hands the base path over as UTF-8, so it goes through path_from_utf8 instead of the plain
// path constructor. The error_code overload of current_path does not throw: if that fails too, the
// result is an empty path.
std::filesystem::path program_base_folder() {
    if (const char* base = SDL_GetBasePath()) return path_from_utf8(base);
    std::error_code error;
    return std::filesystem::current_path(error);
}

namespace {

// Temporary files of writes that a crash cut short (the files they were to replace stand).
void remove_interrupted_writes(const ProgramFolders& folders) {
    // The folders the program writes files into: the settings beside the executable and
    // every imported kind of file.
    std::size_t removed = 0;
    // Each folder is cleaned on its own level here; the game folders below the screenshots folder
    // get their own pass further down.
    for (const std::filesystem::path* folder :
         {&folders.base, &folders.roms, &folders.bios, &folders.boxart, &folders.screenshots,
          &folders.manuals, &folders.states}) {
        removed += remove_stale_temporary_files(*folder);
    }
    // Pictures taken during play go into a folder per game.
    std::error_code error;
    // With the error_code overloads a missing or unreadable folder ends the loop instead of
    // throwing: a failed open leaves `it` equal to `end`. Only the direct subfolders are visited,
    // nothing deeper.
    for (std::filesystem::directory_iterator it(folders.screenshots, error), end;
         !error && it != end; it.increment(error)) {
        if (it->is_directory(error)) removed += remove_stale_temporary_files(it->path());
    }
    if (removed > 0) {
        std::printf("Zelvik: removed %zu temporary file(s) left by an interrupted write.\n",
                    removed);
    }
}

}  // namespace

// Sets up only what needs no renderer; startup does the rest. The folders are fixed here, so they
// can still be changed before startup reads them. Both lambdas capture `this`, which ties them to
// this object's address.
FrontendApp::FrontendApp(SDL_Window* window) : folders(program_base_folder()), window(window) {
    game_runner = [this](const std::string& rom_path, Region region_mode,
                         const std::string& bios_path, bool scanlines) {
        return run_cartridge(rom_path, region_mode, bios_path, scanlines);
    };
    services = make_desktop_services(window);
    open_url = open_with_desktop;
    set_controller_handler(
        [this](const SDL_Event& event) { controller_ports.controller_event(event); });
}

// The controller handler captures `this` and is held outside the object, so it must be taken back
// before the members go. After an explicit shutdown the renderer is null and shutdown is not run a
// second time.
FrontendApp::~FrontendApp() {
    set_controller_handler(nullptr);
    set_game_run_keys(GameRunKeys{});
    if (renderer) shutdown();
}

// The order matters: the renderer comes first, the folders exist before they are cleaned and read,
// and the settings are loaded before the key bindings and the fullscreen choice that depend on
// them.
bool FrontendApp::startup() {
    if (!window) return false;

    // A renderer that already exists is kept, so startup creates one only when there is none.
    if (!renderer) {
        renderer = create_window_renderer(window);
        if (!renderer) {
            SDL_Log("SDL_CreateRenderer failed: %s", SDL_GetError());
            return false;
        }
    }
    attach_window(window, renderer.get());

    ensure_program_layout(folders);
    remove_interrupted_writes(folders);
    config_path = (folders.base / "zelvik.cfg").string();
    settings = load_settings(config_path);
    apply_key_bindings();

    // Taken while the window still has its starting place and size, so that leaving fullscreen has
    // something to return to even when the program starts in it.
    SDL_GetWindowPosition(window, &saved_geometry.x, &saved_geometry.y);
    SDL_GetWindowSize(window, &saved_geometry.w, &saved_geometry.h);
    saved_geometry.valid = true;

    if (settings.start_fullscreen) {
        set_fullscreen(true);
    } else {
        std::printf("Zelvik: windowed startup enabled from settings.\n");
    }

    load_game_library();

    // The view shows the library from here on, first game selected.
    view.library = &library;
    // Must follow load_game_library, since the view's list is built from the library's entries.
    view.rebuild();

    settings_screen.row = 0;
    active_tab = kTabLibrary;
    running = true;
    redraw = true;
    return true;
}

// Everything that holds textures lets go of them first, because a texture must not outlive its
// renderer. `renderer.reset()` therefore stays last.
void FrontendApp::shutdown() {
    library_screen.forget_cover();
    screenshot_screen.viewer.release();
    manual_screen.reset_preview(*this);
    header_image.drop();
    text.shutdown();
    // The console's texture goes before the renderer it belongs to.
    if (renderer) detach_window();
    renderer.reset();
}

void FrontendApp::run_event_loop() {
    while (running) {
        run_loop_pass();
        SDL_Delay(16);
    }
}

// Drains the whole queue before drawing, so ten events that each set `redraw` cost one frame, not
// ten. A quit event stops the draining at once and leaves later events in the queue.
void FrontendApp::run_loop_pass() {
    SDL_Event event;
    while (running && SDL_PollEvent(&event)) {
        // The controller ports see the event before its handler does, so a handler already finds
        // their state up to date.
        controller_ports.controller_event(event);
        if (!dispatch_event(event)) break;
    }
    if (redraw && renderer) {
        render_frame();
        redraw = false;
        if (!first_frame_shown) {
            // Scripts that look at the window wait for this line instead of for a time.
            first_frame_shown = true;
            int w = 0, h = 0;
            SDL_GetWindowSizeInPixels(window, &w, &h);
            std::printf("Zelvik: first frame shown (%d x %d pixels).\n", w, h);
        }
    }
}

bool FrontendApp::dispatch_event(const SDL_Event& event) {
    switch (event.type) {
        case SDL_EVENT_QUIT:
            running = false;
            return false;
        // Whatever the window showed may be gone (a window mapped anew, uncovered, restored
        // or made full screen under X11 keeps no picture): it is drawn again at once.
        case SDL_EVENT_WINDOW_SHOWN:
        case SDL_EVENT_WINDOW_EXPOSED:
        case SDL_EVENT_WINDOW_RESIZED:
        case SDL_EVENT_WINDOW_PIXEL_SIZE_CHANGED:
        case SDL_EVENT_WINDOW_RESTORED:
        case SDL_EVENT_WINDOW_MAXIMIZED:
        case SDL_EVENT_WINDOW_ENTER_FULLSCREEN:
        case SDL_EVENT_WINDOW_LEAVE_FULLSCREEN:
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
        case SDL_EVENT_DROP_BEGIN:
        case SDL_EVENT_DROP_FILE:
        case SDL_EVENT_DROP_COMPLETE:
            handle_drop(event.drop, static_cast<SDL_EventType>(event.type));
            break;
        default:
            break;
    }
    return true;
}

Screen& FrontendApp::screen_for(int tab) {
    switch (tab) {
        case kTabGameData:
            return game_data_screen;
        case kTabImportCenter:
            return import_center_screen;
        case kTabScreenshot:
            return screenshot_screen;
        case kTabManual:
            return manual_screen;
        case kTabSettings:
            return settings_screen;
        case kTabAbout:
        case kTabCredits:
            return project_page_screen;
        default:
            return library_screen;
    }
}

// The view is rebuilt only on entering or leaving the Import Center: going from Library to
// Settings leaves the list alone. The rebuild comes before `shown`, so the new screen meets the
// list that belongs to its tab.
void FrontendApp::set_tab(Tab tab) {
    active_tab = tab;
    const bool import_center = tab == kTabImportCenter;
    if (view.include_all != import_center) {
        view.include_all = import_center;
        view.rebuild();
    }
    screen_for(tab).shown(*this, tab);
    redraw = true;
    std::printf("Zelvik: active tab changed to %s.\n", tab_name(tab));
}

// Wraps around: from kTabCount - 1 the next tab is 0, and previous_tab goes from 0 to kTabCount -
// 1.
void FrontendApp::next_tab() {
    set_tab(static_cast<Tab>(active_tab >= kTabCount - 1 ? 0 : active_tab + 1));
}

void FrontendApp::previous_tab() {
    set_tab(static_cast<Tab>(active_tab <= 0 ? kTabCount - 1 : active_tab - 1));
}

void FrontendApp::go_back() {
    if (active_tab == kTabLibrary) {
        running = false;
        return;
    }
    // Leaving the Import Center this way also has to end the whole-catalogue list, as set_tab
    // does.
    active_tab = kTabLibrary;
    if (view.include_all) {
        view.include_all = false;
        view.rebuild();
    }
    redraw = true;
    std::printf("Zelvik: active tab changed to %s.\n", "Library");
}

void FrontendApp::activate() {
    active_screen().activate(*this);
}

// Only the sign of `delta` counts: -3 moves back by one, and 0 moves forward like 1.
void FrontendApp::move_selection(int delta) {
    if (view.empty()) return;
    if (delta < 0) {
        view.select_previous();
    } else {
        view.select_next();
    }
    library_screen.scroll_to_top();
    redraw = true;
}

void FrontendApp::set_fullscreen(bool on) {
    if (!window) return;
    const bool is_fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    // Stopping here when nothing changes also protects `saved_geometry`: a second request for
    // fullscreen would otherwise store the fullscreen size as the window's size.
    if (on == is_fullscreen) {
        redraw = true;
        return;
    }
    if (on) {
        SDL_GetWindowPosition(window, &saved_geometry.x, &saved_geometry.y);
        SDL_GetWindowSize(window, &saved_geometry.w, &saved_geometry.h);
        saved_geometry.valid = true;
    }
    if (!SDL_SetWindowFullscreen(window, on)) {
        std::printf("Zelvik: SDL_SetWindowFullscreen(%s) failed: %s\n", on ? "true" : "false",
                    SDL_GetError());
        // The switch failed, so the setting is put back to the state the window is really in.
        settings.start_fullscreen = is_fullscreen;
        return;
    }
    // A window of 1280 x 800 at (100, 50) had these four values stored on the way in and gets them
    // back here.
    if (!on && saved_geometry.valid) {
        SDL_SetWindowPosition(window, saved_geometry.x, saved_geometry.y);
        SDL_SetWindowSize(window, saved_geometry.w, saved_geometry.h);
    }
    library_screen.scroll_to_top();
    redraw = true;
    std::printf("Zelvik: fullscreen changed live: %s.\n", on ? "ON" : "OFF");
}

// Without an editor service this returns false and leaves `text` as it was.
bool FrontendApp::edit_text_modal(const char* title, std::string& text) {
    if (!services.text_editor) return false;
    return services.text_editor->edit_text_modal(title, text);
}

// The media paths are resolved first; the pictures kept from the old files are then dropped, so
// the screens load the new ones.
void FrontendApp::refresh_game_media(GameEntry& game) {
    resolve_game_media(folders, game);
    library_screen.forget_cover();
    manual_screen.reset_preview(*this);
    screenshot_screen.viewer.drop_image();
    // Views that depend on what a game has, and their counts, follow at once.
    view.rebuild();
}

// All three pointers are dereferenced, so `services` must have its dialogs, message boxes and
// trash set before any import, including one started by a drop.
ImportServices FrontendApp::import_services() {
    return {*services.file_dialogs, *services.message_boxes, *services.trash};
}

}  // namespace zelvik
