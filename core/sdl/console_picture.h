// SPDX-License-Identifier: Zlib
// The console picture as a PNG file's bytes: the visible 320 × 240 part of the frame buffer in
// the video chip's sixteen colours, as an 8-bit paletted image encoded by SDL_image. Used for
// the pictures taken during play and the thumbnails of saved states; writing the bytes to a
// file is the caller's business.
#pragma once

#include <cstdint>
#include <vector>

#include "core/machine.h"

namespace zelvik {

inline constexpr int kPictureWidth = 320;
inline constexpr int kPictureHeight = 240;

// The PNG of `frame_buffer` (kFrameBytes colour indices); empty when SDL cannot make it.
std::vector<uint8_t> console_picture_png(const uint8_t* frame_buffer);

}  // namespace zelvik
