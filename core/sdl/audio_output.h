// SPDX-License-Identifier: Zlib
// The console's sound through an SDL audio stream on the default playback device: unsigned
// 8-bit, mono, 44100 Hz. The stream is opened once per game run and fed one frame of samples
// at each vertical blank while its queue is short; SDL's audio thread drains it.
#pragma once

#include <SDL3/SDL.h>

#include <cstdint>

#include "core/sound.h"

namespace zelvik {

// What the queue holds before the first frame of a game run and after the game stood still:
// three frames of silence. The vertical blanks that follow still find it at or below the feed
// threshold and add their sound, and the device never finds it empty while frames come at full
// speed; the latency stays within the threshold plus one frame, as in steady play.
inline constexpr int kAudioPrimeBytes = 3 * kSamplesPerFrame;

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

// Tops the queue up to kAudioPrimeBytes with the console's silence (samples of 0), keeping what
// it holds. Nothing without a stream.
void prime_audio();

// Drops the sound waiting in the queue (it belongs to the time before a pause or a state load),
// then primes it. Nothing without a stream.
void reprime_audio();

}  // namespace zelvik
