// SPDX-License-Identifier: Zlib
// Creation of the window's renderer: SDL's choice unless that is OpenGL emulated on the CPU.
#include "core/sdl/window_renderer.h"

#include <cstring>

namespace zelvik {
namespace {

// Whether `renderer` is OpenGL that the CPU emulates. Its context is current right after its
// creation, so GL_RENDERER can be read.
bool emulated_opengl(SDL_Renderer* renderer) {
    const char* name = SDL_GetRendererName(renderer);
    if (!name || (std::strcmp(name, "opengl") != 0 && std::strcmp(name, "opengles2") != 0)) {
        return false;
    }
    using GetString = const unsigned char* (*)(unsigned int);
    const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!get_string) return false;
    constexpr unsigned int kGlRenderer = 0x1F01;
    const auto* text = reinterpret_cast<const char*>(get_string(kGlRenderer));
    return text && (std::strstr(text, "llvmpipe") || std::strstr(text, "softpipe") ||
                    std::strstr(text, "Software Rasterizer"));
}

}  // namespace

bool is_software_renderer(SDL_Renderer* renderer) {
    const char* name = renderer ? SDL_GetRendererName(renderer) : nullptr;
    return name && std::strcmp(name, SDL_SOFTWARE_RENDERER) == 0;
}

RendererPtr create_window_renderer(SDL_Window* window) {
    if (!window) return nullptr;
    // SDL's software renderer would otherwise hand every frame to an accelerated renderer to
    // show it; where that is OpenGL emulated on the CPU, showing a frame costs more than
    // drawing it. An environment variable of the same name still decides.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    RendererPtr renderer(SDL_CreateRenderer(window, nullptr));
    if (renderer && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && emulated_opengl(renderer.get())) {
        renderer.reset();  // a window holds one renderer at a time
        renderer.reset(SDL_CreateRenderer(window, SDL_SOFTWARE_RENDERER));
        if (!renderer) renderer.reset(SDL_CreateRenderer(window, nullptr));
    }
    return renderer;
}

}  // namespace zelvik
