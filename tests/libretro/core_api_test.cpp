// SPDX-License-Identifier: Zlib
// The libretro core driven through its public functions by the small front-end of
// retro_frontend.h: loading, frames and sound as zelvik-headless gives them, the options,
// input, states that replay exactly, and the RAM map that achievements read.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "libretro/retro_frontend.h"
#include "libretro/test_programs.h"
#include "support/temp_folder.h"
#include "tools/headless_process.h"

namespace zelvik {
namespace {

using test::frontend;
using test::retro_core;

const std::string kBenchFolder = ZELVIK_TEST_DATA "/bench/";

std::vector<uint8_t> file_bytes(const std::string& path) {
    const std::string s = test::read_file(path);
    return std::vector<uint8_t>(s.begin(), s.end());
}

// Sets the last four bytes of `image` so that its CRC-32 is `crc`: each step runs the CRC's
// byte step backwards, and what is left at the front is those bytes exclusive-or the CRC
// register of the rest.
void give_crc(std::vector<uint8_t>& image, uint32_t crc) {
    uint32_t table[256];
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    uint32_t reg = ~crc;
    for (int i = 0; i < 4; ++i) {
        uint32_t j = 0;
        while ((table[j] >> 24) != (reg >> 24)) ++j;
        reg = ((reg ^ table[j]) << 8) | j;
    }
    const uint32_t front = ~static_cast<uint32_t>(
        crc32(crc32(0L, Z_NULL, 0), image.data(), static_cast<uInt>(image.size() - 4)));
    const uint32_t bytes = reg ^ front;
    for (int i = 0; i < 4; ++i)
        image[image.size() - 4 + i] = static_cast<uint8_t>(bytes >> (8 * i));
}

class CoreApi : public ::testing::Test {
  protected:
    void SetUp() override {
        frontend() = test::FrontendState{};
        frontend().system_dir = (temp / "system").string();
        std::filesystem::create_directories(temp / "system");
        ASSERT_TRUE(test::write_file(temp / "system" / "g7000.bin",
                                     test::read_file(kBenchFolder + "bios.bin")));
        test::start_core();
        ASSERT_FALSE(HasFatalFailure());
        core = retro_core();
    }
    void TearDown() override {
        if (core) {
            if (loaded) core->unload_game();
            core->deinit();
        }
    }

    bool load(const std::vector<uint8_t>& content) {
        loaded = test::load_content(content);
        return loaded;
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) core->run();
    }
    const uint8_t* ram() const {
        return static_cast<const uint8_t*>(core->get_memory_data(RETRO_MEMORY_SYSTEM_RAM));
    }
    // A game file for zelvik-headless.
    std::string write_game(const std::vector<uint8_t>& content, const std::string& name) {
        const std::filesystem::path path = temp / name;
        EXPECT_TRUE(test::write_file(path, std::string(content.begin(), content.end())));
        return path.string();
    }

