// SPDX-License-Identifier: Zlib
// Command line of zelvik-headless:
//   zelvik-headless --bios PATH --rom PATH [--region auto|pal|ntsc] [--frames N]
//                   [--hold LIST] [--change-inputs N] [--state] [--frame-out FILE.ppm]
//                   [--audio-out FILE.wav] [--load-state FILE] [--save-state FILE]
#pragma once

#include <string>
#include <vector>

#include "core/region.h"

namespace zelvik {

// One input held for the whole run: a console key code (1-46) or a joystick control.
struct HeldInput {
    int key_code = 0;   // console key code, 0 for a joystick control
    int joystick = -1;  // 0 or 1 (joy0 = joysticks[0]) for a joystick control
    int control = -1;   // 0 up, 1 down, 2 left, 3 right, 4 fire
};

struct HeadlessOptions {
    std::string bios_path;
    std::string rom_path;
    Region region = Region::kAuto;
    long frames = 60;
    std::vector<HeldInput> held;
    // Every this many frames (0: never) the held inputs change to a new pick from a fixed
    // pseudo-random sequence: one console key or none, and any controls of both joysticks.
    long change_inputs = 0;
    bool state = false;
    std::string frame_out;
    std::string audio_out;
    std::string load_state;  // restored after the BIOS and cartridge, before the frames
    std::string save_state;  // written after the frames
};

// The most sound bytes one frame makes, and the most a run keeps for --audio-out (over an
// hour of sound), so a long run asks for a WAVE file the memory can hold.
inline constexpr long kMaxSoundBytesPerFrame = 1056;
inline constexpr long kMaxAudioOutFrames = (256L << 20) / kMaxSoundBytesPerFrame;

// Parses argv[1..argc-1]; on failure returns false with a one-line message in `error`.
bool parse_headless_options(int argc, char** argv, HeadlessOptions& options, std::string& error);

// Parses one --hold name ("a", "space", "joy1.fire", ...).
bool parse_held_input(const std::string& name, HeldInput& input);

}  // namespace zelvik
