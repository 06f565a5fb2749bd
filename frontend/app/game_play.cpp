// SPDX-License-Identifier: Zlib
// Playing the selected game (the BIOS check, its gamepad button map, lending the renderer to
// the game run, counting the play), the key bindings handed on, the favourite toggle and the
// view step.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <utility>

#include <zlib.h>

#include "core/controls.h"
#include "core/sdl/game_run.h"
#include "core/sdl/play_timeline.h"
#include "core/sdl/sdl_host.h"
#include "core/sdl/video_output.h"
#include "frontend/app/frontend_app.h"
#include "frontend/play/play_session.h"
#include "library/rom_archive.h"
#include "library/utf8_path.h"
#include "media/media_locator.h"

namespace zelvik {

// Starts a cartridge run and keeps the library's figures in step with it. start_selected_game
// checks the BIOS, fills play_session, sets the game's button map and calls game_runner;
// run_cartridge reads the image, looks its CRC-32 up in the catalogue for a preferred timing, and
// hands the same play_session to run_game. The session must therefore be prepared before the run,
// and its seconds and pictures are collected after it. toggle_favorite follows the same rule as
// the play count: the database is written first, the entry in memory only when that worked.
bool FrontendApp::run_cartridge(const std::string& rom_path, Region region_mode,
                                const std::string& bios_path, bool scanlines) {
    CartridgeImage cartridge;
    Region auto_region = Region::kAuto;
    CartridgeBytes read;
    if (read_cartridge_bytes(path_from_utf8(rom_path), read)) {
        cartridge.name = read.member.empty() ? rom_path : rom_path + " (" + read.member + ")";
        cartridge.bytes = std::move(read.bytes);
        // The checksum is taken from cartridge.bytes because read.bytes has just been moved away.
        // The inner crc32 call with Z_NULL supplies zlib's starting value.
        const std::uint32_t crc =
            static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0), cartridge.bytes.data(),
                                             static_cast<uInt>(cartridge.bytes.size())));
        if (const CatalogueEntry* known = catalogue.find(crc)) {
            switch (preferred_timing(region_from_set_name(known->set_name))) {
                case PreferredTiming::kPal:
                    auto_region = Region::kPal;
                    break;
                case PreferredTiming::kNtsc:
                    auto_region = Region::kNtsc;
                    break;
                // Without a preference auto_region stays kAuto, just as for an image the catalogue
                // does not know.
                case PreferredTiming::kNone:
                    break;
            }
        }
    } else {
        std::printf("Zelvik: could not read the cartridge %s: %s.\n", rom_path.c_str(),
                    read.error.c_str());
    }
    // A cartridge that could not be read is reported by the game run, after the BIOS.
    return run_game(cartridge, region_mode, auto_region, bios_path, scanlines, &play_session);
}

