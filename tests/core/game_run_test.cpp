// SPDX-License-Identifier: Zlib
// The game run on SDL's offscreen video and dummy audio drivers, with a BIOS and a cartridge
// made here: resets from F5 between frames, Escape ending the run and the teardown, the BIOS
// read and its CRC, the region lines, and the two load failures with their message boxes.
#include "core/sdl/game_run.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/cpu.h"
#include "core/machine.h"
#include "core/save_state.h"
#include "core/sdl/sdl_host.h"
#include "core/sdl/video_output.h"
#include "support/game_watchdog.h"
#include "support/temp_folder.h"

namespace zelvik {
namespace {

struct Message {
    std::string title;
    std::string text;
};

class RecordingShell : public GameRunShell {
  public:
    void show_error(const char* title, const char* text) override {
        messages.push_back({title, text});
    }

    std::string folder;
    std::vector<Message> messages;
};

// A BIOS that jumps to the cartridge at 0x400, padded with `size` - 2 bytes of `fill`.
std::string make_bios(std::size_t size, char fill) {
    std::string bios(size, fill);
    bios[0] = static_cast<char>(0x84);  // JMP 0x400
    bios[1] = 0x00;
    return bios;
}

// A 2 KiB cartridge: reads the keyboard row and a joystick, then jumps back, forever.
std::string make_cartridge() {
    std::string rom(2048, '\0');
    const unsigned char code[] = {
        0x0A,        // 0x400 IN A,P2
        0x08,        // 0x401 INS A,BUS
        0x84, 0x00,  // 0x402 JMP 0x400
    };
    std::copy(std::begin(code), std::end(code), rom.begin());
    rom[2047] = 0x5A;  // makes the CRC this test's own
    return rom;
}

uint32_t crc_of(const std::string& bytes, std::size_t count) {
    return static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0),
                                       reinterpret_cast<const Bytef*>(bytes.data()),
                                       static_cast<uInt>(count)));
}

int count_lines(const std::string& out, const std::string& start) {
    int n = 0;
    for (std::size_t at = out.find(start); at != std::string::npos; at = out.find(start, at + 1)) {
        if (at == 0 || out[at - 1] == '\n') ++n;
    }
    return n;
}

SDL_Event key_down(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_EVENT_KEY_DOWN;
    event.key.key = key;
    event.key.down = true;
    return event;
}

class GameRun : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO)) << SDL_GetError();
        window = SDL_CreateWindow("Zelvik", 640, 480, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        renderer.reset(SDL_CreateRenderer(window, nullptr));
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        attach_window(window, renderer.get());
        SDL_FlushEvents(SDL_EVENT_FIRST, SDL_EVENT_LAST);
        machine.reset_requested = 0;
        shell.folder = folder.path().string() + "/";
        set_game_run_shell(&shell);
        ASSERT_TRUE(test::write_file(folder / "BIOS/test.bin", make_bios(1024, 0)));
        cartridge = make_cartridge();
        rom_path = (folder / "ROMS/game.bin").string();
        ASSERT_TRUE(test::write_file(rom_path, cartridge));
    }

    void TearDown() override {
        set_game_run_shell(nullptr);
        set_controller_handler(nullptr);
        detach_window();
        renderer.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }

    // Runs a game with its standard output captured into `out`.
    bool run(const std::string& bios_file, Region region_mode = Region::kAuto,
             bool scanlines = false) {
        test::GameWatchdog watchdog(std::chrono::seconds(60));
        testing::internal::CaptureStdout();
        const bool result =
            run_game(rom_path, region_mode, shell.folder + "BIOS/" + bios_file, scanlines);
        out = testing::internal::GetCapturedStdout();
        return result;
    }

    void push_escape() {
        SDL_Event event = key_down(SDLK_ESCAPE);
        ASSERT_TRUE(SDL_PushEvent(&event)) << SDL_GetError();
    }

    test::TempFolder folder;
    RecordingShell shell;
    SDL_Window* window = nullptr;
    RendererPtr renderer;
    std::string cartridge;
    std::string rom_path;
    std::string out;
};

// Pushes three F5 presses at once, later one more, later Escape: the way a player's keys
// reach the queue while the game runs. How many frames lie between them depends on the host.
Uint32 SDLCALL press_keys(void* userdata, SDL_TimerID, Uint32) {
    auto* step = static_cast<std::atomic<int>*>(userdata);
    const int now = step->fetch_add(1);
    if (now == 0) {
        SDL_Event presses[3] = {key_down(SDLK_F5), key_down(SDLK_F5), key_down(SDLK_F5)};
        SDL_PeepEvents(presses, 3, SDL_ADDEVENT, 0, 0);  // one batch: one poll sees all three
        return 150;
    }
    if (now == 1) {
        SDL_Event press = key_down(SDLK_F5);
        SDL_PushEvent(&press);
        return 150;
    }
    SDL_Event escape = key_down(SDLK_ESCAPE);
    SDL_PushEvent(&escape);
    return 0;
}

