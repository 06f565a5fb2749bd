// SPDX-License-Identifier: Zlib
// The Game Data tab: the game data editor over a working copy of the selected game and its
// gamepad button map.
#include "frontend/screens/game_data_screen.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/controls.h"
#include "frontend/app/frontend_app.h"
#include "frontend/play/console_keyboard.h"
#include "frontend/play/controller_ports.h"
#include "frontend/screens/white_panel.h"
#include "frontend/ui/bevel.h"
#include "frontend/ui/screen_layout.h"
#include "frontend/ui/ui_colors.h"
#include "library/ascii_text.h"
#include "library/time_played.h"
#include "library/utf8_path.h"

namespace zelvik {

GameDataRows game_data_rows(const SDL_FRect& content_inner) {
    GameDataRows rows;
    rows.inner = white_panel_area(content_inner);
    const float pitch = (rows.inner.h - 98.0f - 48.0f) / static_cast<float>(kGameDataRowCount);
    rows.pitch = std::max(std::min(pitch, 29.0f), 18.0f);
    rows.scale = rows.pitch < 22.0f ? 0.9f : 1.0f;
    return rows;
}

std::string videopac_number_text(std::int32_t id) {
    if (id < 1) return "-";
    if (id <= 9) return {'0', static_cast<char>('0' + id)};
    return std::to_string(id);
}

std::string shown_field_value(std::string_view value, float inner_w) {
    if (value.empty()) return "-";
    const std::size_t longest = inner_w > 650.0f ? 82 : 58;
    if (value.size() <= longest) return std::string(value);
    return std::string(value.substr(0, longest - 3)) + "...";
}

std::filesystem::path resolve_manual_path(const std::string& text,
                                          const std::filesystem::path& base) {
    if (text.empty()) return {};
    const std::filesystem::path typed = path_from_utf8(text);
    // Only an absolute path stands on its own: one from the file-system root on Linux, a drive
    // letter with its separator ("C:\docs\05.pdf") or a share ("\\server\share\05.pdf") on
    // Windows. Anything else, such as "C:05.pdf" or "\docs\05.pdf" there or "C:\docs\05.pdf"
    // on Linux, is joined like any name.
    if (typed.is_absolute()) return typed;
    return base / typed;
}

std::string gamepad_buttons_text(const GamepadButtonNames& names, int chosen) {
    std::string text = "Gamepad buttons:";
    for (int i = 0; i < kMappableButtonCount; ++i) {
        const char* label = console_key_label(console_key_code(names[i]));
        std::string part = std::string(kMappableButtonLabels[i]) + " " + (label ? label : "-");
        if (i == chosen) part = "[" + part + "]";
        text += (i == 0 ? " " : "   ") + part;
    }
    return text;
}

std::string step_console_key_name(const std::string& name, int delta) {
    // No key first, then the keys as the on-screen keyboard lays them out.
    std::vector<int> codes = {0};
    for (int row = 0; row < kKeyboardRowCount; ++row) {
        for (int column = 0; column < keyboard_row_length(row); ++column) {
            codes.push_back(keyboard_key(row, column)->code);
        }
    }
    const int count = static_cast<int>(codes.size());
    const int code = console_key_code(name);
    int at = 0;
    for (int i = 0; i < count; ++i) {
        if (codes[i] == code) at = i;
    }
    const int next = ((at + delta) % count + count) % count;
    return std::string(console_key_name(codes[next]));
}

SDL_FRect game_data_row_rect(const GameDataRows& rows, int i) {
    const SDL_FRect& inner = rows.inner;
    return {inner.x + 14.0f, rows.row_y(i) - 4.0f, inner.w - 28.0f, rows.pitch - 1.0f};
}

namespace {

// The bottom line of the screen, where its buttons are.
SDL_FRect bottom_line(const SDL_FRect& c, float x, float w) {
    return {x, c.y + c.h - 58.0f, w, 34.0f};
}

}  // namespace

SDL_FRect game_data_save_button(const SDL_FRect& c) {
    return bottom_line(c, c.x + 25.0f, 130.0f);
}

SDL_FRect game_data_cancel_button(const SDL_FRect& c) {
    return bottom_line(c, c.x + 170.0f, 130.0f);
}

SDL_FRect game_data_edit_button(const SDL_FRect& c) {
    return bottom_line(c, c.x + c.w - 190.0f, 160.0f);
}

std::string* GameDataScreen::current_edit_text() {
    if (edit_field < 0 || edit_field >= kEditFieldCount) return nullptr;
    const EditField& field = kEditFields[edit_field];
    return field.member ? &(edit_copy.*field.member) : &edit_manual_path;
}

GameEntry* GameDataScreen::edited_game(FrontendApp& app) {
    std::vector<GameEntry>& library = app.library;
    if (edit_game_index < library.size() &&
        library[edit_game_index].rom_filename == edit_copy.rom_filename) {
        return &library[edit_game_index];
    }
    for (GameEntry& game : library) {
        if (game.rom_filename == edit_copy.rom_filename) return &game;
    }
    return nullptr;
}

void GameDataScreen::begin_edit(FrontendApp& app) {
    if (editing) return;
    const GameEntry* game = app.view.selected_game();
    if (!game) return;
    edit_game_index = app.view.visible[app.view.selected];
    edit_copy = *game;
    edit_manual_path = game->manual_path.string();
    edit_field = 0;
    text_cursor = edit_copy.title.size();
    editing = true;
    text_input_active = false;
    // An unreadable map edits as none; saving it then fails like the rest of the copy.
    if (!app.database.load_gamepad_buttons(game->rom_filename, stored_buttons)) {
        stored_buttons = {};
    }
    edit_buttons = stored_buttons;
    choosing_buttons = false;
    button_cursor = 0;
    app.redraw = true;
}

const GamepadButtonNames& GameDataScreen::shown_buttons(FrontendApp& app,
                                                        const std::string& rom_filename) {
    if (!shown_map_valid || shown_map_rom != rom_filename) {
        if (!app.database.load_gamepad_buttons(rom_filename, shown_map)) shown_map = {};
        shown_map_rom = rom_filename;
        shown_map_valid = true;
    }
    return shown_map;
}

void GameDataScreen::set_choosing_buttons(FrontendApp& app, bool on) {
    if (on && text_input_active) {
        SDL_StopTextInput(app.window);
        text_input_active = false;
    }
    choosing_buttons = on;
    app.redraw = true;
}

bool GameDataScreen::buttons_key_down(FrontendApp& app, SDL_Keycode key) {
    std::string& name = edit_buttons[button_cursor];
    switch (key) {
        case SDLK_LEFT:
            button_cursor = (button_cursor + kMappableButtonCount - 1) % kMappableButtonCount;
            break;
        case SDLK_RIGHT:
            button_cursor = (button_cursor + 1) % kMappableButtonCount;
            break;
        case SDLK_UP:
            name = step_console_key_name(name, +1);
            break;
        case SDLK_DOWN:
            name = step_console_key_name(name, -1);
            break;
        case SDLK_BACKSPACE:
        case SDLK_DELETE:
            name.clear();
            break;
        case SDLK_RETURN:
        case SDLK_ESCAPE:
            choosing_buttons = false;
            break;
        default: {
            // A console key's own host key (a letter, a digit, Space, "." or "/").
            for (int code = 1; code <= kConsoleKeyCount; ++code) {
                if (console_host_key(code) == key) {
                    name = std::string(console_key_name(code));
                    app.redraw = true;
                }
            }
            return true;  // other keys are swallowed while choosing
        }
    }
    app.redraw = true;
    return true;
}

bool GameDataScreen::buttons_pad_button(FrontendApp& app, SDL_GamepadButton button) {
    switch (button) {
        case SDL_GAMEPAD_BUTTON_DPAD_LEFT:
            return buttons_key_down(app, SDLK_LEFT);
        case SDL_GAMEPAD_BUTTON_DPAD_RIGHT:
            return buttons_key_down(app, SDLK_RIGHT);
        case SDL_GAMEPAD_BUTTON_DPAD_UP:
            return buttons_key_down(app, SDLK_UP);
        case SDL_GAMEPAD_BUTTON_DPAD_DOWN:
            return buttons_key_down(app, SDLK_DOWN);
        case SDL_GAMEPAD_BUTTON_SOUTH:
        case SDL_GAMEPAD_BUTTON_EAST:
            set_choosing_buttons(app, false);
            return true;
        default:
            return false;
    }
}

void GameDataScreen::select_edit_field(FrontendApp& app, int delta) {
    edit_field += delta;
    if (edit_field < 0) edit_field = kGameDataRowCount - 1;
    if (edit_field >= kGameDataRowCount) edit_field = 0;
    app.redraw = true;
}

void GameDataScreen::edit_selected_field(FrontendApp& app) {
    if (!editing) return;
    if (edit_field == kGamepadButtonsRow) {
        set_choosing_buttons(app, !choosing_buttons);
        return;
    }
    std::string* text = current_edit_text();
    if (!text) return;
    const EditField& field = kEditFields[edit_field];
    if (field.kind == EditKind::kLongText) {
        if (text_input_active) {
            SDL_StopTextInput(app.window);
            text_input_active = false;
        }
        app.edit_text_modal(field.label, *text);
    } else {
        text_input_active = !text_input_active;
        if (text_input_active) {
            text_cursor = text->size();
            SDL_StartTextInput(app.window);
        } else {
            SDL_StopTextInput(app.window);
        }
    }
    app.redraw = true;
}

void GameDataScreen::save_edit(FrontendApp& app) {
    // The copy goes back to the game it was made from, wherever the selection is now.
    if (!editing) return;
    GameEntry* game = edited_game(app);
    if (!game) return;
    if (text_input_active) {
        SDL_StopTextInput(app.window);
        text_input_active = false;
    }
    choosing_buttons = false;
    if (edit_buttons != stored_buttons) {
        if (!app.database.save_gamepad_buttons(game->rom_filename, edit_buttons)) {
            app.status_text = "The game data could not be saved; the editor keeps the changes.";
            app.redraw = true;
            return;
        }
        stored_buttons = edit_buttons;
        shown_map_valid = false;
    }
    std::string cut_fields;
    for (const EditField& field : kEditFields) {
        std::string& text = field.member ? edit_copy.*field.member : edit_manual_path;
        if (!cut_at_zero_byte(text)) continue;
        if (!cut_fields.empty()) cut_fields += ", ";
        cut_fields += field.label;
    }
    edit_copy.manual_path = resolve_manual_path(edit_manual_path, app.folders.base);
    if (app.database.save_metadata(edit_copy)) {
        // Only what the editor edits is copied: a favourite mark or a play recorded while the
        // editor was open stays as it is now.
        for (const EditField& field : kEditFields) {
            if (field.member) (*game).*field.member = edit_copy.*field.member;
        }
        game->manual_path = edit_copy.manual_path;
        app.view.rebuild();
        editing = false;
        std::printf("Zelvik: metadata saved for %s.\n", game->rom_filename.c_str());
        if (!cut_fields.empty()) {
            app.status_text = "Saved without the text after a zero byte in: " + cut_fields + ".";
        }
    } else {
        app.status_text = "The game data could not be saved; the editor keeps the changes.";
    }
    app.redraw = true;
}

void GameDataScreen::cancel_edit(FrontendApp& app) {
    if (text_input_active) SDL_StopTextInput(app.window);
    choosing_buttons = false;
    editing = false;
    text_input_active = false;
    app.redraw = true;
}

void GameDataScreen::activate(FrontendApp& app) {
    if (!editing) {
        begin_edit(app);
        return;
    }
    if (edit_field == kGamepadButtonsRow) {
        set_choosing_buttons(app, !choosing_buttons);
        return;
    }
    text_input_active = !text_input_active;
    if (text_input_active) {
        if (const std::string* edited = current_edit_text()) text_cursor = edited->size();
        SDL_StartTextInput(app.window);
    } else {
        SDL_StopTextInput(app.window);
    }
    app.redraw = true;
}

void GameDataScreen::text_input(FrontendApp& app, const char* text) {
    if (!editing || !text_input_active || !text) return;
    std::string* target = current_edit_text();
    if (!target) return;
    const std::string inserted(text);
    if (text_cursor > target->size()) text_cursor = target->size();
    target->insert(text_cursor, inserted);
    text_cursor += inserted.size();
    app.redraw = true;
}

bool GameDataScreen::editor_key_down(FrontendApp& app, const SDL_KeyboardEvent& key) {
    if (!editing) return false;
    const SDL_Keycode code = key.key;
    const bool ctrl = (key.mod & SDL_KMOD_CTRL) != 0;
    const bool shift = (key.mod & SDL_KMOD_SHIFT) != 0;

    if (choosing_buttons) return buttons_key_down(app, code);
    if (editing && text_input_active) {
        std::string* edited = current_edit_text();
        if ((ctrl && code == SDLK_V) || (shift && code == SDLK_INSERT)) {
            // Pasting appends at the end; the cursor stays where it is.
            if (edited && SDL_HasClipboardText()) {
                char* clip = SDL_GetClipboardText();
                if (clip) {
                    edited->append(clip);
                    SDL_free(clip);
                }
                app.redraw = true;
            }
            return true;
        }
        if (edited && text_cursor > edited->size()) text_cursor = edited->size();
        switch (code) {
            case SDLK_BACKSPACE:
                if (edited && text_cursor > 0) {
                    edited->erase(text_cursor - 1, 1);
                    --text_cursor;
                }
                break;
            case SDLK_DELETE:
                if (edited && text_cursor < edited->size()) edited->erase(text_cursor, 1);
                break;
            case SDLK_HOME:
                text_cursor = 0;
                break;
            case SDLK_END:
                if (edited) text_cursor = edited->size();
                break;
            case SDLK_LEFT:
                if (text_cursor > 0) --text_cursor;
                break;
            case SDLK_RIGHT:
                if (edited && text_cursor < edited->size()) ++text_cursor;
                break;
            case SDLK_RETURN:
            case SDLK_ESCAPE:
                text_input_active = false;
                SDL_StopTextInput(app.window);
                break;
            default:
                return true;  // swallowed while typing
        }
        app.redraw = true;
        return true;
    }

    if (editing) {
        // A field is selected but not being typed into.
        if (ctrl && code == SDLK_S) {
            save_edit(app);
            return true;
        }
        switch (code) {
            case SDLK_ESCAPE:
                editing = false;
                text_input_active = false;
                app.redraw = true;
                return true;
            case SDLK_UP:
                select_edit_field(app, -1);
                return true;
            case SDLK_DOWN:
                select_edit_field(app, +1);
                return true;
            case SDLK_RETURN:
                edit_selected_field(app);
                return true;
            default:
                break;
        }
    }
    return false;
}

bool GameDataScreen::key_down(FrontendApp& app, const SDL_KeyboardEvent& key) {
    switch (key.key) {
        case SDLK_E:
            begin_edit(app);
            return true;
        case SDLK_F:
            app.toggle_favorite();
            return true;
        default:
            return false;
    }
}

bool GameDataScreen::editor_pad_button(FrontendApp& app, SDL_GamepadButton button) {
    if (editing && choosing_buttons) return buttons_pad_button(app, button);
    if (button != SDL_GAMEPAD_BUTTON_EAST || !editing) return false;
    cancel_edit(app);
    return true;
}

bool GameDataScreen::pad_button(FrontendApp& app, SDL_GamepadButton button) {
    if (button == SDL_GAMEPAD_BUTTON_WEST) {
        app.toggle_favorite();
        return true;
    }
    return false;
}

void GameDataScreen::draw(FrontendApp& app, const SDL_FRect& content_inner) {
    SDL_Renderer* renderer = app.renderer.get();
    TextRenderer& text = app.text;
    const SDL_FRect inner = draw_white_panel(renderer, content_inner);
    const GameEntry* game = editing ? &edit_copy : app.view.selected_game();
    if (!game) return;

    set_color(renderer, ui_colors::text_black);
    text.draw_text(renderer, inner, inner.x + 20.0f, inner.y + 16.0f, 26.4f,
                   editing ? "EDIT GAME DATA" : "GAME DATA");
    text.draw_text(renderer, inner, inner.x + 24.0f, inner.y + 48.0f, 18.15f,
                   "Videopac No.: " + videopac_number_text(game->videopac_id));
    text.draw_text(renderer, inner, inner.x + 24.0f, inner.y + 69.0f, 16.5f,
                   "ROM File:     " + game->rom_filename);

    const GameDataRows rows = game_data_rows(content_inner);
    const float s = rows.scale;
    {
        const int i = kGamepadButtonsRow;
        const bool selected = editing && i == edit_field;
        if (selected) fill_rect(renderer, game_data_row_rect(rows, i), ui_colors::selection_red);
        const GamepadButtonNames& names =
            editing ? edit_buttons : shown_buttons(app, game->rom_filename);
        set_color(renderer, selected ? ui_colors::highlight_white : ui_colors::text_black);
        text.draw_text(renderer, inner, inner.x + 24.0f, rows.row_y(i), 16.5f * s,
                       gamepad_buttons_text(names, choosing_buttons ? button_cursor : -1));
    }
    for (int i = 0; i < kEditFieldCount; ++i) {
        const EditField& field = kEditFields[i];
        const float y = rows.row_y(i);
        const bool selected = editing && i == edit_field;
        if (selected) fill_rect(renderer, game_data_row_rect(rows, i), ui_colors::selection_red);
        std::string value;
        if (field.member) {
            value = (*game).*field.member;
        } else {
            value = editing ? edit_manual_path : game->manual_path.string();
        }
        const std::string shown = shown_field_value(value, inner.w);
        set_color(renderer, selected ? ui_colors::highlight_white : ui_colors::text_black);
        const std::string label = field.label;
        text.draw_text(renderer, inner, inner.x + 24.0f, y, 16.5f * s, label + ": " + shown);
        if (selected && text_input_active) {
            const std::size_t before = std::min(shown.size(), text_cursor);
            const float x =
                inner.x + 24.0f + 8.0f * s * static_cast<float>(label.size() + before + 2);
            set_color(renderer, ui_colors::highlight_white);
            SDL_RenderLine(renderer, x, y - 2.0f, x, y + 15.0f * s);
            SDL_RenderLine(renderer, x + 1.0f, y - 2.0f, x + 1.0f, y + 15.0f * s);
        }
    }

    set_color(renderer, ui_colors::text_black);
    if (editing) {
        text.draw_text(
            renderer, inner, inner.x + 24.0f, inner.y + inner.h - 38.0f, 18.15f,
            "[ SAVE ]   [ CANCEL ]   ENTER: edit field   Description/Trivia: full editor");
        if (text_input_active) {
            text.draw_text(renderer, inner, inner.x + inner.w - 185.0f, inner.y + 18.0f, 16.5f,
                           "TYPING...");
        } else if (choosing_buttons) {
            text.draw_text(renderer, inner, inner.x + inner.w - 185.0f, inner.y + 18.0f, 16.5f,
                           "CHOOSING...");
        }
    } else {
        text.draw_text(renderer, inner, inner.x + inner.w - 175.0f, inner.y + inner.h - 38.0f,
                       18.15f, "[ EDIT GAME DATA ]");
        if (game->time_played > 0) {
            // Left of the EDIT GAME DATA button.
            const SDL_FRect left{inner.x, inner.y, inner.w - 183.0f, inner.h};
            text.draw_text(renderer, left, inner.x + 24.0f, inner.y + inner.h - 38.0f, 18.15f,
                           time_played_text(game->time_played));
        }
    }
}

bool GameDataScreen::pointer_down(FrontendApp& app, float x, float y, bool, const SDL_FRect& c) {
    if (!editing) {
        if (contains(game_data_edit_button(c), x, y)) {
            begin_edit(app);
            return true;
        }
        return false;
    }

    const GameDataRows rows = game_data_rows(c);
    for (int i = 0; i < kGameDataRowCount; ++i) {
        if (contains(game_data_row_rect(rows, i), x, y)) {
            edit_field = i;
            app.redraw = true;
            // The manual path row is only selected; typing starts with Enter.
            if (i != kManualPathField) edit_selected_field(app);
            return true;
        }
    }

    if (contains(game_data_save_button(c), x, y)) {
        save_edit(app);
        return true;
    }
    if (contains(game_data_cancel_button(c), x, y)) {
        cancel_edit(app);
        return true;
    }
    return false;
}

}  // namespace zelvik
