// SPDX-License-Identifier: Zlib
// A host without window, audio device or real time. It records what the core hands it (the
// samples, the number of presented frames and of delays), answers key queries from a set the
// caller fills, and keeps a clock that only moves when told to or when the core sleeps. Used by
// the headless runner and by tests.
#pragma once

#include <array>
#include <vector>

#include "core/host.h"

namespace zelvik {

class NullHost : public Host {
  public:
    void poll_events() override { ++polls; }

    bool has_audio_stream() override { return audio_stream; }
    int audio_queued_bytes() override { return queued_bytes; }
    void append_audio(const uint8_t* samples, std::size_t count) override {
        if (record_audio) audio.insert(audio.end(), samples, samples + count);
        ++audio_appends;
    }

    void present_frame() override { ++frames_presented; }

    bool key_pressed(int code) override {
        return code > 0 && code < static_cast<int>(keys.size()) && keys[code];
    }

    // Every read advances the clock by `tick_step` ms, so a busy-wait on it always ends.
    uint64_t ticks_ms() override {
        now_ms += tick_step;
        return now_ms;
    }
    void delay_ms(uint32_t ms) override {
        ++delay_calls;
        if (ms > 0) ++sleeps;
        delayed_ms += ms;
        now_ms += ms;
    }
    void sleep_ns(uint64_t ns) override {
        ++precise_sleeps;
        slept_ns += ns;
        now_ms += ns / 1000000;
    }

    // Settings the caller may change.
    bool audio_stream = true;
    int queued_bytes = 0;
    bool record_audio = true;
    uint64_t tick_step = 1;
    std::array<bool, 47> keys{};  // indexed by console key code

    // What the core did.
    int polls = 0;
    int audio_appends = 0;
    int frames_presented = 0;
    uint64_t now_ms = 0;
    int delay_calls = 0;
    int sleeps = 0;  // delays of 1 ms or more
    uint64_t delayed_ms = 0;
    int precise_sleeps = 0;  // sleep_ns calls of the pacing
    uint64_t slept_ns = 0;
    std::vector<uint8_t> audio;
};

}  // namespace zelvik
