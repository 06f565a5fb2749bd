// SPDX-License-Identifier: Zlib
#include "libretro/retro_frontend.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace zelvik::test {
namespace {

// Plays the front-end side of libretro for the tests: it opens the core's shared library, binds
// its retro_ functions into one table, and gives the core callbacks that all work on the single
// FrontendState returned by frontend(). Tests write options, keys and buttons into that state, run
// the core, then read frames, samples and messages back out. start_core has to come before
// load_content, because it installs the callbacks and initialises the core. Environment commands
// without a case here are answered with false.
bool environment(unsigned cmd, void* data) {
    FrontendState& f = frontend();
    switch (cmd) {
        case RETRO_ENVIRONMENT_GET_SYSTEM_DIRECTORY:
            *static_cast<const char**>(data) = f.system_dir.c_str();
            return true;
        case RETRO_ENVIRONMENT_SET_PIXEL_FORMAT:
            f.pixel_format = *static_cast<const retro_pixel_format*>(data);
            return true;
        case RETRO_ENVIRONMENT_GET_CORE_OPTIONS_VERSION:
            *static_cast<unsigned*>(data) = f.options_version;
            return true;
        case RETRO_ENVIRONMENT_SET_CORE_OPTIONS_V2: {
            // Below version 2 this form is refused and leaves option_defaults untouched, so
            // defaults can then come only from SET_VARIABLES.
            if (f.options_version < 2) return false;
            const auto* options = static_cast<const retro_core_options_v2*>(data);
            for (const retro_core_option_v2_definition* d = options->definitions; d->key; ++d) {
                f.option_defaults[d->key] = d->default_value ? d->default_value : "";
            }
            return true;
        }
        case RETRO_ENVIRONMENT_SET_VARIABLES: {
            for (const auto* v = static_cast<const retro_variable*>(data); v->key; ++v) {
                // "Description; default|other|..."
                std::string text = v->value;
                // For "Region; auto|ntsc|pal" start is 8 and the bar is at 12, so the default is
                // the four characters "auto". With a single choice and no bar, find gives npos and
                // substr takes the rest of the text.
                const size_t start = text.find("; ") + 2;
                f.option_defaults[v->key] = text.substr(start, text.find('|', start) - start);
            }
            return true;
        }
        case RETRO_ENVIRONMENT_GET_VARIABLE: {
            auto* var = static_cast<retro_variable*>(data);
            // A value the test put in options wins over the core's own default.
            auto it = f.options.find(var->key);
            if (it == f.options.end()) it = f.option_defaults.find(var->key);
            var->value = it == f.option_defaults.end() ? nullptr : it->second.c_str();
            return var->value != nullptr;
        }
        case RETRO_ENVIRONMENT_GET_VARIABLE_UPDATE:
            *static_cast<bool*>(data) = f.options_updated;
            // Reading clears the flag, so each time a test sets it the core sees one update, not
            // one every frame.
            f.options_updated = false;
            return true;
        case RETRO_ENVIRONMENT_GET_CAN_DUPE:
            *static_cast<bool*>(data) = true;
            return true;
        case RETRO_ENVIRONMENT_GET_MESSAGE_INTERFACE_VERSION:
            *static_cast<unsigned*>(data) = 1;
            return true;
        case RETRO_ENVIRONMENT_SET_MESSAGE_EXT:
            f.messages.push_back(static_cast<const retro_message_ext*>(data)->msg);
            return true;
        case RETRO_ENVIRONMENT_SET_MESSAGE:
            f.messages.push_back(static_cast<const retro_message*>(data)->msg);
            return true;
        case RETRO_ENVIRONMENT_SET_MEMORY_MAPS: {
            const auto* map = static_cast<const retro_memory_map*>(data);
            // Only the descriptors are copied; their ptr fields still point into the core's memory
            // and are good only as long as that memory is.
            f.memory_map.assign(map->descriptors, map->descriptors + map->num_descriptors);
            return true;
        }
        case RETRO_ENVIRONMENT_SET_SUPPORT_ACHIEVEMENTS:
            f.achievements = *static_cast<const bool*>(data);
            return true;
        case RETRO_ENVIRONMENT_SET_INPUT_DESCRIPTORS:
            f.input_descriptors = true;
            return true;
        case RETRO_ENVIRONMENT_SET_SYSTEM_AV_INFO:
            ++f.av_info_changes;
            f.last_av_info = *static_cast<const retro_system_av_info*>(data);
            return true;
        case RETRO_ENVIRONMENT_SET_GEOMETRY:
            ++f.geometry_changes;
            f.last_geometry = *static_cast<const retro_game_geometry*>(data);
            return true;
        case RETRO_ENVIRONMENT_SET_CONTROLLER_INFO:
        case RETRO_ENVIRONMENT_SET_SUPPORT_NO_GAME:
            return true;
        default:
            return false;
    }
}

void video_refresh(const void* data, unsigned width, unsigned height, size_t pitch) {
    FrontendState& f = frontend();
    ++f.frames;
    // Null data means "show the last frame again", which the core may send because GET_CAN_DUPE is
    // answered with true. The stored pixels and size stay as they were.
    if (!data) {
        ++f.duplicated_frames;
        return;
    }
    f.frame_width = width;
    f.frame_height = height;
    f.frame.resize(static_cast<size_t>(width) * height);
    // pitch is in bytes and may exceed width * 4, so rows are copied one at a time. The result is
    // packed: pixel (x, y) is at y * width + x, at four bytes a pixel.
    for (unsigned y = 0; y < height; ++y) {
        std::memcpy(f.frame.data() + static_cast<size_t>(y) * width,
                    static_cast<const uint8_t*>(data) + y * pitch, width * 4);
    }
}

void audio_sample(int16_t left, int16_t right) {
    frontend().samples.push_back(left);
    frontend().samples.push_back(right);
    // A lone stereo pair counts as a batch of one, so batch_frames always adds up to half of
    // samples.size().
    frontend().batch_frames.push_back(1);
}

size_t audio_batch(const int16_t* data, size_t frames) {
    // A frame is a left and right pair: 735 frames append 1470 values.
    frontend().samples.insert(frontend().samples.end(), data, data + 2 * frames);
    frontend().batch_frames.push_back(frames);
    return frames;
}

// Nothing to latch: input_state reads the shared state directly, so a test's change shows at the
// next query.
void input_poll() {}

int16_t input_state(unsigned port, unsigned device, unsigned index, unsigned id) {
    FrontendState& f = frontend();
    // The keyboard is answered before the port check, so it reads the same from any port.
    if (device == RETRO_DEVICE_KEYBOARD) return id < RETROK_LAST && f.keys[id] ? 1 : 0;
    if (port > 1) return 0;
    if (device == RETRO_DEVICE_JOYPAD) return id < 16 ? f.buttons[port][id] : 0;
    if (device == RETRO_DEVICE_ANALOG && index == RETRO_DEVICE_INDEX_ANALOG_LEFT && id < 2) {
        return f.analog[port][id];
    }
    return 0;
}

template <class F>
void bind(void* handle, F& out, const char* name) {
    void* symbol = dlsym(handle, name);
    // A failed ASSERT returns from this function only, which is why it returns void; the caller
    // goes on with the next name and the pointer stays unset.
    ASSERT_NE(symbol, nullptr) << name;
    out = reinterpret_cast<F>(symbol);
}

}  // namespace

