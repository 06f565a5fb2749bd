// SPDX-License-Identifier: Zlib
// The play session: hotkeys, saved states and their slot lists, pictures, the paused loop
// with its menu, and the time played.
#include "frontend/play/play_session.h"

#include <SDL3_image/SDL_image.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>
#include <utility>

#include "core/machine.h"
#include "core/save_state.h"
#include "core/sdl/audio_output.h"
#include "core/sdl/console_picture.h"
#include "core/sdl/game_run.h"
#include "core/sdl/play_timeline.h"
#include "core/sdl/sdl_host.h"
#include "core/sdl/video_output.h"
#include "database/game_database.h"
#include "frontend/ui/bevel.h"
#include "frontend/ui/text_renderer.h"
#include "frontend/ui/ui_colors.h"
#include "library/atomic_write.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

// The time played is stored after each minute of play, so a crash loses at most one.
constexpr std::uint64_t kStoreEveryMs = 60000;
// How long the paused loop waits for an event before it draws again (the message fades).
constexpr int kPausedWaitMs = 100;
// Events kept for the menu from the poll that asked for the pause.
constexpr std::size_t kMaxHeldEvents = 256;

// Names the saved state itself, as in "State 2 saved"; slot_name names the place that holds it and
// serves the slot keys and the "is empty" message.
std::string state_name(int slot) {
    return slot == kResumeSlot ? std::string("Resume state") : "State " + std::to_string(slot);
}

std::string slot_name(int slot) {
    return slot == kResumeSlot ? std::string("Resume slot") : "Slot " + std::to_string(slot);
}

// The view owns nothing, so the vector must outlive it. A temporary passed inside a call's
// arguments lives until that call returns, which is enough for write_file_atomically.
std::string_view bytes_of(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// False means the file could not be sized or opened. An empty file still gives true with no bytes,
// so it is load_state that judges the content.
bool read_state_file(const fs::path& path, std::vector<std::uint8_t>& bytes) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // A file larger than any state is read only far enough to be refused.
    bytes.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(size, kMaxStateFileBytes)));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Shrinks the buffer to what was really read, so a file that became shorter after the size
    // check leaves no zero bytes at the end.
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return true;
}

// "2026-01-05 07:03" of a file's last change; empty when it has none.
std::string file_date(const fs::path& path) {
    std::error_code error;
    const fs::file_time_type written = fs::last_write_time(path, error);
    if (error) return {};
    // The file clock may have another epoch and tick than the system clock. The time is therefore
    // converted first and then cast to the system clock's own duration, the one type to_time_t
    // accepts.
    const auto system = std::chrono::file_clock::to_sys(written);
    const std::time_t time = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(system));
    const std::tm t = local_time_of(time);
    char text[64];
    // tm counts years from 1900 and months from 0, hence the two additions.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min);
    return text;
}

// At most `width` pixels of text in a font of `size` points, judged by an average letter.
std::string cut_to_width(const std::string& text, float width, float size) {
    // An average letter is taken as 0.55 of the font size. At width 400 and size 16 that is 400 /
    // 8.8, so 45 characters fit and a longer text keeps 42 plus the dots. The floor of 4 keeps the
    // unsigned fits - 3 below from wrapping round in a very narrow panel.
    const std::size_t fits = static_cast<std::size_t>(std::max(width / (size * 0.55f), 4.0f));
    if (text.size() <= fits) return text;
    return text.substr(0, fits - 3) + "...";
}

}  // namespace

// A key bound to an action that is not a play hotkey gives kNone, just like an unbound key, so
// callers can pass it on.
PlayAction play_action_of_key(const KeyBindings& keys, SDL_Keycode key) {
    KeyAction action;
    if (!keys.action_of(key, action)) return PlayAction::kNone;
    switch (action) {
        case KeyAction::kPause:
            return PlayAction::kPause;
        case KeyAction::kSaveState:
            return PlayAction::kSaveState;
        case KeyAction::kLoadState:
            return PlayAction::kLoadState;
        case KeyAction::kPreviousSlot:
            return PlayAction::kPreviousSlot;
        case KeyAction::kNextSlot:
            return PlayAction::kNextSlot;
        case KeyAction::kScreenshot:
            return PlayAction::kScreenshot;
        default:
            return PlayAction::kNone;
    }
}

