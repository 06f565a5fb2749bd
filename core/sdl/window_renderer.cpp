// SPDX-License-Identifier: Zlib
// Creation of the window's renderer: SDL's choice unless that is OpenGL emulated on the CPU,
// which is foreseen where the display has no way to hardware OpenGL, and otherwise found after
// the renderer was made.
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

// Whether OpenGL on the window's display can be drawn by graphics hardware at all. A program's
// OpenGL reaches the hardware of an X server through one of these extensions; a server with
// none of them (a virtual one such as Xvfb or a VNC server) can only have OpenGL that the CPU
// emulates. Other displays, and a server that cannot be asked: true, the renderer decides.
bool display_may_have_hardware_opengl(SDL_Window* window) {
    if (std::strcmp(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "", "x11") != 0) {
        return true;
    }
    void* display = SDL_GetPointerProperty(SDL_GetWindowProperties(window),
                                           SDL_PROP_WINDOW_X11_DISPLAY_POINTER, nullptr);
    // SDL has loaded Xlib already; this takes its handle again.
    SDL_SharedObject* xlib = SDL_LoadObject("libX11.so.6");
    if (!display || !xlib) {
        if (xlib) SDL_UnloadObject(xlib);
        return true;
    }
    using QueryExtension = int (*)(void*, const char*, int*, int*, int*);
    const auto query = reinterpret_cast<QueryExtension>(SDL_LoadFunction(xlib, "XQueryExtension"));
    bool hardware = query == nullptr;
    for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
        int opcode = 0;
        int event = 0;
        int error = 0;
        if (query && query(display, extension, &opcode, &event, &error)) hardware = true;
    }
    SDL_UnloadObject(xlib);
    return hardware;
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
    // Where OpenGL can only be emulated, it is not made at all: making it costs tens of
    // milliseconds and leaves the emulator's rasterizer threads idle in the process.
    if (!SDL_GetHint(SDL_HINT_RENDER_DRIVER) && !display_may_have_hardware_opengl(window)) {
        RendererPtr software(SDL_CreateRenderer(window, SDL_SOFTWARE_RENDERER));
        if (software) return software;
    }
    RendererPtr renderer(SDL_CreateRenderer(window, nullptr));
    if (renderer && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && emulated_opengl(renderer.get())) {
        renderer.reset();  // a window holds one renderer at a time
        renderer.reset(SDL_CreateRenderer(window, SDL_SOFTWARE_RENDERER));
        if (!renderer) renderer.reset(SDL_CreateRenderer(window, nullptr));
    }
    return renderer;
}

}  // namespace zelvik
