// SPDX-License-Identifier: Zlib
// SDL on its offscreen driver with the program's window and a FrontendApp for it.
#pragma once

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "core/sdl/video_output.h"
#include "frontend/app/frontend_app.h"
#include "support/fake_text_editor.h"
#include "support/temp_folder.h"

namespace zelvik::test {

class AppFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO)) << SDL_GetError();
        window = SDL_CreateWindow("Zelvik", 1200, 900, SDL_WINDOW_RESIZABLE);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        app = std::make_unique<FrontendApp>(window);
        app->folders = ProgramFolders(folder.path());
        // No test opens a real editor window or a desktop program: the editor cancels unless
        // a test scripts it, and opened documents are dropped.
        app->services.text_editor = std::make_unique<FakeTextEditor>();
        app->open_url = [](const std::string&) {};
    }

    void TearDown() override {
        if (app) app->shutdown();
        app.reset();
        detach_window();
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }

    // Starts the app windowed and empties the queue of the window's own events.
    void start_windowed() {
        save_settings((folder / "zelvik.cfg").string(), windowed_settings());
        ASSERT_TRUE(app->startup());
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_EVENT_FIRST, SDL_EVENT_LAST);
    }

    static Settings windowed_settings() {
        Settings settings;
        settings.start_fullscreen = false;
        return settings;
    }

    TempFolder folder;
    SDL_Window* window = nullptr;
    std::unique_ptr<FrontendApp> app;
};

}  // namespace zelvik::test