PlaySession::PlaySession() {
    // take_event stops at this many events and run_pause hands the same buffer back, so holding
    // events needs no allocation in the middle of a poll.
    held_events.reserve(kMaxHeldEvents);
}

// Delegates to the default constructor first, so the event buffer is reserved on this path too.
PlaySession::PlaySession(PlaySessionContext c) : PlaySession() {
    prepare(std::move(c));
}

void PlaySession::prepare(PlaySessionContext c) {
    context = std::move(c);
    // Must follow the move above, because the default place is built from the new game's base
    // folder and file name.
    if (context.states.folder.empty()) {
        context.states = library_state_place(context.base, context.rom_filename);
    }
    taken.clear();
    stored_seconds = 0;
    // Set again for each game, so the manual reader has a function to call even when the context
    // brings none.
    manual.open_url = context.open_url ? context.open_url
                                       : [](const std::string& uri) { SDL_OpenURL(uri.c_str()); };
}

PlaySession::~PlaySession() = default;

std::uint64_t PlaySession::now() const {
    return context.clock ? context.clock() : SDL_GetTicks();
}

// ---- During play ----

void PlaySession::game_started() {
    pending_count = 0;
    pause_asked = false;
    held_events.clear();
    current_slot = 1;
    message.clear();
    taken.clear();
    // Counting starts here, so time spent between prepare and the start of the run is not taken
    // for play.
    last_tick = now();
    running_ms = 0;
    stored_ms = 0;
    stored_seconds = 0;
    next_store_ms = kStoreEveryMs;
    controls.reset();
    // The function keeps a pointer to this session. game_ended removes it, and the session must
    // live at least until then.
    set_picture_overlay([this](SDL_Renderer* renderer, const SDL_FRect& picture) {
        controls.keyboard.draw(renderer, picture);
    });
}

// True means the event is used up. Hotkeys are only noted here and carried out in between_frames,
// so no file is written and no menu opened while the poll is still running.
bool PlaySession::take_event(const SDL_Event& event) {
    if (pause_asked) {
        // Past the limit an event is dropped but still reported as taken, so the running game does
        // not see input meant for the menu.
        if (held_events.size() < kMaxHeldEvents) held_events.push_back(event);
        return true;
    }
    PlayAction action = PlayAction::kNone;
    if (event.type == SDL_EVENT_KEY_DOWN) {
        action = play_action_of_key(context.keys, event.key.key);
        if (action == PlayAction::kNone) return controls.take_event(event);
        // A held hotkey acts once.
        if (event.key.repeat) return true;
    } else if (event.type == SDL_EVENT_GAMEPAD_BUTTON_DOWN &&
               event.gbutton.button == SDL_GAMEPAD_BUTTON_START) {
        action = PlayAction::kPause;
    } else {
        return controls.take_event(event);
    }
    // A pause has its own flag and does not use a place in the queue. When the queue is full, a
    // further hotkey is swallowed without effect.
    if (action == PlayAction::kPause) {
        pause_asked = true;
    } else if (pending_count < static_cast<int>(pending.size())) {
        pending[pending_count++] = action;
    }
    return true;
}

void PlaySession::between_frames() {
    // Time is counted before the actions run. Hotkeys pressed ahead of the pause key in the same
    // poll then act first, so a save asked for just before the pause is done when the menu opens.
    count_time();
    for (int i = 0; i < pending_count; ++i) act(pending[i]);
    pending_count = 0;
    if (pause_asked) run_pause();
}

void PlaySession::game_ended() {
    // Calls write_state rather than save_slot, so the player gets no message over the picture and
    // no failed-save text beyond the console line.
    if (write_state(kResumeSlot)) std::printf("Zelvik: Resume state saved.\n");
    // Brings the total up to this moment before storing it. If count_time has just stored because
    // a minute was full, store_time finds no whole second left and does nothing.
    count_time();
    store_time();
    set_picture_overlay(nullptr);
    controls.reset();
}

