// SPDX-License-Identifier: Zlib
// The small interface through which the core reaches its host: window events at the vertical
// blank, the audio stream, the presentation of a finished frame, the keyboard state and real
// time. The game run installs an SDL implementation; tests and the headless runner install a
// NullHost (core/null_host.h). The core itself never includes SDL.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zelvik {

class Host {
  public:
    virtual ~Host() = default;

    // Vertical-blank event poll: takes every pending host event (quit, Escape, F5, the gamepad
    // buttons; each event also goes to the controller handler), then pumps the event queue.
    virtual void poll_events() = 0;

    // True while an audio stream exists that frames of sound may be appended to.
    virtual bool has_audio_stream() = 0;
    // Bytes waiting in the audio stream; negative when the host cannot tell.
    virtual int audio_queued_bytes() = 0;
    // Appends samples to the stream; on failure the host prints its message and drops them.
    virtual void append_audio(const uint8_t* samples, std::size_t count) = 0;

    // Shows the finished frame buffer.
    virtual void present_frame() = 0;

    // Whether the host key for console key code `code` (1-46) is held; codes without a host
    // key read as released.
    virtual bool key_pressed(int code) = 0;

    // Milliseconds since the host started, and a sleep of `ms` milliseconds (0 = yield).
    virtual uint64_t ticks_ms() = 0;
    virtual void delay_ms(uint32_t ms) = 0;

    // Host time in tenths of a millisecond, the unit of the frame pacing. By default the
    // milliseconds times ten; a host with a finer clock gives real tenths, so that the 16.6 ms
    // period of 60 frames per second is not stretched to whole milliseconds (17 ms, 58.8
    // frames per second).
    virtual int64_t ticks_tenths_ms() { return static_cast<int64_t>(ticks_ms()) * 10; }

    // A sleep of about `ns` nanoseconds, for the pacing. By default whole milliseconds, rounded
    // down; a host with a finer sleep keeps the nanoseconds.
    virtual void sleep_ns(uint64_t ns) { delay_ms(static_cast<uint32_t>(ns / 1000000)); }
};

// The host the core calls. Never null: a NullHost serves until another is installed.
Host& host();
// Installs `h` (which must outlive its use) or, with nullptr, the built-in NullHost again.
void set_host(Host* h);

}  // namespace zelvik