TEST_F(GameRun, ResetsBetweenFramesUntilEscapeThenTearsDown) {
    // The controller handler runs inside the vertical-blank poll, where no instruction runs,
    // so the cycle count tells the polls apart.
    std::vector<uint64_t> f5_polls;
    uint64_t escape_poll = 0;
    set_controller_handler([&](const SDL_Event& event) {
        if (event.type != SDL_EVENT_KEY_DOWN) return;
        if (event.key.key == SDLK_F5) f5_polls.push_back(executed_cycles());
        if (event.key.key == SDLK_ESCAPE) escape_poll = executed_cycles();
    });
    const uint64_t cycles_before = executed_cycles();
    std::atomic<int> step{0};
    const SDL_TimerID timer = SDL_AddTimer(100, press_keys, &step);
    ASSERT_NE(timer, 0u) << SDL_GetError();

    EXPECT_TRUE(run("test.bin", Region::kAuto, true));
    SDL_RemoveTimer(timer);

    ASSERT_EQ(f5_polls.size(), 4u) << "every event reaches the controller handler";
    // One reset at the start, then one before the frame after each poll that saw F5, however
    // many presses it saw; a poll that also saw Escape ends the run instead.
    std::vector<uint64_t> served = f5_polls;
    served.erase(std::unique(served.begin(), served.end()), served.end());
    std::erase(served, escape_poll);
    EXPECT_EQ(count_lines(out, "Zelvik: Active video mode: "), 1 + static_cast<int>(served.size()))
        << out;
    EXPECT_EQ(count_lines(out, "ROM loaded: "), 1) << "a reset does not reload the cartridge";
    EXPECT_EQ(machine.rom_crc, crc_of(cartridge, cartridge.size()));
    EXPECT_EQ(machine.quit_requested, 1);
    EXPECT_EQ(machine.scanlines, 1);
    EXPECT_EQ(machine.sound_enabled, 0);
    EXPECT_GT(escape_poll, cycles_before);

    // The console texture is gone; the lent renderer is still the window's.
    EXPECT_EQ(core_video().texture, nullptr);
    EXPECT_EQ(core_video().renderer, renderer.get());
    EXPECT_EQ(SDL_GetRenderer(window), renderer.get());
    EXPECT_TRUE(shell.messages.empty());
}

// F5 in the same poll as Escape: the run ends with the reset unserved, and the next game
// must not start with an extra one.
TEST_F(GameRun, AResetLeftAtTheEndDoesNotCarryIntoTheNextGame) {
    SDL_Event both[2] = {key_down(SDLK_F5), key_down(SDLK_ESCAPE)};
    ASSERT_EQ(SDL_PeepEvents(both, 2, SDL_ADDEVENT, 0, 0), 2) << SDL_GetError();
    EXPECT_TRUE(run("test.bin"));
    EXPECT_EQ(count_lines(out, "Zelvik: Active video mode: "), 1) << out;

    attach_window(window, renderer.get());
    push_escape();
    EXPECT_TRUE(run("test.bin"));
    EXPECT_EQ(count_lines(out, "Zelvik: Active video mode: "), 1) << out;
}

TEST_F(GameRun, UsesTheFirst1024BytesOfALongerBios) {
    const std::string bios = make_bios(2048, static_cast<char>(0x77));
    ASSERT_TRUE(test::write_file(folder / "BIOS/long.bin", bios));
    push_escape();
    EXPECT_TRUE(run("long.bin"));

    char line[256];
    std::snprintf(line, sizeof line, "Zelvik: BIOS loaded: %sBIOS/long.bin  CRC=%08X\n",
                  shell.folder.c_str(), crc_of(bios, 1024));
    EXPECT_NE(out.find(line), std::string::npos) << out;
    for (int bank = 0; bank < kRomBankCount; ++bank) {
        const std::string installed(reinterpret_cast<const char*>(machine.rom_banks[bank]), 1024);
        EXPECT_EQ(installed, bios.substr(0, 1024)) << "bank " << bank;
    }
}

