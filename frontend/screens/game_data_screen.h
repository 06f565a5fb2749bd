// SPDX-License-Identifier: Zlib
// The Game Data screen: the selected game's information and gamepad button map, and the game
// data editor over a working copy of both. The copy remembers which library game it was made from,
// so a save lands in that game even when the selection moved meanwhile. The field rows and the
// buttons come from the functions below, which the drawing and the clicks both use.
#pragma once

#include <SDL3/SDL.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "database/game_database.h"
#include "frontend/screens/edit_fields.h"
#include "frontend/screens/screen.h"
#include "library/game_entry.h"

namespace zelvik {

// The editor's rows: the edit fields, then the game's gamepad buttons.
inline constexpr int kGamepadButtonsRow = kEditFieldCount;
inline constexpr int kGameDataRowCount = kEditFieldCount + 1;

// The fifteen rows inside the white area of the screen.
struct GameDataRows {
    SDL_FRect inner;  // the white area I
    float pitch = 0;  // row pitch g: (I.h - 146) / 15, within 18..29
    float scale = 1;  // text scale: 0.9 on rows closer than 22 pixels
    // Top of the text of row i.
    float row_y(int i) const { return inner.y + 98.0f + static_cast<float>(i) * pitch; }
};

GameDataRows game_data_rows(const SDL_FRect& content_inner);

// Row i: its selection bar and its click area.
SDL_FRect game_data_row_rect(const GameDataRows& rows, int i);
// The bottom line's buttons, drawn as "[ SAVE ]", "[ CANCEL ]" (while editing) and
// "[ EDIT GAME DATA ]" (otherwise).
SDL_FRect game_data_save_button(const SDL_FRect& content_inner);
SDL_FRect game_data_cancel_button(const SDL_FRect& content_inner);
SDL_FRect game_data_edit_button(const SDL_FRect& content_inner);

// "-" for an id below 1, "01".."09", else the plain number.
std::string videopac_number_text(std::int32_t id);

// A field's value as its row shows it: "-" when empty, else the value on one line (line
// breaks and tabs as spaces); the drawing cuts it with "..." where the row ends. Only the
// screen is cut; the text itself stays whole.
std::string shown_field_value(std::string_view value);

// The manual path saved for the typed text: empty for an empty text, the text itself when it
// is an absolute path (it begins with "/"), else `base` joined with the text.
std::filesystem::path resolve_manual_path(const std::string& text,
                                          const std::filesystem::path& base);

// The gamepad buttons row: "Gamepad buttons: X 1   LB -   RB SPACE   RS -", the button at
// `chosen` (0..3; -1 for none) in brackets: "[LB -]".
std::string gamepad_buttons_text(const GamepadButtonNames& names, int chosen);
// The console key name `delta` steps away from `name` in the order of the on-screen keyboard,
// with "" (no key) before the first, wrapping.
std::string step_console_key_name(const std::string& name, int delta);

class GameDataScreen : public Screen {
  public:
    void draw(FrontendApp& app, const SDL_FRect& content_inner) override;
    // E starts the editor, F marks a favourite.
    bool key_down(FrontendApp& app, const SDL_KeyboardEvent& key) override;
    // X marks a favourite.
    bool pad_button(FrontendApp& app, SDL_GamepadButton button) override;
    // Inserts typed text at the cursor while typing (on any tab, like the editor's keys).
    void text_input(FrontendApp& app, const char* text);

    // The open editor keeps the keyboard whatever the tab: the app offers it every key and
    // B before the active screen. While typing every key goes to the field (editing keys,
    // paste; Enter or Escape stop typing). While choosing the gamepad buttons' keys every key
    // goes to the row: Left / Right (D-pad too) choose the button, Up / Down (D-pad too) step
    // its console key, a console key's own host key sets it, Backspace / Delete clear it, and
    // Enter, Escape, A or B stop choosing. Otherwise Ctrl+S saves, Escape leaves the editor,
    // Up / Down choose a row and Enter edits it; other keys are left (false). B leaves the
    // editor. Nothing is taken while the editor is closed.
    bool editor_key_down(FrontendApp& app, const SDL_KeyboardEvent& key);
    bool editor_pad_button(FrontendApp& app, SDL_GamepadButton button);
    // Starts the editor, or (while editing) starts or stops typing in the field or choosing
    // the gamepad buttons' keys.
    void activate(FrontendApp& app) override;
    // EDIT GAME DATA starts the editor; while editing a row selects its field (and edits it,
    // except the manual path; the gamepad buttons row starts or stops choosing), SAVE stores
    // and CANCEL leaves.
    bool pointer_down(FrontendApp& app, float x, float y, bool double_click,
                      const SDL_FRect& content_inner) override;

    // Starts editing a copy of the selected game; nothing without one or while editing.
    void begin_edit(FrontendApp& app);
    // Moves `edit_field` by delta, wrapping between 0 and 14.
    void select_edit_field(FrontendApp& app, int delta);
    // Starts or stops typing in the current field; the long texts open the editor window, the
    // gamepad buttons row starts or stops choosing.
    void edit_selected_field(FrontendApp& app);
    // Stores the copy (and the button map, when it changed) and puts it into the game it was
    // made from; a failed store keeps the editor open with the copy as it is.
    void save_edit(FrontendApp& app);
    void cancel_edit(FrontendApp& app);
    // The string that text editing works on, chosen by `edit_field`; null for none.
    std::string* current_edit_text();
    // The library game the edit copy was made from; null when it is no longer there.
    GameEntry* edited_game(FrontendApp& app);

    bool editing = false;
    bool text_input_active = false;
    int edit_field = 0;
    std::size_t text_cursor = 0;
    GameEntry edit_copy;
    std::string edit_manual_path;
    // Library index of the game the edit copy was made from (meaningful while `editing`).
    std::size_t edit_game_index = 0;
    // The edited game's gamepad button map, and the one stored when the edit began.
    GamepadButtonNames edit_buttons;
    GamepadButtonNames stored_buttons;
    // Choosing the keys of the gamepad buttons row, on button `button_cursor` (0..3).
    bool choosing_buttons = false;
    int button_cursor = 0;

  private:
    bool buttons_key_down(FrontendApp& app, SDL_Keycode key);
    bool buttons_pad_button(FrontendApp& app, SDL_GamepadButton button);
    void set_choosing_buttons(FrontendApp& app, bool on);
    // The map shown for a game outside the editor, read again only when the game changes.
    const GamepadButtonNames& shown_buttons(FrontendApp& app, const std::string& rom_filename);
    GamepadButtonNames shown_map;
    std::string shown_map_rom;
    bool shown_map_valid = false;
};

}  // namespace zelvik
