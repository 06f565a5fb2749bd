// SPDX-License-Identifier: Zlib
// SDL audio stream of a game run.
#include "core/sdl/audio_output.h"

#include <cstdio>
#include <memory>

#include "core/machine.h"
#include "core/sound.h"

namespace zelvik {
namespace {

struct AudioStreamDeleter {
    void operator()(SDL_AudioStream* stream) const { SDL_DestroyAudioStream(stream); }
};

std::unique_ptr<SDL_AudioStream, AudioStreamDeleter>& stream_slot() {
    static std::unique_ptr<SDL_AudioStream, AudioStreamDeleter> stream;
    return stream;
}

// The console's silence, enough of it to prime an empty queue in one append.
constexpr uint8_t kSilence[kAudioPrimeBytes] = {};

}  // namespace

void open_audio() {
    auto& stream = stream_slot();
    if (!machine.sound_enabled || stream) return;
    const SDL_AudioSpec format = {SDL_AUDIO_U8, 1, kAudioSampleRate};
    stream.reset(
        SDL_OpenAudioDeviceStream(SDL_AUDIO_DEVICE_DEFAULT_PLAYBACK, &format, nullptr, nullptr));
    if (stream) {
        if (SDL_ResumeAudioStreamDevice(stream.get())) {
            std::printf("SDL3 audio initialized: 44100 Hz, mono, 8-bit\n");
            return;
        }
        std::printf("SDL audio resume failed: %s\n", SDL_GetError());
        stream.reset();
    } else {
        std::printf("SDL audio stream creation failed: %s\n", SDL_GetError());
    }
    machine.sound_enabled = 0;
}

void close_audio() {
    stream_slot().reset();
    machine.sound_enabled = 0;
}

SDL_AudioStream* audio_stream() {
    return stream_slot().get();
}

int audio_queued_bytes() {
    SDL_AudioStream* stream = audio_stream();
    return stream ? SDL_GetAudioStreamQueued(stream) : -1;
}

bool append_audio_samples(const uint8_t* samples, int count) {
    if (SDL_PutAudioStreamData(audio_stream(), samples, count)) return true;
    std::printf("SDL_PutAudioStreamData failed: %s\n", SDL_GetError());
    return false;
}

void prime_audio() {
    const int queued = audio_queued_bytes();
    if (queued < 0 || queued >= kAudioPrimeBytes) return;
    append_audio_samples(kSilence, kAudioPrimeBytes - queued);
}

void reprime_audio() {
    SDL_AudioStream* stream = audio_stream();
    if (!stream) return;
    SDL_ClearAudioStream(stream);
    prime_audio();
}

}  // namespace zelvik
