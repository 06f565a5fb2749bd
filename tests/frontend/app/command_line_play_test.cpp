// SPDX-License-Identifier: Zlib
// A cartridge played from the command line gets what a start from the library gets: the key
// bindings of zelvik.cfg (joysticks, reset, fast-forward) and the game's gamepad button map,
// on SDL's offscreen driver with the game run replaced by a probe of what is in force. A
// cartridge outside the library gets the keys but no library game's map.
#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "core/controls.h"
#include "core/machine.h"
#include "core/sdl/sdl_host.h"
#include "core/sdl/video_output.h"
#include "frontend/app/command_line.h"
#include "frontend/app_fixture.h"
#include "library/game_entry.h"
#include "library/rom_scan.h"
#include "support/machine_setup.h"

namespace zelvik {
namespace {

SDL_Event key_down(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_EVENT_KEY_DOWN;
    event.key.key = key;
    event.key.down = true;
    return event;
}

class CommandLinePlay : public test::AppFixture {};

TEST_F(CommandLinePlay, TheSettingsKeysAndTheGamesButtonMapHold) {
    const std::string cartridge(2048, '\0');
    ASSERT_TRUE(test::write_file(folder / "ROMS" / "vp_01.bin", cartridge));
    // zelvik.cfg remaps joystick 1 up, reset and fast-forward.
    Settings settings;
    settings.start_fullscreen = false;
    settings.keys.assign(KeyAction::kJoystick1Up, SDLK_I);
    settings.keys.assign(KeyAction::kReset, SDLK_F9);
    settings.keys.assign(KeyAction::kFastForward, SDLK_BACKSPACE);
    save_settings((folder / "zelvik.cfg").string(), settings);
    app->settings = load_settings((folder / "zelvik.cfg").string());
    app->database.folders = app->folders;
    // The game's map, stored by an earlier start from the library.
    std::vector<GameEntry> listed;
    build_library(listed, scan_rom_folder(app->folders.roms));
    app->database.sync_library(listed);
    ASSERT_TRUE(app->database.save_gamepad_buttons("vp_01.bin", {"clear", "", "", "3"}));

    bool probed = false;
    GamepadButtonMap expected_map{console_key_code("clear"), 0, 0, console_key_code("3")};
    std::string expected_text = "Gamepad buttons: X CLEAR   LB -   RB -   RS 3";
    app->game_runner = [&](const std::string&, Region, const std::string&, bool) {
        probed = true;
        test::clear_machine();
        release_fast_forward_controls();
        handle_game_event(key_down(SDLK_F5));
        EXPECT_EQ(machine.reset_requested, 0) << "F5 is no longer the reset key";
        handle_game_event(key_down(SDLK_F9));
        EXPECT_EQ(machine.reset_requested, 1) << "the remapped reset key";
        handle_game_event(key_down(SDLK_BACKSPACE));
        EXPECT_TRUE(fast_forward_held()) << "the remapped fast-forward key";
        handle_game_event(key_down(SDLK_I));
        EXPECT_EQ(machine.joysticks[0].up, 1) << "the remapped joystick key";
        EXPECT_EQ(app->controller_ports.button_map, expected_map);
        EXPECT_EQ(app->play_session.button_map_text(), expected_text);
        return true;
    };
    EXPECT_TRUE(play_in_window(*app, folder / "ROMS" / "vp_01.bin", folder / "BIOS" / "none.bin"));
    EXPECT_TRUE(probed);
    EXPECT_EQ(app->controller_ports.button_map, GamepadButtonMap{}) << "for that game only";

    // A cartridge outside the library under the same name gets the keys, not that game's map.
    ASSERT_TRUE(test::write_file(folder / "elsewhere" / "vp_01.bin", cartridge));
    probed = false;
    detach_window();
    app->renderer.reset();  // each command line makes its window's renderer
    expected_map = {};
    expected_text.clear();
    EXPECT_TRUE(
        play_in_window(*app, folder / "elsewhere" / "vp_01.bin", folder / "BIOS" / "none.bin"));
    EXPECT_TRUE(probed);
    release_fast_forward_controls();
    test::clear_machine();
}

}  // namespace
}  // namespace zelvik