// Returns without a run when nothing is selected or the chosen BIOS is not in installed_bios. The
// game pointer is used again after the run, so it has to stay valid until the end of this method.
void FrontendApp::start_selected_game() {
    GameEntry* game = view.selected_game();
    if (!game) return;

    bool bios_installed = false;
    // An empty setting counts as not installed. Names are compared exactly, so a difference in
    // letter case also fails.
    if (!settings.bios_file.empty()) {
        for (const std::string& name : installed_bios) {
            if (name == settings.bios_file) bios_installed = true;
        }
    }
    if (!bios_installed) {
        const std::string warning =
            installed_bios.empty()
                ? "No BIOS is installed. Add a BIOS in Import Center before starting a game."
                : "The selected BIOS file is not installed. Select an installed BIOS in Quick "
                  "Settings.";
        if (services.message_boxes) {
            services.message_boxes->show_warning("Zelvik - BIOS required", warning);
        }
        // The status text is set even when a message box was shown, and it is the only notice when
        // services has none.
        status_text = warning;
        redraw = true;
        return;
    }

    const std::string rom_filename = game->rom_filename;
    const std::string bios_path = (folders.bios / path_from_utf8(settings.bios_file)).string();
    // Picture mode and time controls are set outside the session, so they must be in place before
    // game_runner is called.
    core_video().picture = settings.picture;
    set_time_controls({settings.rewind, settings.rewind_seconds, settings.run_ahead});
    PlaySessionContext context;
    context.base = folders.base;
    context.rom_filename = rom_filename;
    context.title = game->title;
    context.manual_path = game->manual_path;
    context.database = &database;
    context.text = &text;
    context.pdf_pages = services.pdf_pages.get();
    context.open_url = open_url;
    context.keys = settings.keys;
    GamepadButtonNames button_names;
    // The text is set only when at least one stored name gives a key code. A stored map whose
    // names all give 0 is treated like having no map, and button_map_text keeps its initial value.
    if (database.load_gamepad_buttons(rom_filename, button_names) &&
        std::any_of(button_names.begin(), button_names.end(),
                    [](const std::string& name) { return console_key_code(name) != 0; })) {
        context.button_map_text = gamepad_buttons_text(button_names, -1);
    }
    // The context is moved into the session here, so it must be complete by now and not be read
    // afterwards.
    play_session.prepare(std::move(context));
    // The game run draws with the same renderer and leaves it alive, so the screens' pictures
    // stay valid. The game's own button map holds for this run only.
    controller_ports.set_button_map(gamepad_button_map(rom_filename));
    if (game->catalogue && game->catalogue->videopac_plus) {
        std::printf(
            "Zelvik: %s needs the Videopac+ console, which Zelvik does not emulate yet; "
            "starting it anyway.\n",
            game->title.c_str());
    }
    // Without a game_runner the call is skipped and ran is false. The steps below up to the test
    // of ran happen either way, so the button map is cleared and stored time is added even after a
    // failed run.
    const bool ran = game_runner && game_runner(path_to_utf8(game->rom_path), settings.region_mode,
                                                bios_path, settings.scanlines);
    controller_ports.set_button_map({});
    // The session stored its time as it went; the library follows.
    game->time_played += play_session.seconds_stored();
    // Pictures taken during play show at once in the Screenshot tab and the Import Center.
    // Only the screenshots are found again: the rest of the game's media stays as the user
    // set it.
    if (!play_session.pictures().empty()) {
        // The paths are renewed before the view is rebuilt, and the viewer drops its image because
        // it may belong to the old list. The code below still uses game, so the rebuild must leave
        // the entry where it is.
        game->screenshot_paths = find_screenshots(folders.screenshots, *game);
        screenshot_screen.viewer.drop_image();
        view.rebuild();
    }
    // Only a run that reported success counts as a play; a failed one changes neither the count
    // nor the date.
    if (ran) {
        const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
        // The entry changes only after the database took the play, so the count on screen does not
        // run ahead of the stored one.
        if (database.record_play(rom_filename, now)) {
            game->play_count += 1;
            game->last_played = now;
            view.rebuild();
        }
    }
    redraw = true;
}

// Builds the map from the names stored for this ROM. The map starts zeroed and 0 means no console
// key, so a game without stored names gets an empty map.
GamepadButtonMap FrontendApp::gamepad_button_map(const std::string& rom_filename) const {
    GamepadButtonMap map{};
    GamepadButtonNames names;
    if (!database.load_gamepad_buttons(rom_filename, names)) return map;
    for (int i = 0; i < kMappableButtonCount; ++i) map[i] = console_key_code(names[i]);
    return map;
}

// Hands the whole set of bindings to the controller ports, and the two keys each of reset, fast
// forward and rewind to the game run as well.
void FrontendApp::apply_key_bindings() {
    controller_ports.set_key_bindings(settings.keys);
    GameRunKeys keys;
    const ActionKeys& reset = settings.keys.keys(KeyAction::kReset);
    keys.reset[0] = reset[0];
    keys.reset[1] = reset[1];
    const ActionKeys& fast_forward = settings.keys.keys(KeyAction::kFastForward);
    keys.fast_forward[0] = fast_forward[0];
    keys.fast_forward[1] = fast_forward[1];
    const ActionKeys& rewind = settings.keys.keys(KeyAction::kRewind);
    keys.rewind[0] = rewind[0];
    keys.rewind[1] = rewind[1];
    set_game_run_keys(keys);
}

// Works only on the Library and Game Data tabs; on the others it does nothing and asks for no
// redraw.
void FrontendApp::toggle_favorite() {
    if (active_tab != kTabLibrary && active_tab != kTabGameData) return;
    GameEntry* game = view.selected_game();
    if (!game) return;
    const bool favorite = !game->favorite;
    if (!database.set_favorite(game->rom_filename, favorite)) {
        std::printf("Zelvik: could not update favorite for %s.\n", game->rom_filename.c_str());
        status_text = "The favourite could not be saved.";
        redraw = true;
        return;
    }
    game->favorite = favorite;
    std::printf("Zelvik: %s %s.\n", favorite ? "favorited" : "unfavorited", game->title.c_str());
    // Rebuilt after the flag has changed, so that the view is made from the new value.
    view.rebuild();
    redraw = true;
}

void FrontendApp::cycle_view(int step) {
    view.cycle_view(step);
    redraw = true;
}

}  // namespace zelvik
