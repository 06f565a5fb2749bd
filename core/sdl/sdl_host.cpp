// SPDX-License-Identifier: Zlib
// SdlHost: presentation, audio and time through SDL.
#include "core/sdl/sdl_host.h"

#include <SDL3/SDL.h>

#include "core/sdl/audio_output.h"
#include "core/sdl/video_output.h"

namespace zelvik {

// The vertical-blank event handling and the keyboard belong to the console's controls; until
// they take over, the queue is only pumped so the window stays alive.
void SdlHost::poll_events() {
    SDL_PumpEvents();
}

bool SdlHost::key_pressed(int) {
    return false;
}

bool SdlHost::has_audio_stream() {
    return audio_stream() != nullptr;
}

int SdlHost::audio_queued_bytes() {
    return zelvik::audio_queued_bytes();
}

void SdlHost::append_audio(const uint8_t* samples, std::size_t count) {
    append_audio_samples(samples, static_cast<int>(count));
}

void SdlHost::present_frame() {
    zelvik::present_frame();
}

uint64_t SdlHost::ticks_ms() {
    return SDL_GetTicks();
}

void SdlHost::delay_ms(uint32_t ms) {
    SDL_Delay(ms);
}

}  // namespace zelvik
