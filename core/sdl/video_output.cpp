// SPDX-License-Identifier: Zlib
// Presentation of the console picture through SDL: the picture scaled as the picture setting
// asks, black borders, scanlines and the overlay message.
#include "core/sdl/video_output.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/palette.h"
#include "core/sdl/window_renderer.h"

namespace zelvik {
namespace {

constexpr int kPitch = kFrameWidth * 4;

// The sixteen colours as opaque ARGB8888 pixels.
constexpr std::array<uint32_t, 16> opaque_palette() {
    std::array<uint32_t, 16> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = 0xFF000000u | palette[i];
    return out;
}

SDL_FRect to_frect(const PixelRect& r) {
    return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
            static_cast<float>(r.h)};
}

// Black around the picture: the window outside `d`, at most four bands.
void fill_borders(SDL_Renderer* renderer, int w, int h, const PixelRect& d) {
    const SDL_FRect bands[4] = {
        {0.0f, 0.0f, static_cast<float>(w), static_cast<float>(d.y)},
        {0.0f, static_cast<float>(d.y + d.h), static_cast<float>(w),
         static_cast<float>(h - d.y - d.h)},
        {0.0f, static_cast<float>(d.y), static_cast<float>(d.x), static_cast<float>(d.h)},
        {static_cast<float>(d.x + d.w), static_cast<float>(d.y), static_cast<float>(w - d.x - d.w),
         static_cast<float>(d.h)},
    };
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    for (const SDL_FRect& band : bands) {
        if (band.w > 0.0f && band.h > 0.0f) SDL_RenderFillRect(renderer, &band);
    }
}

// The scaled texture of w x h pixels, created when missing or of another size; null when SDL
// cannot create it.
SDL_Texture* scaled_texture(CoreVideo& video, int w, int h) {
    if (video.scaled_texture) {
        float tw = 0.0f;
        float th = 0.0f;
        SDL_GetTextureSize(video.scaled_texture.get(), &tw, &th);
        if (static_cast<int>(tw) == w && static_cast<int>(th) == h)
            return video.scaled_texture.get();
        video.scaled_texture.reset();
    }
    video.scaled_texture.reset(SDL_CreateTexture(video.renderer, SDL_PIXELFORMAT_XRGB8888,
                                                 SDL_TEXTUREACCESS_STREAMING, w, h));
    if (!video.scaled_texture) {
        SDL_Log("SDL_CreateTexture failed: %s", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(video.scaled_texture.get(), SDL_BLENDMODE_NONE);
    return video.scaled_texture.get();
}

// The software renderer: the CPU scaler draws the picture at its final size, with the
// scanlines, and the renderer only copies it.
bool draw_scaled_picture(CoreVideo& video, const PixelRect& d, bool scanlines) {
    SDL_Texture* texture = scaled_texture(video, d.w, d.h);
    void* pixels = nullptr;
    int pitch = 0;
    if (!texture || !SDL_LockTexture(texture, nullptr, &pixels, &pitch)) return false;
    video.scaler.draw(machine.frame_buffer, video.picture, scanlines, d.w, d.h,
                      static_cast<uint32_t*>(pixels), pitch);
    SDL_UnlockTexture(texture);
    const SDL_FRect target = to_frect(d);
    return SDL_RenderTexture(video.renderer, texture, nullptr, &target);
}

// Other renderers scale on the graphics card: the console texture, filtered linearly (Smooth)
// or by nearest pixel (Sharp), and the scanlines drawn over it.
void draw_texture_picture(CoreVideo& video, const PixelRect& d, bool scanlines) {
    SDL_Renderer* renderer = video.renderer;
    static constexpr std::array<uint32_t, 16> colours = opaque_palette();
    for (int i = 0; i < kFrameBytes; ++i) video.pixels[i] = colours[machine.frame_buffer[i] & 0x0F];
    SDL_UpdateTexture(video.texture.get(), nullptr, video.pixels.data(), kPitch);
    const bool smooth = video.picture == PictureMode::kSmooth;
    SDL_SetTextureBlendMode(video.texture.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(video.texture.get(),
                            smooth ? SDL_SCALEMODE_LINEAR : SDL_SCALEMODE_NEAREST);
    const SDL_FRect target = to_frect(d);
    SDL_RenderTexture(renderer, video.texture.get(), &kVisibleSource, &target);
    if (!scanlines) return;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, kScanlineAlpha);
    video.scanline_rects.clear();
    for (int y = 0; y < d.h; ++y) {
        if (!scanline_row(video.picture, y, d.h)) continue;
        video.scanline_rects.push_back(
            {target.x, target.y + static_cast<float>(y), target.w, 1.0f});
    }
    SDL_RenderFillRects(renderer, video.scanline_rects.data(),
                        static_cast<int>(video.scanline_rects.size()));
}

MessageDrawer& message_drawer() {
    static MessageDrawer drawer;
    return drawer;
}

void draw_overlay(CoreVideo& video, const SDL_FRect& d) {
    if (video.overlay_text[0] == '\0') return;
    if (SDL_GetTicks() >= video.overlay_until) {
        video.overlay_text[0] = '\0';
        return;
    }
    SDL_Renderer* renderer = video.renderer;
    if (const MessageDrawer& drawer = message_drawer()) {
        drawer(renderer, d, video.overlay_text);
        return;
    }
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
    if (video.renderer != renderer) release_core_textures();
    video.window = window;
    video.renderer = renderer;
    video.scale_on_cpu = is_software_renderer(renderer);
    ensure_core_texture();
}

void release_core_textures() {
    CoreVideo& video = core_video();
    video.scaled_texture.reset();
    video.texture.reset();
}

void detach_window() {
    release_core_textures();
    CoreVideo& video = core_video();
    video.renderer = nullptr;
    video.window = nullptr;
    video.scale_on_cpu = false;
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

void set_message_drawer(MessageDrawer drawer) {
    message_drawer() = std::move(drawer);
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

PixelRect current_picture_rect() {
    CoreVideo& video = core_video();
    if (!video.window) return {};
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(video.window, &w, &h);
    return picture_pixel_rect(video.picture, w, h);
}

SDL_FRect current_picture_area() {
    return to_frect(current_picture_rect());
}

bool render_core_picture() {
    CoreVideo& video = core_video();
    if (!video.renderer || !video.window) return false;
    ensure_core_texture();
    if (!video.texture) return false;
    SDL_Renderer* renderer = video.renderer;

    int w = 0;
    int h = 0;
    SDL_GetWindowSize(video.window, &w, &h);
    const PixelRect d = picture_pixel_rect(video.picture, w, h);
    const bool scanlines = draws_scanlines(video.picture, machine.scanlines != 0);
    // The picture covers its rectangle whole, so only the borders are cleared.
    fill_borders(renderer, w, h, d);
    if (!video.scale_on_cpu || !draw_scaled_picture(video, d, scanlines)) {
        draw_texture_picture(video, d, scanlines);
    }
    if (const PictureOverlay& over = picture_overlay()) over(renderer, to_frect(d));
    draw_overlay(video, to_frect(d));
    return true;
}

void present_frame() {
    if (render_core_picture()) SDL_RenderPresent(core_video().renderer);
}

}  // namespace zelvik