void PlaySession::act(PlayAction action) {
    switch (action) {
        case PlayAction::kSaveState:
            save_slot(current_slot);
            break;
        case PlayAction::kLoadState:
            load_slot(current_slot);
            break;
        case PlayAction::kPreviousSlot:
            // Slots wrap within 1 .. kStateSlotCount: with four slots, previous from 1 gives 4 and
            // next from 4 gives 1.
            current_slot = current_slot <= 1 ? kStateSlotCount : current_slot - 1;
            say(slot_name(current_slot));
            break;
        case PlayAction::kNextSlot:
            current_slot = current_slot >= kStateSlotCount ? 1 : current_slot + 1;
            say(slot_name(current_slot));
            break;
        case PlayAction::kScreenshot:
            take_picture();
            break;
        case PlayAction::kPause:
        case PlayAction::kNone:
            break;
    }
    // A file written or read made the game stand still for a moment: no catch-up burst.
    if (!is_paused && action != PlayAction::kPreviousSlot && action != PlayAction::kNextSlot) {
        // While paused this is left to the end of run_pause, which does it once for the whole
        // stop.
        resume_real_time();
    }
}

// Pass the text without a full stop, since the console line adds one. The paused menu reads the
// message back from the video overlay, not from the member set here.
void PlaySession::say(const std::string& text) {
    message = text;
    show_overlay_message(text.c_str());
    std::printf("Zelvik: %s.\n", text.c_str());
}

// ---- States and pictures ----

bool PlaySession::write_state(int slot) {
    const fs::path path = state_file_path(context.states, slot);
    const fs::path thumbnail = state_thumbnail_path(context.states, slot);
    // An empty path means the slot has no place on disk. The caller gets a plain failure and
    // nothing is touched.
    if (path.empty()) return false;
    std::error_code error;
    // The error is not looked at: if the folder is missing, the write below fails and reports why.
    fs::create_directories(path.parent_path(), error);
    const FileWriteResult written = write_file_atomically(path, bytes_of(save_state()));
    if (!written.ok) {
        std::printf("Zelvik: %s could not be written: %s.\n", path.string().c_str(),
                    written.error.c_str());
        return false;
    }
    // The result depends on the state file alone. From here on a failure costs the picture, and
    // the save still counts.
    const std::vector<std::uint8_t> png = console_picture_png(machine.frame_buffer);
    // A thumbnail that cannot be written goes, so no old picture stands beside a new state.
    if (png.empty() || !write_file_atomically(thumbnail, bytes_of(png)).ok) {
        fs::remove(thumbnail, error);
    }
    return true;
}

bool PlaySession::save_slot(int slot) {
    const bool saved = write_state(slot);
    // The slot becomes current even when the save fails, so the hotkeys follow the last one chosen
    // in the list. The Resume slot is left out because current_slot must stay within 1 ..
    // kStateSlotCount.
    if (slot != kResumeSlot) current_slot = slot;
    say(state_name(slot) + (saved ? " saved" : " could not be saved"));
    return saved;
}

// Returns true only when the machine really runs from the loaded state; the load list uses this to
// decide whether to close. A missing or unreadable file is reported as an empty slot, a refused
// one with load_state's reason.
bool PlaySession::load_slot(int slot) {
    if (slot != kResumeSlot) current_slot = slot;
    const fs::path path = state_file_path(context.states, slot);
    std::vector<std::uint8_t> bytes;
    if (path.empty() || !read_state_file(path, bytes)) {
        say(slot_name(slot) + " is empty");
        return false;
    }
    const LoadStateResult result = load_state(bytes);
    if (result != LoadStateResult::kLoaded) {
        say(state_name(slot) + " " + load_state_refusal(result));
        return false;
    }
    // Reached only after a successful load, so an empty slot or a refused file leaves the timeline
    // whole.
    break_timeline();
    say(state_name(slot) + " loaded");
    return true;
}

