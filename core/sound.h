// SPDX-License-Identifier: Zlib
// Sound of the VDC: one frame of samples made from the shift register and the per-line sound
// control register, produced at the start of each vertical blank.
#pragma once

#include <cstdint>

namespace zelvik {

// Samples produced per emulated frame (unsigned 8-bit, mono, 44100 Hz).
inline constexpr int kSamplesPerFrame = 1056;
// At most this many bytes may wait in the audio stream for a frame of sound to be added.
inline constexpr int kAudioFeedThreshold = 4224;

// Fills `buffer` with kSamplesPerFrame samples; may raise the sound interrupt.
void generate_sound(uint8_t* buffer);

}  // namespace zelvik
