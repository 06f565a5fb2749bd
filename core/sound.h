// SPDX-License-Identifier: Zlib
// The console's sound: the VDC's 24-bit shift register sent bit by bit to the speaker, with
// its volume, two shift rates, recirculation, noise and the sound interrupt. One frame of
// samples is produced at each vertical blank from the per-line sound register.
#pragma once

#include <cstdint>

namespace zelvik {

// Samples per emulated frame, and the queue size above which a frame adds no sound.
inline constexpr int kSamplesPerFrame = 1056;
inline constexpr int kAudioFeedThreshold = 4224;
inline constexpr int kAudioSampleRate = 44100;

// Fills `buffer` with one frame of unsigned 8-bit samples (0..240, silence 0). The shift
// register itself is not written back. Raises the sound interrupt once until the program
// reads the status register.
void generate_sound(uint8_t* buffer);

}  // namespace zelvik