FrontendState& frontend() {
    static FrontendState state;
    return state;
}

std::string core_path() {
    return ZELVIK_BUILD_DIR "/zelvik_libretro.so";
}

const RetroCore* retro_core() {
    static RetroCore core{};
    static bool loaded = false;
    if (loaded) return &core;
    // The handle is never closed, so the bound pointers last until the process ends. RTLD_NOW
    // makes unresolved functions fail here instead of at their first call.
    void* handle = dlopen(core_path().c_str(), RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(handle, nullptr) << dlerror();
    if (!handle) return nullptr;
    bind(handle, core.set_environment, "retro_set_environment");
    bind(handle, core.set_video_refresh, "retro_set_video_refresh");
    bind(handle, core.set_audio_sample, "retro_set_audio_sample");
    bind(handle, core.set_audio_sample_batch, "retro_set_audio_sample_batch");
    bind(handle, core.set_input_poll, "retro_set_input_poll");
    bind(handle, core.set_input_state, "retro_set_input_state");
    bind(handle, core.init, "retro_init");
    bind(handle, core.deinit, "retro_deinit");
    bind(handle, core.api_version, "retro_api_version");
    bind(handle, core.get_system_info, "retro_get_system_info");
    bind(handle, core.get_system_av_info, "retro_get_system_av_info");
    bind(handle, core.set_controller_port_device, "retro_set_controller_port_device");
    bind(handle, core.reset, "retro_reset");
    bind(handle, core.run, "retro_run");
    bind(handle, core.serialize_size, "retro_serialize_size");
    bind(handle, core.serialize, "retro_serialize");
    bind(handle, core.unserialize, "retro_unserialize");
    bind(handle, core.cheat_reset, "retro_cheat_reset");
    bind(handle, core.cheat_set, "retro_cheat_set");
    bind(handle, core.load_game, "retro_load_game");
    bind(handle, core.load_game_special, "retro_load_game_special");
    bind(handle, core.unload_game, "retro_unload_game");
    bind(handle, core.get_region, "retro_get_region");
    bind(handle, core.get_memory_data, "retro_get_memory_data");
    bind(handle, core.get_memory_size, "retro_get_memory_size");
    // One missing name leaves loaded false, so the table is withheld and the next call tries
    // again.
    loaded = !::testing::Test::HasFatalFailure();
    return loaded ? &core : nullptr;
}

void start_core() {
    const RetroCore* core = retro_core();
    // This leaves only start_core, so callers check HasFatalFailure before they use the core.
    ASSERT_NE(core, nullptr);
    core->set_environment(environment);
    core->set_video_refresh(video_refresh);
    core->set_audio_sample(audio_sample);
    core->set_audio_sample_batch(audio_batch);
    core->set_input_poll(input_poll);
    core->set_input_state(input_state);
    core->init();
}

bool load_content(const std::vector<uint8_t>& content, const char* path) {
    retro_game_info game{};
    game.path = path;
    // The core gets a pointer into the caller's vector, not a copy made here.
    game.data = content.data();
    game.size = content.size();
    return retro_core()->load_game(&game);
}

}  // namespace zelvik::test
