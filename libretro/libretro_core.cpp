// SPDX-License-Identifier: Zlib
// The libretro entry points: Zelvik's core behind the API that RetroArch and other front-ends
// load. One game at a time, as the core has one machine.
#include <libretro.h>

#include <zlib.h>

#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/cartridge.h"
#include "core/cpu.h"
#include "core/host.h"
#include "core/machine.h"
#include "core/picture.h"
#include "core/sound.h"
#include "core/utf8_file.h"
#include "libretro/core_options.h"
#include "libretro/input.h"
#include "libretro/retro_host.h"
#include "libretro/state.h"

#ifndef ZELVIK_VERSION
#define ZELVIK_VERSION "0"
#endif

namespace zelvik::libretro {
namespace {

// Set by the front-end through the retro_set_* functions below. Calls through environment outside
// retro_init have no null check, so retro_set_environment has to come first.
retro_environment_t environment = nullptr;
retro_video_refresh_t video_refresh = nullptr;
retro_audio_sample_t audio_sample = nullptr;
retro_audio_sample_batch_t audio_batch = nullptr;
retro_input_poll_t input_poll = nullptr;
retro_input_state_t input_state = nullptr;
// Null until retro_init, and when the front-end offers no log; log() then writes to stderr.
retro_log_printf_t log_printf = nullptr;

// The core's Host while a game is loaded: read_input sets its keys, and send_sound empties its
// samples after the frame.
RetroHost retro_host;
CoreSettings settings;
std::array<unsigned, kPortCount> port_devices = {RETRO_DEVICE_JOYPAD, RETRO_DEVICE_JOYPAD};
bool game_loaded = false;
int shown_frame_rate = 0;  // the frame rate the front-end was last told
bool shown_scanlines = false;

// The picture handed to the front-end: 340 x 250, or 340 x 500 with scanlines.
constexpr int kMaxPictureHeight = ConsoleFrame::kMaxHeight;
ConsoleFrame picture;
bool can_dupe = false;  // the front-end shows the last picture again for a null one
// One frame of stereo sound at 44,100 Hz: 735 frames at 60 Hz, 882 at 50 Hz.
std::array<int16_t, 2 * kSamplesPerFrame> sound;

// Text that does not fit in 1024 bytes with its terminator is cut short. The line break is added
// here, so formats need none.
void log(retro_log_level level, const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (log_printf) {
        log_printf(level, "%s\n", text);
    } else {
        std::fprintf(stderr, "%s\n", text);
    }
}

// A message on the front-end's screen, and in its log.
void notify(retro_log_level level, const std::string& text) {
    // Passed as an argument, not as the format: a path in the text may contain a percent sign.
    log(level, "%s", text.c_str());
    // Stays 0 if the front-end does not answer, which leads to the older message call below. So
    // does a refused SET_MESSAGE_EXT.
    unsigned version = 0;
    if (environment(RETRO_ENVIRONMENT_GET_MESSAGE_INTERFACE_VERSION, &version) && version >= 1) {
        retro_message_ext message{};
        message.msg = text.c_str();
        message.duration = 6000;
        message.level = level;
        message.target = RETRO_MESSAGE_TARGET_ALL;
        message.type = RETRO_MESSAGE_TYPE_NOTIFICATION;
        message.progress = -1;
        if (environment(RETRO_ENVIRONMENT_SET_MESSAGE_EXT, &message)) return;
    }
    // This form counts its duration in frames: 360 are 6 seconds at 60 Hz, like the 6000
    // milliseconds above.
    retro_message message{text.c_str(), 360};
    environment(RETRO_ENVIRONMENT_SET_MESSAGE, &message);
}

int picture_height() {
    return settings.scanlines ? kMaxPictureHeight : kFrameHeight;
}
// The maximum is the scanline height whatever the setting, so scanlines can be switched on during
// a game by SET_GEOMETRY, which must stay within the maximum. The fixed 4:3 ratio keeps the
// picture's shape when its height doubles.
retro_game_geometry geometry() {
    retro_game_geometry g{};
    g.base_width = kFrameWidth;
    g.base_height = static_cast<unsigned>(picture_height());
    g.max_width = kFrameWidth;
    g.max_height = kMaxPictureHeight;
    g.aspect_ratio = 4.0f / 3.0f;
    return g;
}

retro_system_av_info av_info() {
    retro_system_av_info info{};
    info.geometry = geometry();
    info.timing.fps = machine.frame_rate > 0 ? machine.frame_rate : 60;
    info.timing.sample_rate = kAudioSampleRate;
    return info;
}

// The whole RAM as one block for achievements and memory reads: 64 bytes of internal RAM at
// 0x000, then the 256 bytes of external RAM at 0x040. The machine keeps them side by side.
constexpr std::size_t kSystemRamSize = sizeof machine.internal_ram + sizeof machine.ext_ram;
// retro_get_memory_data gives out a single pointer for both RAMs, so ext_ram has to start right
// after the last byte of internal_ram; otherwise retro_load_game refuses the game.
bool system_ram_is_one_block() {
    return machine.ext_ram == machine.internal_ram + sizeof machine.internal_ram;
}

// An address belongs to a descriptor when its bits under the select mask equal the start. 0x0C5 &
// 0x180 is 0x080, so that address falls in the third block, at ext_ram + 0x40 + 0x45, which is
// offset 0x85, the address less 0x040. The array is static so that it outlives the call.
void declare_memory_map() {
    // Each block is split where its start is not a multiple of its length, so that every
    // descriptor is one select mask: 0x040-0x07F, 0x080-0x0FF and 0x100-0x13F.
    static retro_memory_descriptor descriptors[] = {
        {RETRO_MEMDESC_SYSTEM_RAM, machine.internal_ram, 0, 0x000, 0x1C0, 0, 0x40, nullptr},
        {RETRO_MEMDESC_SYSTEM_RAM, machine.ext_ram, 0x00, 0x040, 0x1C0, 0, 0x40, nullptr},
        {RETRO_MEMDESC_SYSTEM_RAM, machine.ext_ram, 0x40, 0x080, 0x180, 0, 0x80, nullptr},
        {RETRO_MEMDESC_SYSTEM_RAM, machine.ext_ram, 0xC0, 0x100, 0x1C0, 0, 0x40, nullptr},
    };
    retro_memory_map map{descriptors, sizeof descriptors / sizeof descriptors[0]};
    environment(RETRO_ENVIRONMENT_SET_MEMORY_MAPS, &map);
    bool achievements = true;
    environment(RETRO_ENVIRONMENT_SET_SUPPORT_ACHIEVEMENTS, &achievements);
}

// The options as the front-end holds them now: the region's timing, the picture's geometry
// and the buttons' descriptors follow at once.
void apply_settings() {
    const CoreSettings before = settings;
    settings = read_core_settings(environment);
    if (settings.button_keys != before.button_keys) {
        environment(RETRO_ENVIRONMENT_SET_INPUT_DESCRIPTORS,
                    const_cast<retro_input_descriptor*>(input_descriptors(settings)));
    }
    // Without a game only the settings are stored; retro_load_game reads them again and sets the
    // region itself.
    if (!game_loaded) return;
    if (settings.region != machine.region) {
        machine.region = settings.region;
        apply_region_timing();
    }
}

// Tells the front-end a new frame rate (after a region change or a state of another one) or a
// new picture height (scanlines).
void announce_av_changes() {
    // The shown values change only when the front-end accepts, so a refused call is tried again on
    // the next frame. SET_SYSTEM_AV_INFO also carries the geometry, so one accepted call covers a
    // change of both, and the second test then finds nothing to do.
    if (machine.frame_rate != shown_frame_rate) {
        retro_system_av_info info = av_info();
        if (environment(RETRO_ENVIRONMENT_SET_SYSTEM_AV_INFO, &info)) {
            shown_frame_rate = machine.frame_rate;
            shown_scanlines = settings.scanlines;
        }
    }
    if (settings.scanlines != shown_scanlines) {
        retro_game_geometry g = geometry();
        if (environment(RETRO_ENVIRONMENT_SET_GEOMETRY, &g)) shown_scanlines = settings.scanlines;
    }
}

bool load_bios() {
    const char* dir = nullptr;
    // The front-end may answer yes and still give a null folder. Ruling out an empty one also
    // keeps path.back() below valid.
    if (!environment(RETRO_ENVIRONMENT_GET_SYSTEM_DIRECTORY, &dir) || !dir || !*dir) {
        notify(RETRO_LOG_ERROR, "Zelvik: the front-end names no system folder, where the BIOS " +
                                    settings.bios_file + " must be");
        return false;
    }
#ifdef _WIN32
    const char separator = '\\';
#else
    const char separator = '/';
#endif
    std::string path = dir;
    // A folder "system" and g7000.bin give "system/g7000.bin", with no doubled separator if the
    // folder already ends in one.
    if (path.back() != '/' && path.back() != separator) path += separator;
    path += settings.bios_file;
    uint8_t bios[kBiosSize];
    if (!read_bios(path.c_str(), bios)) {
        // The second open only picks the message: a file that opens is reported as too short, one
        // that does not as missing.
        std::FILE* f = open_utf8_file(path.c_str(), "rb");
        if (f) {
            std::fclose(f);
            notify(RETRO_LOG_ERROR,
                   "Zelvik: the BIOS " + path + " is not a BIOS: it is shorter than 1 KB");
        } else {
            notify(RETRO_LOG_ERROR, "Zelvik: BIOS not found: put " + settings.bios_file +
                                        " (the console's 1 KB BIOS) into the system folder " + dir);
        }
        return false;
    }
    install_bios(bios);
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), bios, kBiosSize);
    log(RETRO_LOG_INFO, "Zelvik: BIOS loaded: %s  CRC=%08lX", path.c_str(), crc);
    return true;
}

