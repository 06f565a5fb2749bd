// SPDX-License-Identifier: Zlib
// Controls during a real game run, with SDL's virtual gamepads on the offscreen driver: the
// on-screen console keyboard typing into the running program's keyboard scan from a pad and
// from the mouse, a game's gamepad button map pressing console keys (only for that game), and
// gamepads plugged in and out while the game runs.
#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/controls.h"
#include "core/sdl/video_output.h"
#include "frontend/library_app.h"
#include "frontend/play/console_keyboard.h"
#include "frontend/scripted_game.h"

namespace zelvik {
namespace {

using test::GameScript;
using test::GameStep;
using test::scanned_digit;

// Runs small keyboard-scanning cartridges through the front end and checks what the emulated
// program reads while virtual pads and pushed mouse events act on it. The fixture writes two
// cartridges, makes them the library and remembers the pads it attached. A test selects a game,
// then hands GameScript a list of named steps. A step that returns false is tried again, so the
// list mixes actions with waits, and play() must come back with an empty list. Steps share the
// global machine, the app's controller ports and local variables they capture by reference, which
// the checks after the run then read.
class GameControls : public test::LibraryApp {
  protected:
    // The base class goes first because app and folder, used below, belong to it. The gamepad and
    // audio subsystems must be up before a test can attach a pad or start a game.
    void SetUp() override {
        LibraryApp::SetUp();
        ASSERT_TRUE(SDL_InitSubSystem(SDL_INIT_GAMEPAD | SDL_INIT_AUDIO)) << SDL_GetError();
        std::vector<GameEntry> games = test::numbered_games(2);
        // Each cartridge gets its own tag: 'a' for the first game and 'b' for the second.
        char tag = 'a';
        for (GameEntry& game : games) {
            game.rom_path = folder / "ROMS" / game.rom_filename;
            game.rom_file.path = game.rom_path.string();
            ASSERT_TRUE(test::write_file(game.rom_path, test::keyboard_scan_cartridge(tag++)));
        }
        start_with(games);
        // The list of installed BIOS files and the setting both name test.bin, so the chosen BIOS
        // is one the app knows to be there.
        app->installed_bios = {"test.bin"};
        app->settings.bios_file = "test.bin";
    }

    void TearDown() override {
        // Pads the test left plugged in are detached here, so they don't show up in the next test.
        // The ports go back to their defaults while app can still be used, before the base class
        // tears down.
        for (SDL_JoystickID id : attached) SDL_DetachVirtualJoystick(id);
        app->controller_ports = ControllerPorts{};
        LibraryApp::TearDown();
    }

    // Every attached pad is recorded, so that TearDown can detach it even when the test stops
    // early.
    SDL_JoystickID plug(const char* name) {
        const SDL_JoystickID id = test::attach_virtual_pad(name);
        attached.push_back(id);
        return id;
    }

    void unplug(SDL_JoystickID id) {
        SDL_DetachVirtualJoystick(id);
        // Forgetting the id keeps TearDown from detaching the same pad a second time.
        std::erase(attached, id);
    }

    // Lets the front-end loop open the pads that are plugged in, as it does before a game.
    void settle() {
        // Pumping first puts the events of a newly attached pad in the queue, where the loop pass
        // then finds them.
        SDL_PumpEvents();
        app->run_loop_pass();
    }

    void select_game(int index) {
        // The selection is a position in the view, not in the library. The check below makes sure
        // that both lists have the same game at this index before a test relies on it.
        app->view.selected = static_cast<std::size_t>(index);
        ASSERT_EQ(app->view.selected_game()->rom_filename, app->library[index].rom_filename);
    }