TEST_F(GameRun, RegionLines) {
    struct Case {
        Region region_mode;
        const char* line;
        Region region;
        int frame_rate;
    };
    const Case cases[] = {
        {Region::kAuto, "Zelvik: Region setting: AUTO\n", Region::kAuto, 60},
        {Region::kPal, "Zelvik: Region setting: PAL\n", Region::kPal, 50},
        {Region::kNtsc, "Zelvik: Region setting: NTSC\n", Region::kNtsc, 60},
        {static_cast<Region>(7), "Zelvik: Region setting: AUTO\n", Region::kAuto, 60},
    };
    // Without a renderer the frames run but are not shown; that is enough here.
    detach_window();
    for (const Case& c : cases) {
        push_escape();
        EXPECT_TRUE(run("test.bin", c.region_mode));
        EXPECT_NE(out.find(c.line), std::string::npos)
            << static_cast<int>(c.region_mode) << ": " << out;
        EXPECT_EQ(machine.region, c.region) << static_cast<int>(c.region_mode);
        EXPECT_EQ(machine.frame_rate, c.frame_rate) << static_cast<int>(c.region_mode);
    }
}

TEST_F(GameRun, FailuresToLoadSayWhyAndReturnFalse) {
    ASSERT_TRUE(test::write_file(folder / "BIOS/short.bin", make_bios(1023, 0)));
    struct Case {
        const char* bios_file;
        const char* message;
    };
    const Case cases[] = {
        {"missing.bin", "Failed to load BIOS:\n"},
        {"short.bin", "Failed to load BIOS:\n"},
    };
    for (const Case& c : cases) {
        shell.messages.clear();
        EXPECT_FALSE(run(c.bios_file)) << c.bios_file;
        ASSERT_EQ(shell.messages.size(), 1u) << c.bios_file;
        EXPECT_EQ(shell.messages[0].title, "Zelvik Core");
        EXPECT_EQ(shell.messages[0].text, c.message + shell.folder + "BIOS/" + c.bios_file);
        EXPECT_EQ(out.find("ROM loaded"), std::string::npos) << "nothing past the BIOS";
    }

    // A 5000-byte cartridge is no image size the console knows.
    ASSERT_TRUE(test::write_file(rom_path, std::string(5000, '\0')));
    shell.messages.clear();
    EXPECT_FALSE(run("test.bin"));
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].title, "Zelvik Core");
    EXPECT_EQ(shell.messages[0].text, "Failed to load ROM.");
    EXPECT_NE(out.find("Zelvik: BIOS loaded: "), std::string::npos);
    EXPECT_EQ(out.find("Zelvik: Region setting"), std::string::npos);

    // Failures leave the window's renderer alone: nothing was torn down.
    EXPECT_NE(SDL_GetRenderer(window), nullptr);
}

// A session that takes F9, saves the machine after frame 3 and restores it after frame 6, and
// ends the run after frame 8: between two frames the machine may be saved and loaded.
class RecordingSession : public GameSession {
  public:
    void game_started() override { ++starts; }
    bool take_event(const SDL_Event& event) override {
        if (event.type != SDL_EVENT_KEY_DOWN || event.key.key != SDLK_F9) return false;
        ++taken;
        return true;
    }
    void between_frames() override {
        ++frames;
        cycles.push_back(executed_cycles());
        if (frames == 3) saved = save_state();
        if (frames == 6) loaded = load_state(saved) == LoadStateResult::kLoaded;
        if (frames == 8) machine.quit_requested = 1;
    }
    void game_ended() override {
        ++ends;
        renderer_at_end = core_video().renderer != nullptr;
    }

    int starts = 0;
    int ends = 0;
    int taken = 0;
    int frames = 0;
    bool loaded = false;
    bool renderer_at_end = false;
    std::vector<uint8_t> saved;
    std::vector<uint64_t> cycles;
};

TEST_F(GameRun, SessionSeesEventsFirstAndGetsTheMachineBetweenFrames) {
    int f9_seen_by_game = 0;
    set_controller_handler([&](const SDL_Event& event) {
        if (event.type == SDL_EVENT_KEY_DOWN && event.key.key == SDLK_F9) ++f9_seen_by_game;
    });
    SDL_Event f9 = key_down(SDLK_F9);
    ASSERT_TRUE(SDL_PushEvent(&f9));
    RecordingSession session;
    test::GameWatchdog watchdog(std::chrono::seconds(60));
    testing::internal::CaptureStdout();
    EXPECT_TRUE(run_game(rom_path, Region::kNtsc, shell.folder + "BIOS/test.bin", false, &session));
    testing::internal::GetCapturedStdout();

    EXPECT_EQ(session.starts, 1);
    EXPECT_EQ(session.ends, 1);
    EXPECT_TRUE(session.renderer_at_end);
    EXPECT_EQ(session.taken, 1);
    EXPECT_EQ(f9_seen_by_game, 0);
    EXPECT_EQ(session.frames, 8);
    EXPECT_TRUE(session.loaded);
    // Each call comes after one whole frame.
    for (size_t i = 1; i < session.cycles.size(); ++i) {
        EXPECT_NEAR(static_cast<double>(session.cycles[i] - session.cycles[i - 1]), 5964.0, 4.0);
    }
}

}  // namespace
}  // namespace zelvik