void reset_console() {
    reset_cpu();
    reset_machine();
    machine.limit_speed = 0;  // the front-end paces the frames
}

// Sends a full frame's worth even if the core made fewer samples, filling the rest with silence,
// so that the sound keeps the announced rate: 44100 / 60 = 735 stereo frames, 44100 / 50 = 882.
// The cap at kSamplesPerFrame keeps the loop inside the sound buffer should a lower frame rate ask
// for more.
void send_sound() {
    const int count = kAudioSampleRate / (machine.frame_rate > 0 ? machine.frame_rate : 60);
    const std::size_t frames =
        static_cast<std::size_t>(count < kSamplesPerFrame ? count : kSamplesPerFrame);
    if (audio_batch) {
        for (std::size_t i = 0; i < frames; ++i) {
            // Unsigned 8-bit samples with silence at 0, widened to 16 bits.
            const int16_t s = i < retro_host.sample_count
                                  ? static_cast<int16_t>(retro_host.samples[i] << 7)
                                  : int16_t{0};
            // A shift of 7 takes 255 to 32640, which fits int16_t; a shift of 8 would not. Both
            // channels get the same value.
            sound[2 * i] = s;
            sound[2 * i + 1] = s;
        }
        audio_batch(sound.data(), frames);
    }
    retro_host.sample_count = 0;
}

}  // namespace
}  // namespace zelvik::libretro