    // Ids of the pads that are plugged in now, oldest first.
    std::vector<SDL_JoystickID> attached;
};

// A virtual pad reports a button only when its state at a poll differs from the last one, so
// a press and its release each get a step, and the step after a release waits until the pad
// has reported it.
std::pair<std::string, GameStep> press(SDL_JoystickID pad, SDL_GamepadButton button) {
    // The lambda copies pad and button, because the step runs long after this function has
    // returned.
    return {std::string("press ") + SDL_GetGamepadStringForButton(button), [=] {
                test::set_pad_button(pad, button, true);
                return true;
            }};
}
std::pair<std::string, GameStep> release(SDL_JoystickID pad, SDL_GamepadButton button) {
    return {std::string("release ") + SDL_GetGamepadStringForButton(button), [=] {
                test::set_pad_button(pad, button, false);
                return true;
            }};
}
std::pair<std::string, GameStep> reported_up(SDL_JoystickID pad, SDL_GamepadButton button) {
    // Asks SDL for the state it last reported, not the state the test has set, so the step holds
    // until a poll has seen the button up. SDL finds only opened pads by id, so the front end must
    // have opened this one, which settle() brings about.
    return {std::string("reported up ") + SDL_GetGamepadStringForButton(button),
            [=] { return !SDL_GetGamepadButton(SDL_GetGamepadFromID(pad), button); }};
}

TEST_F(GameControls, APadOpensTheKeyboardAndTypesThree) {
    const SDL_JoystickID pad = plug("Sofa Pad");
    // The pad is opened before the game starts, so the first step can press its buttons at once.
    settle();
    select_game(0);
    GameScript script(*app, folder.path());
    // A reference, so that each step sees the keyboard as it is at that moment of the run.
    const ConsoleKeyboard& keyboard = app->play_session.controls.keyboard;
    // Frame numbers for the timing checks: when A went down, when the on-screen keyboard let go of
    // its key, and the last frame seen in which the program still read 3.
    uint64_t pressed_at = 0;
    uint64_t released_at = 0;
    uint64_t seen_until = 0;
    // The cursor starts on the first key, so two presses to the right lead from 1 over 2 to 3. The
    // second press has to wait until the release was reported; otherwise SDL would see no change
    // between the two.
    std::vector<std::pair<std::string, GameStep>> steps = {
        press(pad, SDL_GAMEPAD_BUTTON_LEFT_STICK),
        {"the keyboard opens", [&] { return keyboard.is_open(); }},
        release(pad, SDL_GAMEPAD_BUTTON_LEFT_STICK),
        press(pad, SDL_GAMEPAD_BUTTON_DPAD_RIGHT),
        {"on 2", [&] { return keyboard.cursor_row() == 0 && keyboard.cursor_column() == 1; }},
        release(pad, SDL_GAMEPAD_BUTTON_DPAD_RIGHT),
        reported_up(pad, SDL_GAMEPAD_BUTTON_DPAD_RIGHT),
        press(pad, SDL_GAMEPAD_BUTTON_DPAD_RIGHT),
        {"on 3", [&] { return keyboard.cursor_row() == 0 && keyboard.cursor_column() == 2; }},
        {"the D-pad did not move joystick 1", [] { return machine.joysticks[0].right == 0; }},
        release(pad, SDL_GAMEPAD_BUTTON_DPAD_RIGHT),
        reported_up(pad, SDL_GAMEPAD_BUTTON_DPAD_RIGHT),
        {"A down",
         [&] {
             test::set_pad_button(pad, SDL_GAMEPAD_BUTTON_SOUTH, true);
             // Read in the same step that sets the button, so no frame can pass between the press
             // and its number.
             pressed_at = test::frames_run();
             return true;
         }},
        {"the program reads 3", [] { return scanned_digit() == 3; }},
        {"A did not fire", [] { return machine.joysticks[0].fire == 0; }},
        release(pad, SDL_GAMEPAD_BUTTON_SOUTH),
        {"let go",
         [&] {
             // Returning false repeats the step until the keyboard holds no key, so the number
             // noted is that of the first pass that finds it released.
             if (keyboard.held_code() != 0) return false;
             released_at = test::frames_run();
             return true;
         }},
        {"the key goes up",
         [&] {
             // Moves forward with every pass in which the program still reads 3 and stops once the
             // scan gives -1. If the key were already up on the first pass, it would stay 0 and
             // the checks below would fail.
             if (scanned_digit() == 3) seen_until = test::frames_run();
             return scanned_digit() == -1;
         }},
        press(pad, SDL_GAMEPAD_BUTTON_EAST),
        {"B closes the keyboard", [&] { return !keyboard.is_open(); }},
        release(pad, SDL_GAMEPAD_BUTTON_EAST),
        reported_up(pad, SDL_GAMEPAD_BUTTON_EAST),
    };
    EXPECT_EQ(script.play(steps), std::vector<std::string>{});
    // With A pressed at frame 100, the program must still read 3 at frame 102 or later: frames
    // 100, 101 and 102 make three.
    EXPECT_GE(seen_until, pressed_at + 2) << "a press lasts at least three frames";
    // The program may lose the key at most one frame before the release was noted: released at
    // 105, last seen at 104 still passes.
    EXPECT_GE(seen_until + 1, released_at);
    EXPECT_EQ(script.output.find("GAMEPAD B: RESET"), std::string::npos)
        << "B closed the keyboard without resetting the game";
    // Back is never pressed in this test, so no message beginning with these words may appear.
    EXPECT_EQ(script.output.find("GAMEPAD BACK"), std::string::npos);
}

TEST_F(GameControls, BackWithAOpensTheKeyboardAndBackAloneLeaves) {
    const SDL_JoystickID pad = plug("Pad Without Stick Buttons");
    settle();
    select_game(0);
    GameScript script(*app, folder.path());
    const ConsoleKeyboard& keyboard = app->play_session.controls.keyboard;
    bool left_early = false;
    // Back acts when it is let go, not when it goes down, because A may still follow to open the
    // keyboard. The steps try both: Back with A, whose release must not end the game, then Back
    // alone, whose release must.
    std::vector<std::pair<std::string, GameStep>> steps = {
        press(pad, SDL_GAMEPAD_BUTTON_BACK),
        {"Back reported down",
         [&] { return SDL_GetGamepadButton(SDL_GetGamepadFromID(pad), SDL_GAMEPAD_BUTTON_BACK); }},
        press(pad, SDL_GAMEPAD_BUTTON_SOUTH),
        {"the keyboard opens", [&] { return keyboard.is_open(); }},
        {"both up",
         [&] {
             // Both buttons go up in one step, so the game can't see Back held alone between them.
             test::set_pad_button(pad, SDL_GAMEPAD_BUTTON_SOUTH, false);
             test::set_pad_button(pad, SDL_GAMEPAD_BUTTON_BACK, false);
             return true;
         }},
        {"still playing, nothing typed",
         [&] {
             // Noted on each pass and checked after the run. The step also wants held_code() to be
             // 0: the A that opened the keyboard must not type the key under the cursor.
             left_early = machine.quit_requested != 0;
             return keyboard.is_open() && keyboard.held_code() == 0;
         }},
        reported_up(pad, SDL_GAMEPAD_BUTTON_BACK),
        press(pad, SDL_GAMEPAD_BUTTON_BACK),
        {"Back alone does not leave while held",
         [&] {
             // The pad must report Back as down first; otherwise a game that goes on would prove
             // nothing about holding it.
             return SDL_GetGamepadButton(SDL_GetGamepadFromID(pad), SDL_GAMEPAD_BUTTON_BACK) &&
                    machine.quit_requested == 0;
         }},
        release(pad, SDL_GAMEPAD_BUTTON_BACK),
        {"its release ends the game", [] { return machine.quit_requested != 0; }},
    };
    EXPECT_EQ(script.play(steps), std::vector<std::string>{});
    EXPECT_FALSE(left_early);
    EXPECT_NE(script.output.find("GAMEPAD BACK: RETURN TO BROWSER\n"), std::string::npos)
        << script.output;
}

TEST_F(GameControls, TheMouseClicksAKey) {
    // The pad is here only to open the keyboard; the clicks come from pushed mouse events.
    const SDL_JoystickID pad = plug("Pad");
    settle();
    select_game(0);
    GameScript script(*app, folder.path());
    // Queues one half of a left click at window coordinates. The event type and its down flag come
    // from the same argument, so they can't disagree.
    auto mouse = [&](bool down, float x, float y) {
        SDL_Event event{};
        event.type = down ? SDL_EVENT_MOUSE_BUTTON_DOWN : SDL_EVENT_MOUSE_BUTTON_UP;
        event.button.windowID = SDL_GetWindowID(window);
        event.button.button = SDL_BUTTON_LEFT;
        event.button.down = down;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    };
    // The "5" key, found by the geometry the drawing uses.
    int w = 0;
    int h = 0;
    // The key's place depends on the window size, so the real size is asked for instead of
    // assumed.
    SDL_GetWindowSize(window, &w, &h);
    const SDL_FRect five = keyboard_key_rect(picture_rect(w, h), 0, 4);
    // Row 0, column 4 is the fifth key of the top row. This stops the test if the layout changes
    // and another key takes that place.
    ASSERT_EQ(keyboard_key(0, 4)->code, console_key_code("5"));
    std::vector<std::pair<std::string, GameStep>> steps = {
        {"a click while the keyboard is closed does nothing",
         [&] {
             mouse(true, five.x + 1, five.y + 1);
             mouse(false, five.x + 1, five.y + 1);
             return true;
         }},
        {"nothing pressed", [] { return scanned_digit() == -1; }},
        press(pad, SDL_GAMEPAD_BUTTON_LEFT_STICK),
        {"open", [&] { return app->play_session.controls.keyboard.is_open(); }},
        release(pad, SDL_GAMEPAD_BUTTON_LEFT_STICK),
        {"press inside the key's last pixel",
         [&] {
             // The far edges lie outside the key: with x 100 and width 40 the last column is 139,
             // not 140. A hit test that is off by one there fails here.
             mouse(true, five.x + five.w - 1, five.y + five.h - 1);
             return true;
         }},
        {"the program reads 5", [] { return scanned_digit() == 5; }},
        {"mouse up",
         [&] {
             mouse(false, five.x + five.w - 1, five.y + five.h - 1);
             return true;
         }},
        {"up", [] { return scanned_digit() == -1; }},
    };
    EXPECT_EQ(script.play(steps), std::vector<std::string>{});
}

TEST_F(GameControls, AGamesButtonMapPressesItsKeysForThatGameOnly) {
    // Stored under the first game's ROM file name before the run begins, since the map belongs to
    // a game and not to a pad. Entry 0 is the west button and entry 3 the right stick's press.
    ASSERT_TRUE(app->database.save_gamepad_buttons("vp_01.bin", {"3", "", "", "7"}));
    const SDL_JoystickID pad = plug("Sofa Pad");
    settle();
    // The map can only be tested if the pad has the first slot, so the test stops here otherwise.
    ASSERT_EQ(app->controller_ports.slot_ids[0], pad);

    // Game 1: the west button is key 3, the right stick's press key 7.
    select_game(0);
    GameScript script(*app, folder.path());
    uint64_t released_at = 0;
    std::vector<std::pair<std::string, GameStep>> steps = {
        {"nothing held at the start", [] { return scanned_digit() == -1; }},
        {"press west",
         [&] {
             test::set_pad_button(pad, SDL_GAMEPAD_BUTTON_WEST, true);
             return true;
         }},
        {"the program reads 3", [] { return scanned_digit() == 3; }},
        {"release west",
         [&] {
             test::set_pad_button(pad, SDL_GAMEPAD_BUTTON_WEST, false);
             // Its only use is the check after the run that it is above 0, which shows that this
             // step was reached while frames were being counted.
             released_at = test::frames_run();
             return true;
         }},
        {"the key goes up", [] { return scanned_digit() == -1; }},
        {"press the right stick",
         [&] {
             test::set_pad_button(pad, SDL_GAMEPAD_BUTTON_RIGHT_STICK, true);
             return true;
         }},
        {"the program reads 7", [] { return scanned_digit() == 7; }},
        {"release it",
         [&] {
             test::set_pad_button(pad, SDL_GAMEPAD_BUTTON_RIGHT_STICK, false);
             return true;
         }},
    };
    EXPECT_EQ(script.play(steps), std::vector<std::string>{});
    EXPECT_GT(released_at, 0u);
    EXPECT_EQ(app->controller_ports.button_map, GamepadButtonMap{}) << "the map ends with the game";

    // Game 2 has no map: the same buttons press nothing while its program runs on.
    select_game(1);
    // Once true it stays true, so a key that shows up for a single frame is not lost.
    bool seen_key = false;
    uint64_t pressed_at = 0;
    std::vector<std::pair<std::string, GameStep>> other = {
        {"press west and the right stick",
         [&] {
             test::set_pad_button(pad, SDL_GAMEPAD_BUTTON_WEST, true);
             test::set_pad_button(pad, SDL_GAMEPAD_BUTTON_RIGHT_STICK, true);
             pressed_at = test::frames_run();
             return true;
         }},
        {"ten frames pass",
         [&] {
             seen_key = seen_key || scanned_digit() != -1;
             // Strictly more than ten: pressed at frame 50, the wait ends at frame 61. The scan is
             // looked at on every pass until then.
             return test::frames_run() > pressed_at + 10;
         }},
        {"release",
         [&] {
             test::set_pad_button(pad, SDL_GAMEPAD_BUTTON_WEST, false);
             test::set_pad_button(pad, SDL_GAMEPAD_BUTTON_RIGHT_STICK, false);
             return true;
         }},
    };
    EXPECT_EQ(script.play(other), std::vector<std::string>{});
    EXPECT_FALSE(seen_key);
    // A quiet keyboard scan means something only with a cartridge in the machine, and the checksum
    // shows there is one.
    EXPECT_NE(machine.rom_crc, 0u);
}

TEST_F(GameControls, PadsPluggedInAndOutDuringAGameKeepTheirOrder) {
    select_game(0);
    GameScript script(*app, folder.path());
    ControllerPorts& ports = app->controller_ports;
    // Filled in by the steps when they plug the pads; later steps capture them by reference and
    // compare the slots with them.
    SDL_JoystickID first = 0;
    SDL_JoystickID second = 0;
    // Made into a string because comparing two char pointers would compare addresses, not text.
    auto overlay_is = [](const char* text) {
        return std::string(core_video().overlay_text) == text;
    };
    std::vector<std::pair<std::string, GameStep>> steps = {
        {"plug the first pad",
         [&] {
             first = plug("First Pad");
             return true;
         }},
        {"it takes slot 1 and says so",
         [&] { return ports.slot_ids[0] == first && overlay_is("GAMEPAD 1 CONNECTED"); }},
        {"plug the second pad",
         [&] {
             second = plug("Second Pad");
             return true;
         }},
        {"it takes slot 2 and says so",
         [&] { return ports.slot_ids[1] == second && overlay_is("GAMEPAD 2 CONNECTED"); }},
        {"north of the second pad swaps",
         [&] {
             test::set_pad_button(second, SDL_GAMEPAD_BUTTON_NORTH, true);
             return true;
         }},
        {"swapped", [&] { return ports.ports_swapped && overlay_is("CONTROLLER PORTS SWAPPED"); }},
        {"unplug the first pad",
         [&] {
             // North has to go up before the later step can press it again, as only a change is
             // reported.
             test::set_pad_button(second, SDL_GAMEPAD_BUTTON_NORTH, false);
             unplug(first);
             return true;
         }},
        {"slot 1 is empty, slot 2 stays, and it says so",
         [&] {
             // Slots don't close up: the second pad keeps slot 2 while slot 1 holds 0, the mark of
             // an empty slot.
             return ports.slot_ids[0] == 0 && ports.slot_ids[1] == second &&
                    overlay_is("GAMEPAD 1 DISCONNECTED");
         }},
        {"the second pad still drives joystick 1 (swapped)",
         [&] {
             // Swapped ports send slot 2 to joystick 1, and that must outlast the loss of the
             // other pad. The next step looks for it in joysticks[0].
             test::set_pad_button(second, SDL_GAMEPAD_BUTTON_DPAD_UP, true);
             return true;
         }},
        {"joystick record", [&] { return machine.joysticks[0].up == 1; }},
        {"north swaps back",
         [&] {
             test::set_pad_button(second, SDL_GAMEPAD_BUTTON_DPAD_UP, false);
             test::set_pad_button(second, SDL_GAMEPAD_BUTTON_NORTH, true);
             return true;
         }},
        {"normal again",
         [&] { return !ports.ports_swapped && overlay_is("CONTROLLER PORTS NORMAL"); }},
        {"a new pad takes the free slot 1",
         [&] {
             test::set_pad_button(second, SDL_GAMEPAD_BUTTON_NORTH, false);
             // Reusing the variable makes the next step compare slot 1 with the new pad's id, and
             // TearDown detaches this pad too.
             first = plug("Third Pad");
             return true;
         }},
        {"slot 1 again", [&] { return ports.slot_ids[0] == first && ports.slot_ids[1] == second; }},
    };
    EXPECT_EQ(script.play(steps), std::vector<std::string>{});
}

}  // namespace
}  // namespace zelvik
