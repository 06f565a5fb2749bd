// SPDX-License-Identifier: Zlib
// The console's sound through an SDL audio stream on the default playback device: unsigned
// 8-bit, mono, 44100 Hz. The stream is opened once per game run and fed one frame of samples
// at each vertical blank while its queue is short; SDL's audio thread drains it.
#pragma once

#include <SDL3/SDL.h>

#include <cstdint>

namespace zelvik {

// Opens and resumes the stream when `machine.sound_enabled` is set and no stream exists, with
// its log line. On any failure it logs why and clears `sound_enabled`, so the game run stays
// silent from then on.
void open_audio();

// Destroys the stream, forgets it and clears `sound_enabled` (end of a game run).
void close_audio();

// The stream, or null.
SDL_AudioStream* audio_stream();

// Bytes waiting in the stream; negative when SDL cannot tell or there is no stream.
int audio_queued_bytes();

// Appends samples to the stream; a failure is logged and the samples are dropped.
bool append_audio_samples(const uint8_t* samples, int count);

}  // namespace zelvik
