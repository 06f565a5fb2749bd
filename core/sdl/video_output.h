// SPDX-License-Identifier: Zlib
// The console picture in the front-end's window. `CoreVideo` holds the renderer the front-end
// lends to the core, the console's streaming texture, the picture setting and the short overlay
// message; at the end of every emulated frame `present_frame` scales the visible 320 x 240 part
// of the frame buffer into the window as the picture setting asks (Smooth: 4:3, filtered;
// Sharp: a whole-number scale, square pixels) with black borders, adds the scanlines and the
// overlay, and presents. On SDL's software renderer the CPU scaler of core/picture.h draws the
// picture at its final size, which is several times faster than the renderer's own scaling.
#pragma once

#include <SDL3/SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/machine.h"
#include "core/picture.h"
#include "core/sdl/sdl_handles.h"

namespace zelvik {

// Visible part of the 340 x 250 frame buffer: columns 7-326, lines 2-241.
inline constexpr SDL_FRect kVisibleSource = {kVisibleLeft, kVisibleTop, kVisibleWidth,
                                             kVisibleHeight};
// How long an overlay message stays, in milliseconds: long enough to read.
inline constexpr Uint64 kOverlayMilliseconds = 2000;

struct CoreVideo {
    SDL_Window* window = nullptr;
    // Lent by the owner of the window (attach_window); never destroyed here.
    SDL_Renderer* renderer = nullptr;
    // ARGB8888, streaming, 340 x 250; created on demand.
    TexturePtr texture;
    // Up to 63 characters; empty when no message is shown.
    char overlay_text[64] = {};
    // SDL_GetTicks() value until which the message is shown.
    Uint64 overlay_until = 0;
    // The converted picture, 340 pixels a row (pitch 1360 bytes).
    std::array<uint32_t, kFrameBytes> pixels{};
    // The picture setting; the front-end sets it from its settings.
    PictureMode picture = PictureMode::kSmooth;
    // Whether the CPU scaler draws the picture: set by attach_window for SDL's software
    // renderer, whose own scaling is several times slower.
    bool scale_on_cpu = false;
    // With scale_on_cpu: the picture at its final size (XRGB8888, streaming), drawn by
    // `scaler`; recreated when that size changes.
    TexturePtr scaled_texture;
    PictureScaler scaler;
    // Other renderers: the scanlines of the Sharp modes, one rectangle per darkened row.
    std::vector<SDL_FRect> scanline_rects;
};

// The one video context of the core.
CoreVideo& core_video();

// Records the window and the renderer its owner lends, then creates the console texture.
void attach_window(SDL_Window* window, SDL_Renderer* renderer);

// Destroys the console's textures; the renderer they belong to stays with its owner. The end of
// a game run.
void release_core_textures();

// Destroys the console's textures and forgets the window and the renderer (which stays alive
// with its owner). Called before the renderer itself is destroyed, so nothing keeps a dead
// handle.
void detach_window();

// Creates the console texture when a renderer exists and the texture does not; a failure is
// logged through SDL_Log and leaves the texture empty.
void ensure_core_texture();

// Shows `text` (cut to 63 characters) over the picture for the next 2 seconds.
void show_overlay_message(const char* text);

// Draws over the game picture `picture` (its place in the window) after the scanlines and
// before the overlay message: the on-screen keyboard of the front-end. Must not allocate.
using PictureOverlay = std::function<void(SDL_Renderer* renderer, const SDL_FRect& picture)>;
// Installs `overlay` (an empty one removes it).
void set_picture_overlay(PictureOverlay overlay);

// Draws the overlay message `text` over the game picture `picture`, last of all: the
// front-end's text. Without one, SDL's debug font writes it at the picture's bottom left.
using MessageDrawer =
    std::function<void(SDL_Renderer* renderer, const SDL_FRect& picture, const char* text)>;
// Installs `drawer` (an empty one removes it).
void set_message_drawer(MessageDrawer drawer);

// Where the picture goes in a window of w x h: the largest 4:3 rectangle, centred.
SDL_FRect picture_rect(int w, int h);

// Where the picture of the current picture setting goes in the window now, in whole pixels
// (picture_pixel_rect of the window's size); empty without a window.
PixelRect current_picture_rect();
// The same rectangle as the overlays over the picture get it (the on-screen keyboard's keys
// lie where it says).
SDL_FRect current_picture_area();

// Draws the frame buffer of `machine` into the window's renderer with the scanlines and the
// overlay, without presenting; false (nothing drawn) without a renderer, window or texture.
bool render_core_picture();

// render_core_picture, then SDL_RenderPresent. Called once per emulated frame.
void present_frame();

}  // namespace zelvik