void PlaySession::take_picture() {
    const fs::path path =
        free_screenshot_path(context.base, context.rom_filename, local_time_of(std::time(nullptr)));
    bool saved = false;
    if (!path.empty()) {
        std::error_code error;
        fs::create_directories(path.parent_path(), error);
        // Encodes the console's own frame buffer, not the window, so a picture taken from the
        // pause menu does not show the menu.
        const std::vector<std::uint8_t> png = console_picture_png(machine.frame_buffer);
        saved = !png.empty() && write_file_atomically(path, bytes_of(png)).ok;
    }
    // Only files that were really written join the list given out by pictures().
    if (saved) taken.push_back(path);
    say(saved ? "Screenshot saved" : "Screenshot could not be saved");
}

// ---- Time played ----

void PlaySession::count_time() {
    const std::uint64_t t = now();
    // The comparison guards the unsigned subtraction: a clock that stood still or stepped back
    // adds nothing instead of a huge number.
    if (!is_paused && t > last_tick) running_ms += t - last_tick;
    // Moves on during a pause too, so paused time is passed over and not added later in one piece.
    last_tick = t;
    if (running_ms >= next_store_ms) {
        store_time();
        // Set whether or not the store succeeded, so a failing database is tried again after
        // another minute and not on every frame.
        next_store_ms = running_ms + kStoreEveryMs;
    }
}

void PlaySession::store_time() {
    // Only whole seconds are stored, and the rest stays as the gap between the two counters. With
    // running_ms at 60016 this stores 60 and leaves 16 ms; ending at 90500 then stores (90500 -
    // 60000) / 1000 = 30.
    const std::int64_t seconds = static_cast<std::int64_t>((running_ms - stored_ms) / 1000);
    if (seconds <= 0 || !context.database) return;
    // A failed write keeps the time for the next one.
    if (!context.database->add_time_played(context.rom_filename, seconds)) return;
    // Advances by the seconds written, not up to running_ms, or each store would lose the part
    // below a second.
    stored_ms += static_cast<std::uint64_t>(seconds) * 1000;
    stored_seconds += seconds;
}

// ---- The paused loop ----

void PlaySession::run_pause() {
    pause_asked = false;
    // Has to run before is_paused is set, so the time since the last count still goes to the game.
    count_time();
    is_paused = true;
    leaving = false;
    shown = View::kMenu;
    selected = 0;
    SDL_AudioStream* stream = audio_stream();
    // The pointer is kept for the end of the pause, and a null one simply means there is no sound
    // to stop or restart.
    if (stream) SDL_PauseAudioStreamDevice(stream);

    // The events that came with the pause, in their order.
    std::vector<SDL_Event> events;
    // Empties the member before the events are handled. clear() further down keeps the capacity,
    // and the second swap returns the reserved buffer for the next pause.
    events.swap(held_events);
    for (const SDL_Event& event : events) {
        // An event that ends the pause ends the list as well; those behind it are dropped.
        if (!leaving) handle_paused_event(event);
    }
    events.clear();
    held_events.swap(events);

    while (!leaving) {
        // Each pass draws first, so the window shows the menu before the loop starts to wait.
        draw_paused();
        if (shown == View::kManual && core_video().window) {
            int w = 0, h = 0;
            SDL_GetWindowSize(core_video().window, &w, &h);
            // Gets one turn per pass, after the frame is on screen, so input is still read between
            // one turn and the next.
            manual.render_next(core_video().renderer, w, h);
        }
        SDL_Event event;
        // Waits for one event, then empties the queue before drawing again, so a burst of mouse
        // motion costs one redraw instead of many.
        if (SDL_WaitEventTimeout(&event, kPausedWaitMs)) {
            handle_paused_event(event);
            while (!leaving && SDL_PollEvent(&event)) handle_paused_event(event);
        }
        count_time();
    }

    // The reader and the slot thumbnails may hold textures of the game's renderer, so they are let
    // go here, while the run and its renderer still exist.
    manual.close();
    for (SlotView& view : slot_views) view = SlotView{};
    is_paused = false;
    // Drops the stretch since the last pass, which would otherwise count as play once is_paused is
    // false.
    last_tick = now();
    shown = View::kMenu;
    // The game goes on from now: no stale sound, no frames to catch up.
    if (!machine.quit_requested) resume_real_time();
    if (stream) SDL_ResumeAudioStreamDevice(stream);
}

