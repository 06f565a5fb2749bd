// SPDX-License-Identifier: Zlib
// The play session through the real game run on SDL's offscreen video and dummy audio
// drivers, with a BIOS and a cartridge made here: the pause menu by keys, pad and mouse, no
// cycles and no time while paused, the state hotkeys and their messages, refused states that
// leave the game as it was, pictures, and the time played stored as the game runs.
#include "frontend/play/play_session.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "core/cpu.h"
#include "core/machine.h"
#include "core/save_state.h"
#include "core/sdl/console_picture.h"
#include "core/sdl/game_run.h"
#include "core/sdl/sdl_host.h"
#include "core/sdl/video_output.h"
#include "database/game_database.h"
#include "database/sqlite_handles.h"
#include "library/game_entry.h"
#include "media/play_files.h"
#include "support/temp_folder.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

// Runs a tiny counting cartridge through run_game with a session whose input is scripted by frame.
// Events listed under a frame are queued after that frame, so the session's next step handles
// them: what stands under 2 takes effect in frame 3. The before and after hooks look at the
// machine on either side of that step. The fixture supplies the window, the BIOS, the cartridge
// and a clock that moves only when a test moves it. Scripts end their run with Escape or Quit.
SDL_Event key_event(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_EVENT_KEY_DOWN;
    event.key.key = key;
    event.key.down = true;
    return event;
}

SDL_Event pad_event(SDL_GamepadButton button) {
    SDL_Event event{};
    event.type = SDL_EVENT_GAMEPAD_BUTTON_DOWN;
    event.gbutton.button = static_cast<Uint8>(button);
    event.gbutton.down = true;
    return event;
}

// Aims at the middle of the rectangle: x 100 and width 40 give 120, well away from the edges.
SDL_Event click_event(const SDL_FRect& rect) {
    SDL_Event event{};
    event.type = SDL_EVENT_MOUSE_BUTTON_DOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.down = true;
    event.button.x = rect.x + rect.w / 2.0f;
    event.button.y = rect.y + rect.h / 2.0f;
    return event;
}

// A file that can't be opened gives an empty vector, so callers that need its contents check for
// that.
std::vector<std::uint8_t> file_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file, so nothing of a longer earlier version remains behind the new bytes.
void write_bytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// The position in the entries is also the row in the panel, so the result can go straight to
// menu_row(); -1 means the item isn't in the menu.
int menu_index(PauseItem item) {
    const auto entries = pause_menu_entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].item == item) return static_cast<int>(i);
    }
    return -1;
}

// A session whose frames a test scripts: events pushed for the next frame, and checks before
// and after the session's own step.
class ScriptedSession : public PlaySession {
  public:
    using PlaySession::PlaySession;

    // Counts first, so the first frame is 1. The script comes last: its events stay queued until
    // the next frame and can't be used up by the step that has just run.
    void between_frames() override {
        ++frame;
        if (before) before(frame);
        PlaySession::between_frames();
        if (after) after(frame);
        // Looked up with find(), because indexing the map would add an empty entry for every
        // frame.
        const auto planned = script.find(frame);
        if (planned != script.end()) {
            for (SDL_Event event : planned->second) SDL_PushEvent(&event);
        }
        // A game the script forgot ends anyway.
        if (frame >= 400) machine.quit_requested = 1;
    }

    int frame = 0;
    std::map<int, std::vector<SDL_Event>> script;  // pushed after that frame
    // Both hooks may stay empty; they are tested before each call.
    std::function<void(int)> before;
    std::function<void(int)> after;
};

