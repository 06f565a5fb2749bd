// SPDX-License-Identifier: Zlib
#include "core/sdl/video_output.h"

#include <SDL3/SDL.h>

namespace zelvik {
namespace {
SDL_Window* core_window = nullptr;
SDL_Renderer* core_renderer = nullptr;
}  // namespace

void attach_window(SDL_Window* window) {
    core_window = window;
    if (!core_renderer && window) {
        core_renderer = SDL_CreateRenderer(window, nullptr);
        if (!core_renderer) SDL_Log("SDL_CreateRenderer failed: %s", SDL_GetError());
    }
}

void detach_window() {
    if (core_renderer) SDL_DestroyRenderer(core_renderer);
    core_renderer = nullptr;
    core_window = nullptr;
}

}  // namespace zelvik