void PlaySession::handle_paused_event(const SDL_Event& event) {
    switch (event.type) {
        case SDL_EVENT_QUIT:
            // Asks the machine to stop and also ends the paused loop, since the run cannot go on
            // until between_frames returns.
            machine.quit_requested = 1;
            leave_pause();
            break;
        case SDL_EVENT_KEY_DOWN:
            key_down(event.key);
            break;
        case SDL_EVENT_GAMEPAD_BUTTON_DOWN:
            pad_button(static_cast<SDL_GamepadButton>(event.gbutton.button));
            break;
        case SDL_EVENT_MOUSE_MOTION:
            pointer(event.motion.x, event.motion.y, false);
            break;
        case SDL_EVENT_MOUSE_BUTTON_DOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
                pointer(event.button.x, event.button.y, true);
            break;
        case SDL_EVENT_MOUSE_WHEEL:
            if (shown == View::kManual) {
                manual.wheel(event.wheel.y);
            } else if (event.wheel.y != 0.0f) {
                // Turning the wheel up gives a positive y and moves the selection up. The amount
                // is ignored, so one event moves one row.
                move(event.wheel.y > 0.0f ? -1 : 1);
            }
            break;
        // Releases, sticks and pads coming and going still reach the joysticks, so nothing
        // stays held after the pause.
        case SDL_EVENT_KEY_UP:
        case SDL_EVENT_GAMEPAD_BUTTON_UP:
        case SDL_EVENT_GAMEPAD_AXIS_MOTION:
        case SDL_EVENT_GAMEPAD_ADDED:
        case SDL_EVENT_GAMEPAD_REMOVED:
            handle_game_event(event);
            break;
        default:
            break;
    }
}

void PlaySession::key_down(const SDL_KeyboardEvent& key) {
    if (shown == View::kManual) {
        // The reader has first choice of keys, and Escape or Backspace closes the manual only if
        // it did not want them. Hotkeys, the pause key among them, are not looked up while a
        // manual is open.
        if (manual.key_down(key.key)) return;
        if (key.key == SDLK_ESCAPE || key.key == SDLK_BACKSPACE) back();
        return;
    }
    // Hotkeys come before the fixed menu keys, so a hotkey bound to an arrow or Enter keeps its
    // own meaning here.
    const PlayAction action = play_action_of_key(context.keys, key.key);
    if (action == PlayAction::kPause) {
        // The key that opened the menu may still be held down; without this check its repeats
        // would close the menu again at once.
        if (!key.repeat) leave_pause();
        return;
    }
    if (action != PlayAction::kNone) {
        // Runs at once, without the queue used in play, because the machine already stands between
        // two frames.
        if (!key.repeat) act(action);
        // An open list shows the slot just written.
        if (shown != View::kMenu) load_slot_views();
        return;
    }
    switch (key.key) {
        case SDLK_UP:
            // Repeats are allowed for the arrows, so holding one runs through the rows. Choosing
            // and going back ask for a fresh press.
            move(-1);
            break;
        case SDLK_DOWN:
            move(1);
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (!key.repeat) activate();
            break;
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
            if (!key.repeat) back();
            break;
        default:
            break;
    }
}

void PlaySession::pad_button(SDL_GamepadButton button) {
    // Start is checked ahead of the manual, so it returns to the game from any view.
    if (button == SDL_GAMEPAD_BUTTON_START) {
        leave_pause();
        return;
    }
    if (shown == View::kManual) {
        if (manual.pad_button(button)) return;
        if (button == SDL_GAMEPAD_BUTTON_EAST) back();
        return;
    }
    switch (button) {
        case SDL_GAMEPAD_BUTTON_DPAD_UP:
            move(-1);
            break;
        case SDL_GAMEPAD_BUTTON_DPAD_DOWN:
            move(1);
            break;
        case SDL_GAMEPAD_BUTTON_SOUTH:
            activate();
            break;
        case SDL_GAMEPAD_BUTTON_EAST:
            back();
            break;
        default:
            break;
    }
}

