// SPDX-License-Identifier: Zlib
// The game run: the one way the front-end plays a game. It loads the BIOS and the cartridge,
// prepares the machine for the region, opens the audio stream, runs frames on the calling thread
// until the player asks to return (serving reset requests between frames), then tears down the
// audio stream, the console texture and the renderer.
#pragma once

#include <string>

#include "core/cartridge.h"

#include "core/region.h"
#include "core/sdl/game_session.h"

namespace zelvik {

// What a game run needs from around it besides the window: a way to tell the user about an
// error. The default asks SDL; tests install their own to see the messages.
class GameRunShell {
  public:
    virtual ~GameRunShell() = default;

    // An error message box without a parent window.
    virtual void show_error(const char* title, const char* text);
};

// Installs `shell` (which must outlive its use) or, with nullptr, the default again.
void set_game_run_shell(GameRunShell* shell);

// The return to real time after the game stood still (a pause, a state load): the sound queued
// from before is dropped and the queue filled with silence, and the pacing counts from now, so
// nothing stale plays, the sound does not run dry, and no burst of frames catches up.
void resume_real_time();

// Plays the cartridge at `rom_path` with the BIOS image at `bios_path`. `region` is the
// player's setting.
// Returns true when the game ran and the player left it; false when the BIOS or the cartridge
// could not be loaded, after the error message box said so. A `session` (may be null) sees the
// events first and gets the machine between frames.
bool run_game(const std::string& rom_path, Region region, const std::string& bios_path,
              bool scanlines, GameSession* session = nullptr);

// As above, for a cartridge image in memory. `auto_region` is what the AUTO region runs the game
// as when the timing table has no row for it (kAuto: NTSC).
bool run_game(const CartridgeImage& cartridge, Region region, Region auto_region,
              const std::string& bios_path, bool scanlines, GameSession* session = nullptr);

}  // namespace zelvik
