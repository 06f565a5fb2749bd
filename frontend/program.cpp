// SPDX-License-Identifier: Zlib
#include "frontend/program.h"

#include <SDL3/SDL.h>

#include <cstdio>
#include <exception>

#include "frontend/frontend_app.h"
#include "frontend/main_window.h"

namespace zelvik {

int run_program() {
    if (!SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_GAMEPAD)) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "SDL Error", SDL_GetError(), nullptr);
        return 1;
    }
    SDL_Window* window = create_main_window(0);
    if (!window) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Window Error", SDL_GetError(), nullptr);
        SDL_Quit();
        return 1;
    }

    int result = 0;
    {
        FrontendApp app(window);
        try {
            if (!app.startup()) {
                SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Frontend Error", SDL_GetError(),
                                         window);
                result = 1;
            } else {
                app.run_event_loop();
            }
        } catch (const std::exception& error) {
            // Nothing normal throws; if something does, leave cleanly and say so.
            std::printf("Zelvik: unexpected error: %s\n", error.what());
            result = 1;
        }
        app.shutdown();
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return result;
}

}  // namespace zelvik
