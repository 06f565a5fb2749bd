// SPDX-License-Identifier: Zlib
// A started FrontendApp with a small library of its own, and synthetic SDL events handed to
// it the way its loop hands them over.
#pragma once

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/app_fixture.h"

namespace zelvik::test {

inline GameEntry make_game(int id, const std::string& title) {
    GameEntry game;
    game.videopac_id = id;
    game.title = title;
    char name[32];
    std::snprintf(name, sizeof name, "vp_%02d.bin", id);
    game.rom_filename = name;
    game.rom_path = "/roms/" + game.rom_filename;
    game.rom_file.path = game.rom_path.string();
    return game;
}

// `count` games numbered 1.., titled "Game 01", "Game 02", ...
inline std::vector<GameEntry> numbered_games(int count) {
    std::vector<GameEntry> games;
    for (int i = 1; i <= count; ++i) {
        char title[32];
        std::snprintf(title, sizeof title, "Game %02d", i);
        games.push_back(make_game(i, title));
    }
    return games;
}

class LibraryApp : public AppFixture {
  protected:
    // Starts windowed, then gives the app these games and a database file in the folder.
    void start_with(std::vector<GameEntry> games) {
        start_windowed();
        app->library = std::move(games);
        app->database.sync_library(app->library);
        app->view.library = &app->library;
        app->view.rebuild();
        app->redraw = false;
    }

    // Hands the event to the app as its loop would; `redraw` stays visible to the test.
    void push(SDL_Event& event) { app->dispatch_event(event); }

    void key(SDL_Keycode code, SDL_Keymod mod = SDL_KMOD_NONE, bool repeat = false) {
        SDL_Event event{};
        event.type = SDL_EVENT_KEY_DOWN;
        event.key.windowID = SDL_GetWindowID(window);
        event.key.key = code;
        event.key.mod = mod;
        event.key.repeat = repeat;
        event.key.down = true;
        push(event);
    }

    void click(float x, float y, int clicks = 1, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event event{};
        event.type = SDL_EVENT_MOUSE_BUTTON_DOWN;
        event.button.windowID = SDL_GetWindowID(window);
        event.button.button = button;
        event.button.down = true;
        event.button.clicks = static_cast<Uint8>(clicks);
        event.button.x = x;
        event.button.y = y;
        push(event);
    }

    void wheel(float amount, float x, float y) {
        SDL_Event event{};
        event.type = SDL_EVENT_MOUSE_WHEEL;
        event.wheel.windowID = SDL_GetWindowID(window);
        event.wheel.y = amount;
        event.wheel.mouse_x = x;
        event.wheel.mouse_y = y;
        push(event);
    }

    void pad_button(SDL_GamepadButton button) {
        SDL_Event event{};
        event.type = SDL_EVENT_GAMEPAD_BUTTON_DOWN;
        event.gbutton.button = static_cast<Uint8>(button);
        event.gbutton.down = true;
        push(event);
    }

    void pad_axis(SDL_GamepadAxis axis, Sint16 value) {
        SDL_Event event{};
        event.type = SDL_EVENT_GAMEPAD_AXIS_MOTION;
        event.gaxis.axis = static_cast<Uint8>(axis);
        event.gaxis.value = value;
        push(event);
    }

    // A click handed straight to a screen, as the app hands it over; true when the screen
    // took it.
    bool screen_click(Screen& screen, float x, float y) {
        return screen.pointer_down(*app, x, y, false, layout().content_inner);
    }

    std::string selected_title() const {
        const GameEntry* game = app->view.selected_game();
        return game ? game->title : std::string("<none>");
    }

    // The panel geometry of the 1200 x 900 window.
    ScreenLayout layout() const { return compute_layout(1200, 900); }
};

}  // namespace zelvik::test