// Gives each test its own folder, window and machine files. The cartridge keeps counting, so the
// machine changes as it runs and comparing two of its states means something.
class PlayRun : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO)) << SDL_GetError();
        window = SDL_CreateWindow("Zelvik", 640, 480, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        renderer.reset(SDL_CreateRenderer(window, nullptr));
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        attach_window(window, renderer.get());
        // Creating the window queues events of its own; they are thrown away so that the run
        // starts with the scripted ones only.
        SDL_FlushEvents(SDL_EVENT_FIRST, SDL_EVENT_LAST);
        // Stands where the game's own input handling would be and counts F1 to F12. Keys the
        // session has dealt with must not arrive here, so tests with hotkeys expect 0.
        set_controller_handler([this](const SDL_Event& event) {
            if (event.type == SDL_EVENT_KEY_DOWN && event.key.key >= SDLK_F1 &&
                event.key.key <= SDLK_F12) {
                ++function_keys_seen_by_game;
            }
        });
        // A BIOS that jumps to the cartridge, and a cartridge that counts in R2 forever.
        std::string bios(1024, '\0');
        bios[0] = static_cast<char>(0x84);  // JMP 0x400
        ASSERT_TRUE(test::write_file(folder / "BIOS/test.bin", bios));
        std::string rom(2048, '\0');
        // The cartridge starts at 0x400: the increment sits there, and the jump at 0x401 leads
        // back to it.
        const char code[] = {0x1A, static_cast<char>(0x84), 0x00};  // INC R2; JMP 0x400
        // Three bytes replace three, so the image keeps its size of 2048.
        rom.replace(0, sizeof code, code, sizeof code);
        ASSERT_TRUE(test::write_file(folder / "ROMS/game.bin", rom));
    }

    // The handler holds a pointer to this fixture, so it is removed first. The window is detached
    // before its renderer is destroyed, and the renderer goes before the window.
    void TearDown() override {
        set_controller_handler(nullptr);
        detach_window();
        renderer.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }

    PlaySessionContext context() {
        PlaySessionContext c;
        c.base = folder.path();
        c.rom_filename = "game.bin";
        c.title = "Test Game";
        // Reads the member on every call, so a test moves time forward just by adding to clock_ms.
        c.clock = [this] { return clock_ms; };
        return c;
    }

    // What the run prints is caught in out and so kept away from the test log. The session is
    // passed by address and must outlive the call.
    bool run(PlaySession& session) {
        testing::internal::CaptureStdout();
        const bool ran = run_game((folder / "ROMS/game.bin").string(), Region::kNtsc,
                                  (folder / "BIOS/test.bin").string(), false, &session);
        out = testing::internal::GetCapturedStdout();
        return ran;
    }

    fs::path state_path(int slot) { return state_file_path(folder.path(), "game.bin", slot); }

    test::TempFolder folder;
    SDL_Window* window = nullptr;
    RendererPtr renderer;
    std::uint64_t clock_ms = 0;
    int function_keys_seen_by_game = 0;
    std::string out;
};