using namespace zelvik;
using namespace zelvik::libretro;

RETRO_API void retro_set_environment(retro_environment_t cb) {
    environment = cb;
    declare_core_options(cb);
    static const retro_controller_description kJoystick[] = {{"Joystick", RETRO_DEVICE_JOYPAD}};
    static const retro_controller_info kPorts[] = {{kJoystick, 1}, {kJoystick, 1}, {nullptr, 0}};
    cb(RETRO_ENVIRONMENT_SET_CONTROLLER_INFO, const_cast<retro_controller_info*>(kPorts));
    bool no_game = false;
    cb(RETRO_ENVIRONMENT_SET_SUPPORT_NO_GAME, &no_game);
}

RETRO_API void retro_set_video_refresh(retro_video_refresh_t cb) {
    video_refresh = cb;
}
RETRO_API void retro_set_audio_sample(retro_audio_sample_t cb) {
    audio_sample = cb;
}
RETRO_API void retro_set_audio_sample_batch(retro_audio_sample_batch_t cb) {
    audio_batch = cb;
}
RETRO_API void retro_set_input_poll(retro_input_poll_t cb) {
    input_poll = cb;
}
RETRO_API void retro_set_input_state(retro_input_state_t cb) {
    input_state = cb;
}

RETRO_API void retro_init(void) {
    retro_log_callback logging{};
    log_printf = environment && environment(RETRO_ENVIRONMENT_GET_LOG_INTERFACE, &logging)
                     ? logging.log
                     : nullptr;
}

RETRO_API void retro_deinit(void) {
    // The core must not keep a pointer to the host, nor log() the front-end's function, once the
    // front-end is done with the core.
    set_host(nullptr);
    game_loaded = false;
    log_printf = nullptr;
}

RETRO_API unsigned retro_api_version(void) {
    return RETRO_API_VERSION;
}

RETRO_API void retro_get_system_info(retro_system_info* info) {
    std::memset(info, 0, sizeof *info);
    info->library_name = "Zelvik";
    info->library_version = ZELVIK_VERSION;
    info->valid_extensions = "bin|rom";
    // With false the front-end normally hands over the file's contents, so retro_load_game tries
    // data before path.
    info->need_fullpath = false;
    info->block_extract = false;
}

RETRO_API void retro_get_system_av_info(retro_system_av_info* info) {
    *info = av_info();
}

RETRO_API void retro_set_controller_port_device(unsigned port, unsigned device) {
    if (port < kPortCount) port_devices[port] = device;
}

RETRO_API void retro_reset(void) {
    if (game_loaded) reset_console();
}

