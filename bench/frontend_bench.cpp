// SPDX-License-Identifier: Zlib
// present_frame and render_frame timed in this process.
#include "bench/frontend_bench.h"

#include <SDL3/SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "bench/allocation_counter.h"
#include "bench/library_fixture.h"
#include "bench/quiet_stdout.h"
#include "core/machine.h"
#include "core/sdl/video_output.h"
#include "core/sdl/window_renderer.h"
#include "frontend/app/frontend_app.h"

namespace zelvik::bench {
namespace {

constexpr int kWindowWidth = 1200;
constexpr int kWindowHeight = 900;

double now_ms() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// SDL with the software renderer and one 1200 x 900 window; torn down in reverse.
class BenchWindow {
  public:
    BenchWindow() {
        count_sdl_allocations();
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        // The offscreen driver's window keeps its pixels in memory; with acceleration it would
        // copy every presented frame through an emulated OpenGL, which no screen does.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (!SDL_Init(SDL_INIT_VIDEO)) {
            std::fprintf(stderr, "zelvik-bench: SDL_Init failed: %s\n", SDL_GetError());
            return;
        }
        window = SDL_CreateWindow("Zelvik", kWindowWidth, kWindowHeight, SDL_WINDOW_RESIZABLE);
        if (!window) {
            std::fprintf(stderr, "zelvik-bench: SDL_CreateWindow failed: %s\n", SDL_GetError());
        }
    }
    ~BenchWindow() {
        detach_window();
        renderer.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;

    // "software", or what SDL chose instead.
    std::string renderer_name() const {
        SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr;
        const char* name = renderer ? SDL_GetRendererName(renderer) : nullptr;
        return name ? name : "none";
    }

    SDL_Window* window = nullptr;
    // For the benchmarks that present the console picture without the front-end.
    RendererPtr renderer;
};

// Runs `step` `count` times per run; fills `figure.runs` with milliseconds per step and
// returns the allocations per step over all runs.
template <typename Step>
double time_steps(Figure& figure, int runs, int count, Step step) {
    const uint64_t before = allocation_count();
    for (int run = 0; run < runs; ++run) {
        const double start = now_ms();
        for (int i = 0; i < count; ++i) step(run, i);
        figure.runs.push_back((now_ms() - start) / count);
    }
    return static_cast<double>(allocation_count() - before) / (static_cast<double>(runs) * count);
}

std::string allocation_note(const std::string& renderer, double per_step, const char* what) {
    char text[160];
    std::snprintf(text, sizeof text, "%s renderer, %dx%d; %.2f allocations per %s",
                  renderer.c_str(), kWindowWidth, kWindowHeight, per_step, what);
    return text;
}

}  // namespace

BenchResult bench_present(const BenchOptions& options, const std::string& command) {
    BenchWindow sdl;
    if (!sdl.window) return BenchResult::kFailed;
    sdl.renderer = create_window_renderer(sdl.window);
    attach_window(sdl.window, sdl.renderer.get());
    if (!core_video().texture) return BenchResult::kFailed;
    // A busy picture: every colour on every line.
    for (int i = 0; i < kFrameBytes; ++i) {
        machine.frame_buffer[i] = static_cast<uint8_t>((i / 2 + i / kFrameWidth) & 0x0F);
    }
    constexpr int kFrames = 200;
    for (int scanlines = 0; scanlines <= 1; ++scanlines) {
        machine.scanlines = scanlines;
        for (int i = 0; i < 10; ++i) present_frame();  // warm
        Figure figure;
        figure.name = scanlines ? "present_frame scanlines" : "present_frame";
        figure.unit = "ms";
        const double allocations =
            time_steps(figure, options.runs, kFrames, [](int, int) { present_frame(); });
        figure.note = allocation_note(sdl.renderer_name(), allocations, "frame");
        figure.command = command;
        print_figure(figure);
    }
    machine.scanlines = 0;
    return BenchResult::kMet;
}

BenchResult bench_render(const BenchOptions& options, const std::string& command) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path root =
        fs::temp_directory_path(ec) / ("zelvik-bench-render-" + std::to_string(getpid()));
    std::string error;
    BenchResult result = BenchResult::kFailed;
    {
        BenchWindow sdl;
        if (sdl.window && write_library_fixture(root, fixture_cartridge(), fixture_bios(), error)) {
            FrontendApp app(sdl.window);
            app.folders = ProgramFolders(root);
            bool started;
            {
                QuietStdout quiet;
                started = app.startup();
            }
            if (started && app.library.size() == static_cast<size_t>(kFixtureGames)) {
                for (int i = 0; i < 5; ++i) app.render_frame();  // warm: images and texts

                Figure steady;
                steady.name = "render_frame Library";
                steady.unit = "ms";
                steady.budget = 4;
                const double steady_allocations =
                    time_steps(steady, options.runs, 100, [&](int, int) { app.render_frame(); });
                steady.note = allocation_note(sdl.renderer_name(), steady_allocations, "frame") +
                              ", 60 games";
                steady.command = command;
                const bool steady_met = print_figure(steady);

                // Every frame shows another game: its cover is decoded and its texts drawn.
                // Reported beside the budget, not held to it: the decoding of a new cover
                // happens once per selection change, not in every frame.
                Figure moving;
                moving.name = "render_frame new game";
                moving.unit = "ms";
                const double moving_allocations =
                    time_steps(moving, options.runs, 20, [&](int run, int) {
                        if (run % 2) {
                            app.move_selection(-1);
                        } else {
                            app.move_selection(+1);
                        }
                        app.render_frame();
                    });
                moving.note = allocation_note(sdl.renderer_name(), moving_allocations, "frame") +
                              ", selection moved before each frame";
                moving.command = command;
                const bool moving_met = print_figure(moving);
                result = steady_met && moving_met ? BenchResult::kMet : BenchResult::kMissed;
            } else {
                std::fprintf(stderr, "zelvik-bench: the front-end did not start with %d games\n",
                             kFixtureGames);
            }
            app.shutdown();
        } else if (!error.empty()) {
            std::fprintf(stderr, "zelvik-bench: %s\n", error.c_str());
        }
    }
    fs::remove_all(root, ec);
    return result;
}

}  // namespace zelvik::bench