void PlaySession::pointer(float x, float y, bool click) {
    SDL_Window* window = core_video().window;
    if (!window) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (shown == View::kManual) {
        if (click) manual.click(x, y, w, h);
        return;
    }
    // Uses the same panel as the drawing, so the row that is hit is the row the player sees. A
    // negative row means the pointer is beside the rows, and the selection stays.
    const int row = menu_row_at(open_panel(w, h), x, y);
    if (row < 0) return;
    selected = row;
    if (click) activate();
}

int PlaySession::row_count() const {
    switch (shown) {
        case View::kMenu:
            return static_cast<int>(pause_menu_entries().size());
        case View::kSaveList:
            return kStateSlotCount;
        case View::kLoadList:
            // The load list has one row more than the save list, for the Resume state, which the
            // player can load but not overwrite from the menu.
            return kStateSlotCount + 1;
        case View::kManual:
            break;
    }
    return 0;
}

int PlaySession::slot_of_row(int row) const {
    // Rows count from 0 and slots from 1: row 0 is slot 1, and the row after the last numbered
    // slot is the Resume slot.
    return row < kStateSlotCount ? row + 1 : kResumeSlot;
}

MenuPanel PlaySession::open_panel(int window_w, int window_h) const {
    if (shown == View::kSaveList || shown == View::kLoadList) {
        return slot_list_panel(window_w, window_h, row_count());
    }
    return pause_menu_panel(window_w, window_h, row_count(), !context.button_map_text.empty());
}

void PlaySession::move(int delta) {
    const int count = row_count();
    if (count == 0) return;
    // Adding count keeps the value from going negative before the remainder is taken. In a list of
    // 5, up from row 0 gives (0 - 1 + 5) % 5 = 4, and down from row 4 gives 10 % 5 = 0.
    selected = (selected + delta + count) % count;
}

void PlaySession::open_list(View list) {
    shown = list;
    // The reverse of slot_of_row, so the list opens on the slot the hotkeys use: slot 3 selects
    // row 2.
    selected = current_slot - 1;
    load_slot_views();
}

void PlaySession::activate() {
    switch (shown) {
        case View::kMenu:
            // The index is not checked here. It relies on selected being set to a valid row
            // whenever the view changes, as open_list and back do.
            switch (pause_menu_entries()[static_cast<std::size_t>(selected)].item) {
                case PauseItem::kResume:
                    leave_pause();
                    break;
                case PauseItem::kSaveState:
                    open_list(View::kSaveList);
                    break;
                case PauseItem::kLoadState:
                    open_list(View::kLoadList);
                    break;
                case PauseItem::kScreenshot:
                    take_picture();
                    break;
                case PauseItem::kManual: {
                    std::error_code error;
                    // Tested before the view changes, so a game without a manual stays in the menu
                    // and shows the message there.
                    if (context.manual_path.empty() ||
                        !fs::is_regular_file(context.manual_path, error)) {
                        say("This game has no manual");
                        break;
                    }
                    manual.open(context.manual_path, context.pdf_pages);
                    shown = View::kManual;
                    break;
                }
                case PauseItem::kConsoleKeyboard:
                    // The game goes on under the keyboard, so the menu makes way for it.
                    if (!controls.keyboard.is_open()) controls.keyboard.show();
                    leave_pause();
                    break;
                case PauseItem::kReset:
                    // Only raises a flag; the machine is not reset inside the paused loop.
                    machine.reset_requested = 1;
                    leave_pause();
                    break;
                case PauseItem::kQuit:
                    machine.quit_requested = 1;
                    leave_pause();
                    break;
            }
            break;
        case View::kSaveList:
            // A good save returns to the game. After a failure the list stays open, and its rows
            // are read again to match the disk.
            if (save_slot(slot_of_row(selected))) {
                leave_pause();
            } else {
                load_slot_views();
            }
            break;
        case View::kLoadList:
            // An empty or refused slot keeps the list open with the message at its foot, so
            // another one can be chosen.
            if (load_slot(slot_of_row(selected))) leave_pause();
            break;
        case View::kManual:
            break;
    }
}

