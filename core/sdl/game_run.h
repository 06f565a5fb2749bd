// SPDX-License-Identifier: Zlib
// The game run: the one way the front-end plays a game. It loads the BIOS from the program's
// BIOS folder and the cartridge, prepares the machine for the region, opens the audio stream,
// runs frames on the calling thread until the player asks to return (serving reset requests
// between frames), then tears down the audio stream, the console texture and the renderer.
#pragma once

#include <string>

namespace zelvik {

// What a game run needs from around it besides the window: the folder the program lives in,
// and a way to tell the user about an error. The default asks SDL for both; tests install
// their own to see the messages.
class GameRunShell {
  public:
    virtual ~GameRunShell() = default;

    // The program's folder, ending in a separator: SDL_GetBasePath, or the current directory
    // when SDL cannot tell.
    virtual std::string program_folder();

    // An error message box without a parent window.
    virtual void show_error(const char* title, const char* text);
};

// Installs `shell` (which must outlive its use) or, with nullptr, the default again.
void set_game_run_shell(GameRunShell* shell);

// The return to real time after the game stood still (a pause, a state load): the sound queued
// from before is dropped and the queue filled with silence, and the pacing counts from now, so
// nothing stale plays, the sound does not run dry, and no burst of frames catches up.
void resume_real_time();

// Plays the cartridge at `rom_path` with the BIOS file `bios_file` of the program's BIOS
// folder. `region_mode` is the front-end's setting: 1 PAL, 2 NTSC, anything else AUTO.
// Returns true when the game ran and the player left it; false when the BIOS or the cartridge
// could not be loaded, after the error message box said so.
bool run_game(const std::string& rom_path, int region_mode, const std::string& bios_file,
              bool scanlines);

}  // namespace zelvik
