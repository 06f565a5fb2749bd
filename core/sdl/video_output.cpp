// SPDX-License-Identifier: Zlib
// Presentation of the console picture through SDL: palette conversion into a streaming
// texture, 4:3 scaling with black borders, scanlines and the overlay message.
#include "core/sdl/video_output.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/palette.h"

namespace zelvik {
namespace {

constexpr int kPitch = kFrameWidth * 4;

// The sixteen colours as opaque ARGB8888 pixels.
constexpr std::array<uint32_t, 16> opaque_palette() {
    std::array<uint32_t, 16> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = 0xFF000000u | palette[i];
    return out;
}

void draw_scanlines(SDL_Renderer* renderer, const SDL_FRect& d) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 70);
    for (float y = d.y; y < d.y + d.h; y += 2.0f) SDL_RenderLine(renderer, d.x, y, d.x + d.w, y);
}

void draw_overlay(CoreVideo& video, const SDL_FRect& d) {
    if (video.overlay_text[0] == '\0') return;
    if (SDL_GetTicks() >= video.overlay_until) {
        video.overlay_text[0] = '\0';
        return;
    }
    SDL_Renderer* renderer = video.renderer;
    const float length = static_cast<float>(std::strlen(video.overlay_text));
    const SDL_FRect box = {d.x + 6.0f, d.y + d.h - 34.0f, 8.0f * length + 12.0f, 20.0f};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 190);
    SDL_RenderFillRect(renderer, &box);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderDebugText(renderer, d.x + 12.0f, d.y + d.h - 28.0f, video.overlay_text);
}

PictureOverlay& picture_overlay() {
    static PictureOverlay overlay;
    return overlay;
}

}  // namespace

CoreVideo& core_video() {
    static CoreVideo video;
    return video;
}

void attach_window(SDL_Window* window, SDL_Renderer* renderer) {
    CoreVideo& video = core_video();
    if (video.renderer != renderer) video.texture.reset();
    video.window = window;
    video.renderer = renderer;
    ensure_core_texture();
}

void detach_window() {
    CoreVideo& video = core_video();
    video.texture.reset();
    video.renderer = nullptr;
    video.window = nullptr;
}

void ensure_core_texture() {
    CoreVideo& video = core_video();
    if (!video.renderer || video.texture) return;
    video.texture.reset(SDL_CreateTexture(video.renderer, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STREAMING, kFrameWidth, kFrameHeight));
    if (!video.texture) SDL_Log("SDL_CreateTexture failed: %s", SDL_GetError());
}

void set_picture_overlay(PictureOverlay overlay) {
    picture_overlay() = std::move(overlay);
}

void show_overlay_message(const char* text) {
    CoreVideo& video = core_video();
    std::strncpy(video.overlay_text, text, sizeof video.overlay_text - 1);
    video.overlay_text[sizeof video.overlay_text - 1] = '\0';
    video.overlay_until = SDL_GetTicks() + kOverlayMilliseconds;
}

SDL_FRect picture_rect(int w, int h) {
    const float s = std::min(static_cast<float>(w) / 320.0f, static_cast<float>(h) / 240.0f);
    return {(static_cast<float>(w) - 320.0f * s) / 2.0f,
            (static_cast<float>(h) - 240.0f * s) / 2.0f, 320.0f * s, 240.0f * s};
}

bool render_core_picture() {
    CoreVideo& video = core_video();
    if (!video.renderer || !video.window) return false;
    ensure_core_texture();
    if (!video.texture) return false;
    SDL_Renderer* renderer = video.renderer;

    static constexpr std::array<uint32_t, 16> colours = opaque_palette();
    for (int i = 0; i < kFrameBytes; ++i) video.pixels[i] = colours[machine.frame_buffer[i] & 0x0F];
    SDL_UpdateTexture(video.texture.get(), nullptr, video.pixels.data(), kPitch);

    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(video.window, &w, &h);
    const SDL_FRect d = picture_rect(w, h);
    SDL_RenderTexture(renderer, video.texture.get(), &kVisibleSource, &d);
    if (machine.scanlines) draw_scanlines(renderer, d);
    if (const PictureOverlay& over = picture_overlay()) over(renderer, d);
    draw_overlay(video, d);
    return true;
}

void present_frame() {
    if (render_core_picture()) SDL_RenderPresent(core_video().renderer);
}

}  // namespace zelvik