void PlaySession::back() {
    // Finds the row by item, so the selection returns to the entry that opened the view even if
    // the menu's order changes. An item that is not found selects the first row.
    auto menu_row_of = [](PauseItem item) {
        const auto entries = pause_menu_entries();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].item == item) return static_cast<int>(i);
        }
        return 0;
    };
    switch (shown) {
        case View::kMenu:
            leave_pause();
            return;
        case View::kSaveList:
            selected = menu_row_of(PauseItem::kSaveState);
            break;
        case View::kLoadList:
            selected = menu_row_of(PauseItem::kLoadState);
            break;
        case View::kManual:
            manual.close();
            selected = menu_row_of(PauseItem::kManual);
            break;
    }
    // Frees the thumbnails at once; open_list loads them afresh.
    for (SlotView& view : slot_views) view = SlotView{};
    shown = View::kMenu;
}

// Reads dates and thumbnails from disk once, so drawing a list touches no files. It has to run
// again after a state is written. The Resume row is filled for the save list too, though that list
// does not draw it.
void PlaySession::load_slot_views() {
    SDL_Renderer* renderer = core_video().renderer;
    for (int row = 0; row < static_cast<int>(slot_views.size()); ++row) {
        SlotView& view = slot_views[static_cast<std::size_t>(row)];
        view = SlotView{};
        const int slot = slot_of_row(row);
        const fs::path path = state_file_path(context.states, slot);
        std::error_code error;
        if (path.empty() || !fs::is_regular_file(path, error)) {
            view.date = "Empty";
            continue;
        }
        view.date = file_date(path);
        const fs::path thumbnail = state_thumbnail_path(context.states, slot);
        if (renderer && fs::is_regular_file(thumbnail, error)) {
            // A picture that cannot be loaded leaves the pointer null, and the row then shows an
            // empty box as if there were none.
            view.thumbnail.reset(IMG_LoadTexture(renderer, thumbnail.string().c_str()));
        }
    }
}

// ---- Drawing ----

void PlaySession::draw_label(SDL_Renderer* renderer, float x, float y, float size,
                             const std::string& label) {
    if (context.text) {
        context.text->draw_text(renderer, x, y, size, label);
    } else {
        // SDL's debug font has one fixed size, so size has no effect here. It takes the renderer's
        // draw colour, so callers set the colour before each label.
        SDL_RenderDebugText(renderer, x, y, label.c_str());
    }
}

void PlaySession::draw_paused() {
    SDL_Renderer* renderer = core_video().renderer;
    SDL_Window* window = core_video().window;
    if (!renderer || !window) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (shown == View::kManual) {
        manual.draw(renderer, context.text, w, h);
    } else {
        // The picture under the menu, without its message line: the menu shows the message.
        CoreVideo& video = core_video();
        const char first = video.overlay_text[0];
        // Blanking the first character makes the text empty for render_core_picture while the rest
        // stays in place. It must be put back before the menu is drawn, which reads the same
        // buffer.
        video.overlay_text[0] = '\0';
        // When there is no picture to show, the window is cleared to black so the last menu frame
        // does not stay behind.
        if (!render_core_picture()) {
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
        }
        video.overlay_text[0] = first;
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        // Black at alpha 150 of 255 keeps about 41 percent of the picture: a white value of 255
        // becomes 105. It needs the blend mode set above, or the fill would cover the picture
        // completely.
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 150);
        SDL_RenderFillRect(renderer, nullptr);
        if (shown == View::kMenu) {
            draw_menu(renderer, w, h);
        } else {
            draw_slot_list(renderer, w, h);
        }
    }
    SDL_RenderPresent(renderer);
    if (context.text) context.text->end_frame();
}

