// SPDX-License-Identifier: Zlib
// The renderer of the program's window. SDL's own choice, except OpenGL that the CPU emulates
// (Mesa's llvmpipe or softpipe on a virtual display), which is replaced by SDL's software
// renderer: there it scales and shows every frame pixel by pixel on the CPU, several times
// slower than the software renderer with the console picture's CPU scaler. On an X server
// without any extension for hardware OpenGL the software renderer is made at once, without
// making OpenGL first.
#pragma once

#include <SDL3/SDL.h>

#include "core/sdl/sdl_handles.h"

namespace zelvik {

// Creates the renderer of `window` as above. SDL_RENDER_DRIVER, when set, is obeyed as it is;
// SDL_FRAMEBUFFER_ACCELERATION defaults to off, so SDL's software renderer shows its frames
// directly instead of through another (possibly emulated) renderer. Null on failure, with
// SDL's error left in SDL_GetError().
RendererPtr create_window_renderer(SDL_Window* window);

// Whether `renderer` is SDL's software renderer.
bool is_software_renderer(SDL_Renderer* renderer);

}  // namespace zelvik