    test::TempFolder temp;
    const test::RetroCore* core = nullptr;
    bool loaded = false;
};

TEST_F(CoreApi, DescribesItselfAsTheConsolesFullFrameAndSound) {
    EXPECT_EQ(core->api_version(), 1u);
    retro_system_info info{};
    core->get_system_info(&info);
    EXPECT_STREQ(info.library_name, "Zelvik");
    EXPECT_STREQ(info.valid_extensions, "bin|rom");
    EXPECT_FALSE(info.need_fullpath);

    ASSERT_TRUE(load(file_bytes(kBenchFolder + "video_busy.bin")));
    retro_system_av_info av{};
    core->get_system_av_info(&av);
    EXPECT_EQ(av.geometry.base_width, 340u);
    EXPECT_EQ(av.geometry.base_height, 250u);
    EXPECT_FLOAT_EQ(av.geometry.aspect_ratio, 4.0f / 3.0f);
    EXPECT_DOUBLE_EQ(av.timing.fps, 60.0);
    EXPECT_DOUBLE_EQ(av.timing.sample_rate, 44100.0);
    EXPECT_EQ(core->get_region(), static_cast<unsigned>(RETRO_REGION_NTSC));
    EXPECT_EQ(frontend().pixel_format, RETRO_PIXEL_FORMAT_XRGB8888);
    EXPECT_TRUE(frontend().input_descriptors);
    EXPECT_FALSE(core->load_game_special(1, nullptr, 0));
}

// The core's last frame and all of its sound against zelvik-headless on the same program for
// the same number of frames: pixels through the same palette, and each frame's first 735 (NTSC)
// or 882 (PAL) samples widened from 8 to 16 bits on both channels.
TEST_F(CoreApi, FramesAndSoundAreThoseOfZelvikHeadless) {
    const struct {
        const char* name;
        std::vector<uint8_t> content;
        const char* region;
        int frames;
        size_t samples_per_frame;
    } cases[] = {
        {"input echo", test::cartridge_image(test::kInputEchoSource), "ntsc", 61, 735},
        {"sound busy", file_bytes(kBenchFolder + "sound_busy.bin"), "pal", 45, 882},
        {"video busy", file_bytes(kBenchFolder + "video_busy.bin"), "auto", 30, 735},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frontend().options["zelvik_region"] = c.region;
        frontend().samples.clear();
        frontend().batch_frames.clear();
        ASSERT_TRUE(load(c.content));
        run(c.frames);
        core->unload_game();
        loaded = false;

        const std::string game = write_game(c.content, "game.bin");
        const test::HeadlessResult r = test::run_headless_program(
            "--bios " + test::shell_quote(kBenchFolder + "bios.bin") + " --rom " +
                test::shell_quote(game) + " --region " + c.region + " --frames " +
                std::to_string(c.frames) + " --frame-out " +
                test::shell_quote((temp / "frame.ppm").string()) + " --audio-out " +
                test::shell_quote((temp / "sound.wav").string()),
            temp / "err.txt");
        ASSERT_EQ(r.status, 0) << r.err;

        const std::string ppm = test::read_file(temp / "frame.ppm");
        const std::string header = "P6\n340 250\n255\n";
        ASSERT_EQ(ppm.size(), header.size() + 340 * 250 * 3);
        ASSERT_EQ(frontend().frame_width, 340u);
        ASSERT_EQ(frontend().frame_height, 250u);
        int different = 0;
        for (size_t i = 0; i < 340 * 250; ++i) {
            const auto* p = reinterpret_cast<const uint8_t*>(ppm.data() + header.size() + 3 * i);
            const uint32_t rgb = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
            if ((frontend().frame[i] & 0xFFFFFF) != rgb) ++different;
        }
        EXPECT_EQ(different, 0);

        const std::string wav = test::read_file(temp / "sound.wav");
        ASSERT_GE(wav.size(), 44u + static_cast<size_t>(c.frames) * 1056);
        ASSERT_EQ(frontend().batch_frames.size(), static_cast<size_t>(c.frames));
        for (size_t n : frontend().batch_frames) EXPECT_EQ(n, c.samples_per_frame);
        int wrong = 0;
        for (int f = 0; f < c.frames; ++f) {
            for (size_t i = 0; i < c.samples_per_frame; ++i) {
                const auto s = static_cast<uint8_t>(wav[44 + static_cast<size_t>(f) * 1056 + i]);
                const size_t at = 2 * (static_cast<size_t>(f) * c.samples_per_frame + i);
                const int16_t expected = static_cast<int16_t>(s << 7);
                if (frontend().samples[at] != expected || frontend().samples[at + 1] != expected) {
                    ++wrong;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(CoreApi, AMissingBiosOrABadCartridgeIsRefusedWithAMessage) {
    std::filesystem::remove(temp / "system" / "g7000.bin");
    EXPECT_FALSE(load(file_bytes(kBenchFolder + "video_busy.bin")));
    ASSERT_FALSE(frontend().messages.empty());
    EXPECT_NE(frontend().messages.back().find("g7000.bin"), std::string::npos)
        << frontend().messages.back();
    EXPECT_NE(frontend().messages.back().find(frontend().system_dir), std::string::npos)
        << frontend().messages.back();

    // A file too short for a BIOS.
    ASSERT_TRUE(test::write_file(temp / "system" / "g7000.bin", std::string(100, '\0')));
    EXPECT_FALSE(load(file_bytes(kBenchFolder + "video_busy.bin")));
    EXPECT_NE(frontend().messages.back().find("shorter than 1 KB"), std::string::npos)
        << frontend().messages.back();

    // The option names another file.
    ASSERT_TRUE(test::write_file(temp / "system" / "o2rom.bin",
                                 test::read_file(kBenchFolder + "bios.bin")));
    frontend().options["zelvik_bios"] = "o2rom.bin";
    EXPECT_TRUE(load(file_bytes(kBenchFolder + "video_busy.bin")));
    core->unload_game();
    loaded = false;

    frontend().messages.clear();
    EXPECT_FALSE(load(std::vector<uint8_t>(1000, 0)));
    ASSERT_FALSE(frontend().messages.empty());
    EXPECT_NE(frontend().messages.back().find("cannot load the cartridge"), std::string::npos);
    EXPECT_FALSE(load({}));
}

// A state made after some frames and loaded back gives the same frames, sound and memory as
// the frames that followed it the first time, with the input changing on the way; its size is
// the same before and after.
TEST_F(CoreApi, AStateLoadedBackReplaysTheSameFramesSoundAndMemory) {
    ASSERT_TRUE(load(file_bytes(kBenchFolder + "sound_busy.bin")));
    run(20);
    const size_t size = core->serialize_size();
    ASSERT_GT(size, 0u);
    std::vector<uint8_t> state(size);
    ASSERT_TRUE(core->serialize(state.data(), state.size()));

    struct Frame {
        std::vector<uint32_t> pixels;
        std::vector<int16_t> samples;
        std::vector<uint8_t> ram;
    };
    auto record = [&](int frames) {
        std::vector<Frame> out;
        for (int i = 0; i < frames; ++i) {
            frontend().buttons[0][RETRO_DEVICE_ID_JOYPAD_UP] = (i / 7) % 2;
            frontend().keys[RETROK_a] = i % 5 == 0;
            frontend().samples.clear();
            core->run();
            out.push_back(
                {frontend().frame, frontend().samples, std::vector<uint8_t>(ram(), ram() + 320)});
        }
        return out;
    };
    const std::vector<Frame> first = record(40);
    EXPECT_EQ(core->serialize_size(), size);
    ASSERT_TRUE(core->unserialize(state.data(), state.size()));
    const std::vector<Frame> again = record(40);
    for (size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(first[i].pixels == again[i].pixels);
        EXPECT_TRUE(first[i].samples == again[i].samples);
        EXPECT_TRUE(first[i].ram == again[i].ram);
    }

    // Bytes that are not a state of this game change nothing: another cartridge's, nothing
    // but zeros, a state cut short.
    std::vector<uint8_t> now(size);
    ASSERT_TRUE(core->serialize(now.data(), now.size()));
    std::vector<uint8_t> other = now;
    other[0] ^= 0x55;
    EXPECT_FALSE(core->unserialize(other.data(), other.size()));
    const std::vector<uint8_t> zeros(size, 0);
    EXPECT_FALSE(core->unserialize(zeros.data(), zeros.size()));
    EXPECT_FALSE(core->unserialize(now.data(), 10));
    std::vector<uint8_t> after(size);
    ASSERT_TRUE(core->serialize(after.data(), after.size()));
    EXPECT_TRUE(now == after);
    EXPECT_FALSE(core->serialize(after.data(), size - 1));
}

// The 64 bytes of internal RAM at 0x000-0x03F and the 256 of external RAM at 0x040-0x13F,
// through the memory map as a front-end resolves an address (the first descriptor whose select
// bits match) and through RETRO_MEMORY_SYSTEM_RAM.
TEST_F(CoreApi, TheMemoryMapHoldsInternalThenExternalRam) {
    ASSERT_TRUE(load(test::cartridge_image(test::kInputEchoSource)));
    run(5);
    ASSERT_EQ(core->get_memory_size(RETRO_MEMORY_SYSTEM_RAM), 320u);
    ASSERT_NE(ram(), nullptr);
    EXPECT_EQ(core->get_memory_size(RETRO_MEMORY_SAVE_RAM), 0u);
    EXPECT_TRUE(frontend().achievements);
    ASSERT_FALSE(frontend().memory_map.empty());
    for (size_t address = 0; address < 0x140; ++address) {
        SCOPED_TRACE(address);
        const retro_memory_descriptor* found = nullptr;
        for (const retro_memory_descriptor& d : frontend().memory_map) {
            if (((address ^ d.start) & d.select) == 0 && address - d.start < d.len) {
                found = &d;
                break;
            }
        }
        ASSERT_NE(found, nullptr);
        EXPECT_TRUE(found->flags & RETRO_MEMDESC_SYSTEM_RAM);
        EXPECT_EQ(
            static_cast<const uint8_t*>(found->ptr) + found->offset + (address - found->start),
            ram() + address);
    }
    // The program's counter, in internal RAM 0x30 and external RAM 0x7F.
    EXPECT_NE(ram()[0x30], 0);
    EXPECT_EQ(ram()[0x30], ram()[0x40 + 0x7F]);
}

// Each input and the RAM bytes where the echo program puts what the console read: keyboard
// row r at 0x10 + r (column c of a held key as (7 - c) << 5, bit 4 clear, the row in the low
// bits), joystick 0 at 0x20 and joystick 1 at 0x21 (active low).
TEST_F(CoreApi, JoypadsKeyboardAndMappedButtonsReachTheConsole) {
    struct Case {
        const char* name;
        unsigned key;  // RETROK code, 0 for none
        int port;      // joypad port, -1 for none
        unsigned button;
        int16_t stick_x;
        bool swap;
        int address;
        uint8_t value;
    };
    const Case cases[] = {
        {"key a (row 4, column 0)", RETROK_a, -1, 0, 0, false, 0x14, 0xE4},
        {"key return (row 5, column 7)", RETROK_RETURN, -1, 0, 0, false, 0x15, 0x05},
        {"key 0 (row 0, column 0)", RETROK_0, -1, 0, 0, false, 0x10, 0xE0},
        {"no key", 0, -1, 0, 0, false, 0x14, 0xF4},
        // The keys of the console's arithmetic row, from their second host keys too.
        {"keypad plus presses + (row 2, column 0)", RETROK_KP_PLUS, -1, 0, 0, false, 0x12, 0xE2},
        {"keypad * presses times (row 5, column 1)", RETROK_KP_MULTIPLY, -1, 0, 0, false, 0x15,
         0xC5},
        {"delete presses CLEAR (row 5, column 6)", RETROK_DELETE, -1, 0, 0, false, 0x15, 0x25},
        {"pad 1 up", 0, 0, RETRO_DEVICE_ID_JOYPAD_UP, 0, false, 0x20, 0xFE},
        {"pad 2 fire", 0, 1, RETRO_DEVICE_ID_JOYPAD_B, 0, false, 0x21, 0xEF},
        {"pad 1 left stick right", 0, 0, 0xFFFF, 30000, false, 0x20, 0xFD},
        {"pad 1 up, ports swapped", 0, 0, RETRO_DEVICE_ID_JOYPAD_UP, 0, true, 0x21, 0xFE},
        {"pad 1 A presses 1 (row 0, column 1)", 0, 0, RETRO_DEVICE_ID_JOYPAD_A, 0, false, 0x10,
         0xC0},
        {"pad 2 Start presses Return", 0, 1, RETRO_DEVICE_ID_JOYPAD_START, 0, false, 0x15, 0x05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frontend().options["zelvik_swap_ports"] = c.swap ? "enabled" : "disabled";
        ASSERT_TRUE(load(test::cartridge_image(test::kInputEchoSource)));
        std::memset(frontend().keys, 0, sizeof frontend().keys);
        std::memset(frontend().buttons, 0, sizeof frontend().buttons);
        std::memset(frontend().analog, 0, sizeof frontend().analog);
        if (c.key) frontend().keys[c.key] = true;
        if (c.port >= 0 && c.button < 16) frontend().buttons[c.port][c.button] = 1;
        if (c.port >= 0) frontend().analog[c.port][RETRO_DEVICE_ID_ANALOG_X] = c.stick_x;
        run(3);
        EXPECT_EQ(ram()[0x40 + c.address], c.value);
        core->unload_game();
        loaded = false;
    }
    std::memset(frontend().buttons, 0, sizeof frontend().buttons);

    // A button given another key by its option; a port without a device presses nothing.
    frontend().options["zelvik_swap_ports"] = "disabled";
    frontend().options["zelvik_button_a"] = "space";  // row 1, column 4
    ASSERT_TRUE(load(test::cartridge_image(test::kInputEchoSource)));
    frontend().buttons[0][RETRO_DEVICE_ID_JOYPAD_A] = 1;
    run(3);
    EXPECT_EQ(ram()[0x40 + 0x11], 0x61);
    EXPECT_EQ(ram()[0x40 + 0x10], 0xF0);
    core->set_controller_port_device(0, RETRO_DEVICE_NONE);
    run(3);
    EXPECT_EQ(ram()[0x40 + 0x11], 0xF1);
    core->set_controller_port_device(0, RETRO_DEVICE_JOYPAD);
}

// The region option, at the start and while the game runs: 50 or 60 frames per second, the
// samples of a frame at 44,100 Hz, and the front-end told of the change.
TEST_F(CoreApi, TheRegionOptionSetsTheTimingAndTellsTheFrontEnd) {
    frontend().options["zelvik_region"] = "pal";
    ASSERT_TRUE(load(file_bytes(kBenchFolder + "video_busy.bin")));
    retro_system_av_info av{};
    core->get_system_av_info(&av);
    EXPECT_DOUBLE_EQ(av.timing.fps, 50.0);
    EXPECT_EQ(core->get_region(), static_cast<unsigned>(RETRO_REGION_PAL));
    run(2);
    EXPECT_EQ(frontend().batch_frames.back(), 882u);
    EXPECT_EQ(frontend().av_info_changes, 0);

    frontend().options["zelvik_region"] = "ntsc";
    frontend().options_updated = true;
    run(2);
    EXPECT_EQ(frontend().av_info_changes, 1);
    EXPECT_DOUBLE_EQ(frontend().last_av_info.timing.fps, 60.0);
    EXPECT_EQ(frontend().batch_frames.back(), 735u);
    EXPECT_EQ(core->get_region(), static_cast<unsigned>(RETRO_REGION_NTSC));
}

// Auto is Zelvik's rule: NTSC, unless the per-game table gives the cartridge's CRC another
// timing; the PAL and NTSC settings win over the table.
TEST_F(CoreApi, AutoRegionTakesThePerGameTableByCrc) {
    std::vector<uint8_t> image = test::cartridge_image(test::kInputEchoSource);
    ASSERT_EQ(image.size(), 2048u);
    give_crc(image, 0x020FCA15);  // a row of the table that asks for PAL
    ASSERT_EQ(crc32(crc32(0L, Z_NULL, 0), image.data(), static_cast<uInt>(image.size())),
              0x020FCA15u);
    const struct {
        const char* region;
        bool in_table;
        double fps;
    } cases[] = {{"auto", true, 50}, {"ntsc", true, 60}, {"auto", false, 60}, {"pal", false, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.region) + (c.in_table ? " in the table" : " not in it"));
        frontend().options["zelvik_region"] = c.region;
        ASSERT_TRUE(load(c.in_table ? image : test::cartridge_image(test::kInputEchoSource)));
        retro_system_av_info av{};
        core->get_system_av_info(&av);
        EXPECT_DOUBLE_EQ(av.timing.fps, c.fps);
        core->unload_game();
        loaded = false;
    }
}

// Scanlines: every console line twice, the second darkened; switched on while running, the
// front-end gets the new geometry.
TEST_F(CoreApi, ScanlinesDrawEveryLineTwiceTheSecondDarker) {
    ASSERT_TRUE(load(file_bytes(kBenchFolder + "video_busy.bin")));
    run(10);
    std::vector<uint8_t> state(core->serialize_size());
    ASSERT_TRUE(core->serialize(state.data(), state.size()));
    run(1);
    const std::vector<uint32_t> plain = frontend().frame;
    ASSERT_TRUE(core->unserialize(state.data(), state.size()));
    frontend().options["zelvik_scanlines"] = "enabled";
    frontend().options_updated = true;
    run(1);
    EXPECT_EQ(frontend().geometry_changes, 1);
    EXPECT_EQ(frontend().last_geometry.base_height, 500u);
    ASSERT_EQ(frontend().frame_height, 500u);
    const std::vector<uint32_t>& lined = frontend().frame;
    int bright_wrong = 0;
    int dark_wrong = 0;
    for (size_t y = 0; y < 250; ++y) {
        for (size_t x = 0; x < 340; ++x) {
            const uint32_t p = plain[y * 340 + x] & 0xFFFFFF;
            const uint32_t b = lined[2 * y * 340 + x] & 0xFFFFFF;
            const uint32_t d = lined[(2 * y + 1) * 340 + x] & 0xFFFFFF;
            if (b != p) ++bright_wrong;
            const bool darker = p == 0 ? d == 0
                                       : ((d >> 16) & 0xFF) <= ((p >> 16) & 0xFF) &&
                                             ((d >> 8) & 0xFF) <= ((p >> 8) & 0xFF) &&
                                             (d & 0xFF) <= (p & 0xFF) && d != p;
            if (!darker) ++dark_wrong;
        }
    }
    EXPECT_EQ(bright_wrong, 0);
    EXPECT_EQ(dark_wrong, 0);
}

TEST_F(CoreApi, ResetStartsTheProgramAgain) {
    ASSERT_TRUE(load(test::cartridge_image(test::kInputEchoSource)));
    run(30);
    const std::vector<uint8_t> content = test::cartridge_image(test::kInputEchoSource);
    core->reset();
    run(1);
    const std::vector<uint32_t> after_reset = frontend().frame;
    core->unload_game();
    ASSERT_TRUE(load(content));
    run(1);
    EXPECT_TRUE(frontend().frame == after_reset);
}

}  // namespace
}  // namespace zelvik
