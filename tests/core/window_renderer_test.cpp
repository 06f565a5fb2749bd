// SPDX-License-Identifier: Zlib
// The window's renderer on an X server without hardware OpenGL (a private Xvfb): SDL's
// software renderer is made at once, without OpenGL first, so no rasterizer thread of an
// emulated OpenGL is left in the process.
#include "core/sdl/window_renderer.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/xvfb.h"

namespace zelvik {
namespace {

int thread_count() {
    int n = 0;
    for ([[maybe_unused]] const auto& task :
         std::filesystem::directory_iterator("/proc/self/task")) {
        ++n;
    }
    return n;
}

TEST(WindowRenderer, AVirtualXServerGetsTheSoftwareRendererWithoutOpenGL) {
    test::Xvfb xvfb;
    if (!xvfb.available()) GTEST_SKIP() << "Xvfb is not installed";
    const char* old_display = std::getenv("DISPLAY");
    const std::string kept = old_display ? old_display : "";
    setenv("DISPLAY", xvfb.display().c_str(), 1);
    SDL_SetHintWithPriority(SDL_HINT_VIDEO_DRIVER, "x11", SDL_HINT_OVERRIDE);
    ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO)) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("Zelvik", 320, 240, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    const int threads_before = thread_count();

    RendererPtr renderer = create_window_renderer(window);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    EXPECT_TRUE(is_software_renderer(renderer.get())) << SDL_GetRendererName(renderer.get());
    EXPECT_EQ(thread_count(), threads_before);
    EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr) << "no OpenGL context was made";

    renderer.reset();
    SDL_DestroyWindow(window);
    SDL_Quit();
    SDL_ResetHint(SDL_HINT_VIDEO_DRIVER);
    if (old_display) {
        setenv("DISPLAY", kept.c_str(), 1);
    } else {
        unsetenv("DISPLAY");
    }
}

}  // namespace
}  // namespace zelvik