TEST_F(PlayRun, PauseMenuAnswersKeysPadAndMouse) {
    // Uses the size of the fixture's window and the full number of rows, so the clicks land where
    // the session draws its menu.
    const MenuPanel menu = pause_menu_panel(640, 480, static_cast<int>(std::size(kPauseMenu)));
    // Quit is the last of eight rows: seven steps down reach it from the first, and so does one
    // step up, which wraps around.
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        bool quits;
    } cases[] = {
        {"keys to Quit",
         {key_event(SDLK_F1), key_event(SDLK_DOWN), key_event(SDLK_DOWN), key_event(SDLK_DOWN),
          key_event(SDLK_DOWN), key_event(SDLK_DOWN), key_event(SDLK_DOWN), key_event(SDLK_DOWN),
          key_event(SDLK_RETURN)},
         true},
        {"pad to Quit, wrapping upwards",
         {pad_event(SDL_GAMEPAD_BUTTON_START), pad_event(SDL_GAMEPAD_BUTTON_DPAD_UP),
          pad_event(SDL_GAMEPAD_BUTTON_SOUTH)},
         true},
        {"mouse on Quit",
         {key_event(SDLK_F1), click_event(menu_row(menu, menu_index(PauseItem::kQuit)))},
         true},
        {"mouse on Reset",
         {pad_event(SDL_GAMEPAD_BUTTON_START),
          click_event(menu_row(menu, menu_index(PauseItem::kReset)))},
         false},
        {"Escape resumes, a second Escape leaves the game",
         {key_event(SDLK_F1), key_event(SDLK_ESCAPE)},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedSession session(context());
        // The whole sequence is queued at once. Its first event pauses the game in frame 3, and
        // the menu handles the rest before that step returns.
        session.script[2] = c.events;
        int paused_at = 0;
        bool reset_asked = false;
        session.after = [&](int frame) {
            if (frame != 3) return;
            paused_at = frame;
            reset_asked = machine.reset_requested != 0;
            // Cases that only close the menu need a way out: an Escape queued here ends the game
            // in frame 4.
            if (!machine.quit_requested) {
                SDL_Event escape = key_event(SDLK_ESCAPE);
                SDL_PushEvent(&escape);
            }
        };
        ASSERT_TRUE(run(session));
        // The after hook runs only once the session's step has returned, so this shows that the
        // menu was left in the frame that opened it.
        EXPECT_EQ(paused_at, 3);
        EXPECT_FALSE(session.paused());
        EXPECT_EQ(session.frame, c.quits ? 3 : 4) << "the game ends at once when quit";
        // Noted right after the step, before the run can act on the request. Only the Reset row
        // may raise it.
        EXPECT_EQ(reset_asked, std::string(c.name) == "mouse on Reset");
    }
    EXPECT_EQ(function_keys_seen_by_game, 0);
}

TEST_F(PlayRun, ConsoleKeyboardFromThePauseMenuOpensOverTheRunningGame) {
    const MenuPanel menu = pause_menu_panel(640, 480, static_cast<int>(std::size(kPauseMenu)));
    ScriptedSession session(context());
    session.script[2] = {pad_event(SDL_GAMEPAD_BUTTON_START),
                         click_event(menu_row(menu, menu_index(PauseItem::kConsoleKeyboard)))};
    bool open_after_pause = false;
    session.after = [&](int frame) {
        // Both halves matter: the keyboard must be open and the pause over within the same frame.
        if (frame == 3) open_after_pause = session.controls.keyboard.is_open() && !session.paused();
        if (frame == 5) {
            SDL_Event escape = key_event(SDLK_ESCAPE);
            SDL_PushEvent(&escape);
        }
    };
    ASSERT_TRUE(run(session));
    EXPECT_TRUE(open_after_pause) << "the menu closed and the keyboard opened";
    // A lower bound only, so the test doesn't depend on how many frames pass after the Escape.
    EXPECT_GE(session.frame, 5) << "the game kept running under the keyboard";
}

TEST(PauseMenu, ButtonMapLineLiesBetweenTheRowsAndTheMessage) {
    const int rows = static_cast<int>(std::size(kPauseMenu));
    for (const SDL_Point size :
         {SDL_Point{800, 600}, SDL_Point{1200, 900}, SDL_Point{3840, 2160}}) {
        const MenuPanel plain = pause_menu_panel(size.x, size.y, rows);
        // The last argument asks for the button map line; the same window without it serves as the
        // measure.
        const MenuPanel with_map = pause_menu_panel(size.x, size.y, rows, true);
        EXPECT_EQ(plain.button_map_line.h, 0.0f);
        const SDL_FRect line = with_map.button_map_line;
        const SDL_FRect last = menu_row(with_map, rows - 1);
        EXPECT_GT(line.h, 0.0f);
        EXPECT_GE(line.y, last.y + last.h) << "below the last row";
        EXPECT_GE(line.x, with_map.panel.x);
        EXPECT_LE(line.x + line.w, with_map.panel.x + with_map.panel.w);
        // The message band keeps its height under the line.
        EXPECT_NEAR(
            with_map.panel.y + with_map.panel.h - (line.y + line.h),
            plain.panel.y + plain.panel.h - (menu_row(plain, rows - 1).y + plain.row_height),
            0.01f);
        // The extra line makes the panel taller, and it still has to fit into the smallest window
        // tried here.
        EXPECT_LE(with_map.panel.y + with_map.panel.h, static_cast<float>(size.y));
    }
}

