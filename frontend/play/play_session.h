// SPDX-License-Identifier: Zlib
// The play session: the front-end's part of a game run (see GameSession). It sees each event
// of the game's poll first. The hotkeys are its own: the pause key or the gamepad's Start
// pause the game under a menu drawn over the dimmed picture (Resume, Save state, Load state,
// Screenshot, Manual, Console keyboard, Reset, Quit to library, and the game's button map); the
// save and load keys use the current slot, two more keys choose it, one takes a picture. What is
// left goes to the controls that belong to the front-end during a game (the on-screen console
// keyboard, drawn over the picture, and the Back button). States go to STATES/ with a thumbnail,
// pictures to SCREENSHOTS/<rom stem>/, and the Resume slot is written when the player leaves. The
// time played counts while the game runs and is not paused, and is stored every minute and at the
// end. One session lives as long as the app; `prepare` tells it the next game before each run. What
// it draws goes through the game's renderer and is released before the run ends.
#pragma once

#include <SDL3/SDL.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/sdl/game_session.h"
#include "core/sdl/sdl_handles.h"
#include "frontend/play/key_bindings.h"
#include "frontend/play/manual_reader.h"
#include "frontend/play/pause_menu.h"
#include "frontend/play/play_controls.h"
#include "media/play_files.h"

namespace zelvik {

class GameDatabase;
class TextRenderer;

// What a session needs from the program around it. Pointers may be null: without a database
// the time is not stored, without text SDL's debug font writes, without a page source a PDF
// manual offers the system viewer only.
struct PlaySessionContext {
    std::filesystem::path base;  // the program folder, where STATES and SCREENSHOTS live
    std::string rom_filename;
    // Where the states go; an empty folder means the library game's (STATES/ and rom_filename).
    StatePlace states;
    std::string title;
    std::filesystem::path manual_path;
    const GameDatabase* database = nullptr;
    TextRenderer* text = nullptr;
    PdfPageSource* pdf_pages = nullptr;
    // Opens a file:// URI in the desktop's program; SDL_OpenURL when empty.
    std::function<void(const std::string& uri)> open_url;
    // The hotkeys (pause, save and load state, previous and next slot, screenshot).
    KeyBindings keys;
    // The game's gamepad buttons as the pause menu shows them; empty when none is mapped.
    std::string button_map_text;
    // Milliseconds of a steady clock; SDL_GetTicks when empty. Read once per frame and once
    // per pass of the paused loop.
    std::function<std::uint64_t()> clock;
};

// What the hotkeys of a game do.
enum class PlayAction {
    kNone,
    kPause,
    kSaveState,
    kLoadState,
    kPreviousSlot,
    kNextSlot,
    kScreenshot
};

// The action of a host key during play under `keys`.
PlayAction play_action_of_key(const KeyBindings& keys, SDL_Keycode key);

class PlaySession : public GameSession {
  public:
    PlaySession();
    explicit PlaySession(PlaySessionContext context);
    ~PlaySession() override;
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    // What the next game run is about; forgets the pictures and the time of the last one.
    void prepare(PlaySessionContext context);

    // Starts counting for the prepared game, closes the keyboard and puts its drawing over
    // the picture.
    void game_started() override;
    // Takes the hotkeys and the gamepad's Start, then lets the play controls take the events
    // meant for them; once a pause is asked, every later event of the same poll belongs to
    // the menu and is kept for it.
    bool take_event(const SDL_Event& event) override;
    // Carries out what the frame's events asked for, counts the time, and pauses (returning
    // when the player resumes, resets or quits).
    void between_frames() override;
    // Writes the Resume slot, stores the time played, closes the keyboard and takes its
    // drawing off the picture.
    void game_ended() override;

    // One event while paused (the paused loop's, or a test's).
    void handle_paused_event(const SDL_Event& event);

    // The slot F2 and F4 use, 1 .. kStateSlotCount.
    int slot() const { return current_slot; }
    // Seconds added to the game's time played in the database during this session.
    std::int64_t seconds_stored() const { return stored_seconds; }
    // Milliseconds counted as played so far.
    std::uint64_t played_ms() const { return running_ms; }
    // The pictures taken during this session.
    const std::vector<std::filesystem::path>& pictures() const { return taken; }
    // The last message shown over the game.
    const std::string& last_message() const { return message; }
    // The game's button map as the pause menu shows it; empty when none is mapped.
    const std::string& button_map_text() const { return context.button_map_text; }

    enum class View { kMenu, kSaveList, kLoadList, kManual };
    bool paused() const { return is_paused; }
    View view() const { return shown; }
    int selected_row() const { return selected; }
    const ManualReader& reader() const { return manual; }

    // The panel of the open list (menu or slots) in a window of w x h; rows as drawn.
    MenuPanel open_panel(int window_w, int window_h) const;
    // The slots of a list row: 1 .. 4, and the Resume slot at the end of the load list.
    int slot_of_row(int row) const;

    PlayControls controls;

  private:
    void act(PlayAction action);
    void run_pause();
    void draw_paused();
    void draw_menu(SDL_Renderer* renderer, int w, int h);
    void draw_slot_list(SDL_Renderer* renderer, int w, int h);
    void draw_label(SDL_Renderer* renderer, float x, float y, float size, const std::string& label);
    void key_down(const SDL_KeyboardEvent& key);
    void pad_button(SDL_GamepadButton button);
    void pointer(float x, float y, bool click);
    void move(int delta);
    void activate();
    void back();
    void open_list(View list);
    void leave_pause() { leaving = true; }
    int row_count() const;

    bool save_slot(int slot);
    bool load_slot(int slot);
    bool write_state(int slot);
    void take_picture();
    void say(const std::string& text);

    std::uint64_t now() const;
    void count_time();
    void store_time();

    struct SlotView {
        TexturePtr thumbnail;
        std::string date;  // "2026-01-05 07:03", or "Empty"
    };
    void load_slot_views();

    PlaySessionContext context;
    std::array<PlayAction, 8> pending{};
    int pending_count = 0;
    bool pause_asked = false;
    std::vector<SDL_Event> held_events;
    int current_slot = 1;
    std::string message;
    std::vector<std::filesystem::path> taken;

    bool is_paused = false;
    bool leaving = false;
    View shown = View::kMenu;
    int selected = 0;
    std::array<SlotView, kStateSlotCount + 1> slot_views;
    ManualReader manual;

    std::uint64_t last_tick = 0;
    std::uint64_t running_ms = 0;
    std::uint64_t stored_ms = 0;
    std::uint64_t next_store_ms = 0;
    std::int64_t stored_seconds = 0;
};

}  // namespace zelvik
