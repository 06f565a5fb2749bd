// SPDX-License-Identifier: Zlib
// Files the headless runner writes: the frame buffer as a binary PPM picture and the samples
// as a WAVE file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zelvik {

// 340 x 250 binary PPM (P6), every colour index mapped through the palette.
bool write_frame_ppm(const std::string& path, const uint8_t* frame_buffer);

// RIFF WAVE, PCM, mono, 44100 Hz, unsigned 8-bit.
bool write_wav(const std::string& path, const std::vector<uint8_t>& samples);

}  // namespace zelvik
