// SPDX-License-Identifier: Zlib
// A small libretro front-end for the tests: it loads the built zelvik_libretro module with the
// dynamic loader and drives it through its retro_* functions only, answering the environment
// calls a core of this kind makes and keeping what the core hands over (frames, samples,
// messages, the memory map, new timing and geometry).
#pragma once

#include <libretro.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace zelvik::test {

struct RetroCore {
    void (*set_environment)(retro_environment_t);
    void (*set_video_refresh)(retro_video_refresh_t);
    void (*set_audio_sample)(retro_audio_sample_t);
    void (*set_audio_sample_batch)(retro_audio_sample_batch_t);
    void (*set_input_poll)(retro_input_poll_t);
    void (*set_input_state)(retro_input_state_t);
    void (*init)();
    void (*deinit)();
    unsigned (*api_version)();
    void (*get_system_info)(retro_system_info*);
    void (*get_system_av_info)(retro_system_av_info*);
    void (*set_controller_port_device)(unsigned, unsigned);
    void (*reset)();
    void (*run)();
    size_t (*serialize_size)();
    bool (*serialize)(void*, size_t);
    bool (*unserialize)(const void*, size_t);
    void (*cheat_reset)();
    void (*cheat_set)(unsigned, bool, const char*);
    bool (*load_game)(const retro_game_info*);
    bool (*load_game_special)(unsigned, const retro_game_info*, size_t);
    void (*unload_game)();
    unsigned (*get_region)();
    void* (*get_memory_data)(unsigned);
    size_t (*get_memory_size)(unsigned);
};

// What the front-end holds and what the core handed it. One front-end per process, as the
// callbacks of the API carry no context.
struct FrontendState {
    std::string system_dir;
    std::map<std::string, std::string> options;  // values the core reads
    std::map<std::string, std::string> option_defaults;
    bool options_updated = false;
    unsigned options_version = 2;

    retro_pixel_format pixel_format = RETRO_PIXEL_FORMAT_0RGB1555;
    std::vector<std::string> messages;  // SET_MESSAGE, SET_MESSAGE_EXT and the log
    std::vector<retro_memory_descriptor> memory_map;
    bool achievements = false;
    bool input_descriptors = false;
    int av_info_changes = 0;
    retro_system_av_info last_av_info{};
    int geometry_changes = 0;
    retro_game_geometry last_geometry{};

    // The last frame, copied, and every frame's size.
    std::vector<uint32_t> frame;
    unsigned frame_width = 0;
    unsigned frame_height = 0;
    int frames = 0;
    int duplicated_frames = 0;
    // Stereo samples of every batch since the last clear, and the size of each batch.
    std::vector<int16_t> samples;
    std::vector<size_t> batch_frames;

    // Input the core polls.
    bool keys[RETROK_LAST] = {};
    int16_t buttons[2][16] = {};
    int16_t analog[2][2] = {};
};

FrontendState& frontend();

// The module, loaded once; null (with a test failure) when it cannot be loaded.
const RetroCore* retro_core();

// retro_set_environment and the other callbacks, then retro_init: a front-end's start.
void start_core();

// Loads `content` as a game with the data in memory; the front-end state's options and
// system folder must be set before.
bool load_content(const std::vector<uint8_t>& content, const char* path = "game.bin");

// The path of the built module.
std::string core_path();

}  // namespace zelvik::test
