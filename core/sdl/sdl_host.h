// SPDX-License-Identifier: Zlib
// The host of a game run in the window: the core's frames go to the presentation
// (core/sdl/video_output.h), its sound to the audio stream (core/sdl/audio_output.h), and its
// time to SDL's clock.
#pragma once

#include "core/host.h"

namespace zelvik {

class SdlHost : public Host {
  public:
    void poll_events() override;

    bool has_audio_stream() override;
    int audio_queued_bytes() override;
    void append_audio(const uint8_t* samples, std::size_t count) override;

    void present_frame() override;

    bool key_pressed(int code) override;

    uint64_t ticks_ms() override;
    void delay_ms(uint32_t ms) override;
};

}  // namespace zelvik
