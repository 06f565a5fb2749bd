// SPDX-License-Identifier: Zlib
// The core's host inside a libretro front-end: no window, no pacing (the front-end paces the
// frames), the console keys as polled before the frame, and the frame's samples kept for the
// front-end's audio callback.
#pragma once

#include <array>
#include <cstdint>

#include "core/controls.h"
#include "core/host.h"
#include "core/sound.h"

namespace zelvik::libretro {

class RetroHost : public Host {
  public:
    void poll_events() override {}

    bool has_audio_stream() override { return true; }
    // The front-end takes every frame of sound, so the core makes every one, as
    // zelvik-headless does.
    int audio_queued_bytes() override { return 0; }
    void append_audio(const uint8_t* samples, std::size_t count) override;

    void present_frame() override {}

    bool key_pressed(int code) override {
        return code > 0 && code <= kConsoleKeyCount && keys[static_cast<std::size_t>(code)];
    }

    uint64_t ticks_ms() override { return ++clock_ms; }
    void delay_ms(uint32_t ms) override { clock_ms += ms; }

    // Held console keys, indexed by key code; set before each frame.
    std::array<bool, kConsoleKeyCount + 1> keys{};

    // The samples of the frame being run: one vertical blank's worth, or none.
    std::array<uint8_t, kSamplesPerFrame> samples{};
    std::size_t sample_count = 0;

  private:
    uint64_t clock_ms = 0;
};

}  // namespace zelvik::libretro