void PlaySession::draw_menu(SDL_Renderer* renderer, int w, int h) {
    const MenuPanel menu = open_panel(w, h);
    // Offsets and font sizes are given for scale 1 and multiplied by s, so the text grows with the
    // panel. The title's width leaves out 20 units on both sides.
    const float s = menu.scale;
    draw_raised_panel(renderer, menu.panel);
    set_color(renderer, ui_colors::text_black);
    draw_label(renderer, menu.panel.x + 20.0f * s, menu.panel.y + 12.0f * s, 26.0f * s, "PAUSED");
    draw_label(renderer, menu.panel.x + 20.0f * s, menu.panel.y + 46.0f * s, 16.0f * s,
               cut_to_width(context.title, menu.panel.w - 40.0f * s, 16.0f * s));
    const auto entries = pause_menu_entries();
    for (int i = 0; i < menu.rows; ++i) {
        const SDL_FRect row = menu_row(menu, i);
        if (i == selected) fill_rect(renderer, row, ui_colors::selection_red);
        set_color(renderer, i == selected ? ui_colors::highlight_white : ui_colors::text_black);
        draw_label(renderer, row.x + 16.0f * s, row.y + (row.h - 24.0f * s) / 2.0f, 21.0f * s,
                   entries[static_cast<std::size_t>(i)].label);
    }
    set_color(renderer, ui_colors::text_black);
    if (!context.button_map_text.empty()) {
        const SDL_FRect line = menu.button_map_line;
        draw_label(renderer, line.x, line.y + (line.h - 18.0f * s) / 2.0f, 15.0f * s,
                   cut_to_width(context.button_map_text, line.w, 15.0f * s));
    }
    const CoreVideo& video = core_video();
    // Compared with SDL_GetTicks, not the session's own clock. When the message runs out, the key
    // hints return on a later pass, which the loop's wait limit brings even without input.
    const bool has_message = video.overlay_text[0] != '\0' && SDL_GetTicks() < video.overlay_until;
    draw_label(
        renderer, menu.panel.x + 20.0f * s, menu.panel.y + menu.panel.h - 34.0f * s, 16.0f * s,
        has_message ? std::string(video.overlay_text)
                    : "Slot " + std::to_string(current_slot) + "   Enter/A: choose   Esc/B: back");
}

void PlaySession::draw_slot_list(SDL_Renderer* renderer, int w, int h) {
    const MenuPanel menu = open_panel(w, h);
    const float s = menu.scale;
    draw_raised_panel(renderer, menu.panel);
    set_color(renderer, ui_colors::text_black);
    draw_label(renderer, menu.panel.x + 20.0f * s, menu.panel.y + 12.0f * s, 26.0f * s,
               shown == View::kSaveList ? "SAVE STATE" : "LOAD STATE");
    draw_label(renderer, menu.panel.x + 20.0f * s, menu.panel.y + 46.0f * s, 16.0f * s,
               cut_to_width(context.title, menu.panel.w - 40.0f * s, 16.0f * s));
    for (int i = 0; i < menu.rows; ++i) {
        const SDL_FRect row = menu_row(menu, i);
        // The row number indexes slot_views directly, because load_slot_views fills them in row
        // order.
        const SlotView& view = slot_views[static_cast<std::size_t>(i)];
        if (i == selected) fill_rect(renderer, row, ui_colors::selection_red);
        const SDL_FRect thumb = slot_thumbnail_rect(menu, row);
        if (view.thumbnail) {
            SDL_RenderTexture(renderer, view.thumbnail.get(), nullptr, &thumb);
        } else {
            draw_sunken_box(renderer, thumb);
        }
        const int slot = slot_of_row(i);
        const float x = thumb.x + thumb.w + 18.0f * s;
        set_color(renderer, i == selected ? ui_colors::highlight_white : ui_colors::text_black);
        const std::string name =
            slot == kResumeSlot ? std::string("Resume") : "State " + std::to_string(slot);
        // The name sits above the middle of the row and the date below it, so the pair stays
        // centred whatever the row's height.
        draw_label(renderer, x, row.y + row.h / 2.0f - 30.0f * s, 22.0f * s, name);
        draw_label(renderer, x, row.y + row.h / 2.0f + 4.0f * s, 17.0f * s, view.date);
    }
    set_color(renderer, ui_colors::text_black);
    const CoreVideo& video = core_video();
    const bool has_message = video.overlay_text[0] != '\0' && SDL_GetTicks() < video.overlay_until;
    draw_label(renderer, menu.panel.x + 20.0f * s, menu.panel.y + menu.panel.h - 34.0f * s,
               16.0f * s,
               has_message ? std::string(video.overlay_text) : "Enter/A: choose   Esc/B: back");
}

}  // namespace zelvik