TEST_F(PlayRun, WhilePausedNoCyclesRunAndNoTimeCounts) {
    // Each frame takes one second of the test's clock; each pass of the paused loop a hundred.
    ScriptedSession* running = nullptr;
    std::vector<std::uint64_t> paused_cycles;
    PlaySessionContext c = context();
    c.clock = [&] {
        // The clock is made before the session it looks at, so the pointer is null until the
        // session exists. Reading the clock is the test's way into the paused loop, where no frame
        // hook runs.
        if (running && running->paused()) {
            clock_ms += 100000;
            paused_cycles.push_back(executed_cycles());
            // The player looks at the menu for a few passes, then resumes.
            if (paused_cycles.size() == 4) {
                // Return chooses the row the menu opens on, which resumes the game.
                SDL_Event enter = key_event(SDLK_RETURN);
                SDL_PushEvent(&enter);
            }
        }
        return clock_ms;
    };
    ScriptedSession session(std::move(c));
    running = &session;
    session.script[2] = {key_event(SDLK_F1)};
    session.script[6] = {key_event(SDLK_ESCAPE)};
    std::uint64_t cycles_at_pause = 0;
    session.before = [&](int frame) {
        // Added before the session's step, so each frame has taken its second by the time the step
        // counts it.
        clock_ms += 1000;
        // Frame 3 is the one that pauses, and this is read just before its step. Every reading
        // taken during the pause must equal it.
        if (frame == 3) cycles_at_pause = executed_cycles();
    };
    ASSERT_TRUE(run(session));

    ASSERT_GE(paused_cycles.size(), 4u);
    for (std::uint64_t cycles : paused_cycles) EXPECT_EQ(cycles, cycles_at_pause);
    // The F1 queued after frame 2 pauses in frame 3, and the Escape queued after frame 6 ends the
    // game in frame 7.
    EXPECT_EQ(session.frame, 7) << "the game went on after Resume until Escape";
    // Seven frames of 1000 ms each. The pause moved the same clock by at least 400000 ms, so
    // counting it would show at once.
    EXPECT_EQ(session.played_ms(), 7000u) << "only the frames count, not the pause";
}

TEST_F(PlayRun, HotkeysChooseSaveAndLoadSlots) {
    ScriptedSession session(context());
    // From slot 1, F6 wraps back to 4, then F7 wraps forward to 1 and goes on to 2, where F2
    // saves.
    session.script[2] = {key_event(SDLK_F6), key_event(SDLK_F7), key_event(SDLK_F7),
                         key_event(SDLK_F2)};
    session.script[6] = {key_event(SDLK_F4)};
    session.script[8] = {key_event(SDLK_F7), key_event(SDLK_F4)};
    session.script[10] = {key_event(SDLK_ESCAPE)};
    std::vector<std::string> messages;
    std::vector<std::uint8_t> saved_machine;
    std::vector<std::uint8_t> loaded_machine;
    session.after = [&](int frame) {
        // One message a frame, starting with frame 1, so messages[2] is the one after frame 3.
        messages.push_back(session.last_message());
        // Taken after the step that saved and before the machine runs on, so it must match the
        // file byte for byte.
        if (frame == 3) saved_machine = save_state();
        if (frame == 7) loaded_machine = save_state();
    };
    ASSERT_TRUE(run(session));

    EXPECT_EQ(session.slot(), 3);
    EXPECT_EQ(messages[2], "State 2 saved") << "after Slot 4, Slot 1 and Slot 2";
    EXPECT_EQ(messages[6], "State 2 loaded");
    EXPECT_EQ(messages[8], "Slot 3 is empty");
    EXPECT_EQ(file_bytes(state_path(2)), saved_machine) << "the state is the machine at F2";
    // The program went on counting between F2 and F4, so the two are equal only if the load really
    // put the old machine back.
    EXPECT_EQ(loaded_machine, saved_machine) << "F4 brought that machine back";
    EXPECT_TRUE(fs::is_regular_file(state_thumbnail_path(folder.path(), "game.bin", 2)));
    // Slot 1 was only passed on the way, and choosing a slot must not write a file.
    EXPECT_FALSE(fs::exists(state_path(1)));
    // Leaving wrote the Resume slot with its thumbnail.
    EXPECT_TRUE(fs::is_regular_file(state_path(kResumeSlot)));
    EXPECT_TRUE(fs::is_regular_file(state_thumbnail_path(folder.path(), "game.bin", kResumeSlot)));
    EXPECT_EQ(function_keys_seen_by_game, 0);
}