// Options come first, so that a new region or scanline setting is announced before the frame that
// uses it. Then input is polled and read, the frame run, and its picture and sound handed over.
RETRO_API void retro_run(void) {
    bool updated = false;
    if (environment(RETRO_ENVIRONMENT_GET_VARIABLE_UPDATE, &updated) && updated) apply_settings();
    announce_av_changes();

    // input_state answers from the last poll, so this has to precede read_input.
    input_poll();
    read_input(input_state, settings, port_devices, retro_host);

    // append_audio adds after what is already kept, so the count must be 0 when the frame starts.
    retro_host.sample_count = 0;
    run_frame();

    // Every frame is drawn and every frame's sound sent, whatever GET_AUDIO_VIDEO_ENABLE says:
    // RetroArch 1.14 answers "neither" with its null drivers and still takes its screenshot
    // from the last frame; a frame that repeats the last one costs a comparison.
    const bool changed = picture.update(machine.frame_buffer, settings.scanlines);
    // A null picture tells the front-end to repeat the last one, allowed only if it answered
    // GET_CAN_DUPE with yes. The pitch is in bytes, 4 to an XRGB8888 pixel.
    video_refresh(changed || !can_dupe ? picture.pixels() : nullptr, kFrameWidth,
                  static_cast<unsigned>(picture.height()), ConsoleFrame::kPitchPixels * 4);
    send_sound();
}

RETRO_API size_t retro_serialize_size(void) {
    return state_size();
}

// A state is tagged with the loaded cartridge and BIOS, so there is none without a game.
RETRO_API bool retro_serialize(void* data, size_t size) {
    return game_loaded && write_state(data, size);
}

RETRO_API bool retro_unserialize(const void* data, size_t size) {
    return game_loaded && read_state(data, size);
}

RETRO_API void retro_cheat_reset(void) {}

RETRO_API void retro_cheat_set(unsigned, bool, const char*) {}

RETRO_API bool retro_load_game(const retro_game_info* game) {
    if (!game) return false;
    if (!system_ram_is_one_block()) {
        log(RETRO_LOG_ERROR, "Zelvik: the machine's internal and external RAM are not one block");
        return false;
    }
    retro_pixel_format format = RETRO_PIXEL_FORMAT_XRGB8888;
    if (!environment(RETRO_ENVIRONMENT_SET_PIXEL_FORMAT, &format)) {
        log(RETRO_LOG_ERROR, "Zelvik: the front-end cannot show XRGB8888 pictures");
        return false;
    }
    // Read before load_bios, which needs the name of the BIOS file.
    settings = read_core_settings(environment);
    prepare_run(false);
    if (!load_bios()) return false;

    const char* name = game->path ? game->path : "(content)";
    const bool loaded =
        game->data ? load_cartridge_image(static_cast<const uint8_t*>(game->data), game->size, name)
                   : game->path && load_cartridge(game->path);
    if (!loaded) {
        notify(RETRO_LOG_ERROR, std::string("Zelvik: cannot load the cartridge ") + name +
                                    " (its size must be whole kilobytes, 2 KB to 1 MB)");
        return false;
    }
    // The machine outlives a game, so requests left from the last one are cleared here.
    machine.quit_requested = 0;
    machine.reset_requested = 0;
    machine.region = settings.region;
    // can_dupe may still hold the last game's answer, so a refused query sets it back to false.
    if (!environment(RETRO_ENVIRONMENT_GET_CAN_DUPE, &can_dupe)) can_dupe = false;
    picture.invalidate();
    set_host(&retro_host);
    reset_console();
    machine.sound_irq_flag = 0;
    game_loaded = true;
    // The front-end asks retro_get_system_av_info after a successful load, so these values count
    // as told, and the first retro_run announces nothing unless something has changed since.
    shown_frame_rate = machine.frame_rate;
    shown_scanlines = settings.scanlines;

    environment(RETRO_ENVIRONMENT_SET_INPUT_DESCRIPTORS,
                const_cast<retro_input_descriptor*>(input_descriptors(settings)));
    declare_memory_map();
    std::fflush(stdout);
    return true;
}

RETRO_API bool retro_load_game_special(unsigned, const retro_game_info*, size_t) {
    return false;
}

RETRO_API void retro_unload_game(void) {
    game_loaded = false;
    set_host(nullptr);
}

RETRO_API unsigned retro_get_region(void) {
    // A rate other than 50, including one not set, counts as NTSC.
    return machine.frame_rate == 50 ? RETRO_REGION_PAL : RETRO_REGION_NTSC;
}

RETRO_API void* retro_get_memory_data(unsigned id) {
    // The pointer also covers ext_ram, 64 + 256 = 320 bytes in all. Other ids, such as save RAM,
    // get null here and size 0 below.
    if (id == RETRO_MEMORY_SYSTEM_RAM && system_ram_is_one_block()) return machine.internal_ram;
    return nullptr;
}

RETRO_API size_t retro_get_memory_size(unsigned id) {
    if (id == RETRO_MEMORY_SYSTEM_RAM && system_ram_is_one_block()) return kSystemRamSize;
    return 0;
}
