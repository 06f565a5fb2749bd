// SPDX-License-Identifier: Zlib
#include "frontend/app/program.h"

#include <SDL3/SDL.h>

#include <cstdio>
#include <exception>

#include "frontend/app/frontend_app.h"
#include "frontend/app/main_window.h"

namespace zelvik {

void report_start_failure(const char* what) {
    std::fprintf(stderr, "Zelvik: %s: %s\n", what, SDL_GetError());
}

int run_program() {
    // Video first, so that a machine without a display is told so in those words.
    if (!SDL_Init(SDL_INIT_VIDEO)) {
        report_start_failure("cannot open a window");
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "SDL Error", SDL_GetError(), nullptr);
        SDL_Quit();
        return 1;
    }
    if (!SDL_Init(SDL_INIT_AUDIO | SDL_INIT_GAMEPAD)) {
        report_start_failure("cannot start SDL");
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "SDL Error", SDL_GetError(), nullptr);
        SDL_Quit();
        return 1;
    }
    SDL_Window* window = create_main_window(0);
    if (!window) {
        report_start_failure("cannot open a window");
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Window Error", SDL_GetError(), nullptr);
        SDL_Quit();
        return 1;
    }

    int result = 0;
    {
        FrontendApp app(window);
        try {
            if (!app.startup()) {
                report_start_failure("cannot draw in the window");
                SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Frontend Error", SDL_GetError(),
                                         window);
                result = 1;
            } else {
                app.run_event_loop();
            }
        } catch (const std::exception& error) {
            // Nothing normal throws; if something does, leave cleanly and say so.
            std::fprintf(stderr, "Zelvik: unexpected error: %s\n", error.what());
            result = 1;
        }
        app.shutdown();
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    // The last line: everything is saved and closed. What ends the process after it is the
    // system's part.
    std::printf("Zelvik: closed.\n");
    return result;
}

}  // namespace zelvik