TEST_F(PlayRun, RefusedStatesLeaveTheGameAsItWas) {
    // A first run writes a sound state into slot 1, the slot chosen at the start; the bad files
    // below are made from it.
    ScriptedSession first(context());
    first.script[2] = {key_event(SDLK_F2)};
    first.script[4] = {key_event(SDLK_ESCAPE)};
    ASSERT_TRUE(run(first));
    const std::vector<std::uint8_t> good = file_bytes(state_path(1));
    ASSERT_FALSE(good.empty());

    std::vector<std::uint8_t> damaged = good;
    // Flips a single bit in the middle: 0x00 would become 0x40. The length and the beginning stay
    // right.
    damaged[damaged.size() / 2] ^= 0x40;
    std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<long>(good.size() / 3));
    std::vector<std::uint8_t> other_version = good;
    // Byte 8 holds the format version, so only that differs from the sound file.
    other_version[8] = 99;
    const struct {
        std::vector<std::uint8_t> bytes;
        const char* message;
    } cases[] = {
        {damaged, "State 1 is damaged"},
        {cut, "State 1 is cut short"},
        {other_version, "State 1 is of another format version"},
        {{'n', 'o', 't'}, "State 1 is not a saved state"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        write_bytes(state_path(1), c.bytes);
        ScriptedSession session(context());
        session.script[3] = {key_event(SDLK_F4)};
        session.script[5] = {key_event(SDLK_ESCAPE)};
        std::vector<std::uint8_t> before;
        std::vector<std::uint8_t> after;
        std::string message;
        // Both copies are taken in frame 4, one on each side of the step that handles F4. No
        // cycles run between them, so a difference could only come from the refused load.
        session.before = [&](int frame) {
            if (frame == 4) before = save_state();
        };
        session.after = [&](int frame) {
            if (frame != 4) return;
            after = save_state();
            message = session.last_message();
        };
        ASSERT_TRUE(run(session));
        // Searching backwards from position 0 can match only at the start, which makes this a test
        // of the prefix.
        EXPECT_EQ(message.rfind("State 1 ", 0), 0u) << message;
        // The reason expected is the one load_state() itself gives for the same bytes, so the
        // session must pass it on unchanged.
        EXPECT_EQ(message, std::string("State 1 ") + load_state_refusal(load_state(c.bytes)));
        EXPECT_EQ(after, before) << "the running game is untouched";
        EXPECT_EQ(file_bytes(state_path(1)), c.bytes) << "the file is left as it is";
    }
}

TEST_F(PlayRun, PicturesHoldTheFrameAndNeverOverwrite) {
    ScriptedSession session(context());
    // Both keys are handled in the same frame, so the two pictures have equal contents and are
    // taken almost at once. They must still get different names.
    session.script[2] = {key_event(SDLK_F8), key_event(SDLK_F8)};
    session.script[4] = {key_event(SDLK_ESCAPE)};
    std::vector<std::uint8_t> expected;
    session.after = [&](int frame) {
        // Encoded from the frame buffer right after the pictures were taken and before the next
        // frame can change it.
        if (frame == 3) expected = console_picture_png(machine.frame_buffer);
    };
    ASSERT_TRUE(run(session));

    ASSERT_EQ(session.pictures().size(), 2u);
    EXPECT_NE(session.pictures()[0], session.pictures()[1]);
    for (const fs::path& picture : session.pictures()) {
        EXPECT_EQ(picture.parent_path(), folder / "SCREENSHOTS" / "game");
        EXPECT_EQ(picture.filename().string().rfind("game_", 0), 0u) << picture;
        EXPECT_EQ(file_bytes(picture), expected);
    }
    EXPECT_EQ(session.last_message(), "Screenshot saved");
}

TEST_F(PlayRun, TimePlayedIsStoredEachMinuteAndAtTheEnd) {
    GameDatabase database;
    database.folders = ProgramFolders(folder.path());
    GameEntry game;
    game.rom_filename = "game.bin";
    game.rom_path = folder / "ROMS/game.bin";
    std::vector<GameEntry> library;
    // Done before the INSERT below, which needs the games table to be there.
    database.sync_library(library);
    {
        // The inner block closes this connection before the session and the later reads open the
        // database.
        const SqliteApi api = load_sqlite();
        ASSERT_TRUE(api.ready);
        const SqliteConnection connection(api, database_path(database.folders));
        ASSERT_TRUE(
            connection.exec("INSERT INTO games(rom_filename,title) VALUES('game.bin','Game');"));
    }
    // Reads through a fresh copy of the entry each time, so the answer comes from the database and
    // not from a value kept in memory.
    auto stored = [&] {
        std::vector<GameEntry> read{game};
        database.sync_library(read);
        return read[0].time_played;
    };

    PlaySessionContext c = context();
    c.database = &database;
    ScriptedSession session(std::move(c));
    session.script[20] = {key_event(SDLK_ESCAPE)};
    std::map<int, std::int64_t> stored_at;
    // Each frame takes seven seconds of the test's clock.
    session.before = [&](int) { clock_ms += 7000; };
    session.after = [&](int frame) {
        if (frame == 8 || frame == 9 || frame == 18) stored_at[frame] = stored();
    };
    ASSERT_TRUE(run(session));

    // Eight frames of 7 s make 56 s, still under a minute; the ninth makes 63 and is stored in
    // full, not cut to 60. Frame 18 gives 126.
    EXPECT_EQ(stored_at[8], 0) << "56 s played";
    EXPECT_EQ(stored_at[9], 63) << "the first minute is stored";
    EXPECT_EQ(stored_at[18], 126) << "and the second";
    // The Escape queued after frame 20 ends the game in frame 21, and 21 times 7 is 147. The
    // seconds since the last full minute are stored on leaving.
    EXPECT_EQ(stored(), 147) << "the rest at the end";
    EXPECT_EQ(session.seconds_stored(), 147);
}

TEST(PlayKeys, HotkeysFollowTheKeyBindings) {
    KeyBindings keys;
    EXPECT_EQ(play_action_of_key(keys, SDLK_F1), PlayAction::kPause);
    EXPECT_EQ(play_action_of_key(keys, SDLK_F2), PlayAction::kSaveState);
    EXPECT_EQ(play_action_of_key(keys, SDLK_F4), PlayAction::kLoadState);
    EXPECT_EQ(play_action_of_key(keys, SDLK_F6), PlayAction::kPreviousSlot);
    EXPECT_EQ(play_action_of_key(keys, SDLK_F7), PlayAction::kNextSlot);
    EXPECT_EQ(play_action_of_key(keys, SDLK_F8), PlayAction::kScreenshot);
    EXPECT_EQ(play_action_of_key(keys, SDLK_F5), PlayAction::kNone) << "reset is the game run's";
    // F10 is free, so nothing is swapped: it takes the place of F8, which then means nothing to
    // the session.
    ASSERT_TRUE(keys.assign(KeyAction::kScreenshot, SDLK_F10));
    EXPECT_EQ(play_action_of_key(keys, SDLK_F10), PlayAction::kScreenshot);
    EXPECT_EQ(play_action_of_key(keys, SDLK_F8), PlayAction::kNone);
}

}  // namespace
}  // namespace zelvik
