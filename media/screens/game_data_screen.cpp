// SPDX-License-Identifier: Zlib
// The Game Data tab: the game data editor over a working copy of the selected game, and the
// description editor reached from the Library screen. The copy remembers which library game
// it was made from, so a save lands in that game even when the selection moved meanwhile.
#include "media/screens/game_data_screen.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cstdio>

#include "frontend/bevel.h"
#include "frontend/frontend_app.h"
#include "frontend/palette.h"
#include "frontend/screen_layout.h"
#include "library/ascii_text.h"
#include "media/screens/edit_fields.h"
#include "media/screens/white_panel.h"

namespace zelvik {

GameDataRows game_data_rows(const SDL_FRect& content_inner) {
    GameDataRows rows;
    rows.inner = white_panel_area(content_inner);
    const float pitch = (rows.inner.h - 98.0f - 48.0f) / 14.0f;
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
    const std::filesystem::path typed(text);
    // Only a path from the file-system root stands on its own; a drive-letter form such as
    // "C:05.pdf" or "C:\docs\05.pdf" names nothing absolute here and is joined like any name.
    if (text.front() == '/') return typed;
    return base / typed;
}

bool FrontendApp::edit_text_modal(const char* title, std::string& text) {
    if (!services.text_editor) return false;
    return services.text_editor->edit_text_modal(title, text);
}

GameEntry* FrontendApp::edited_game() {
    if (edit_game_index < library.size() &&
        library[edit_game_index].rom_filename == edit_copy.rom_filename) {
        return &library[edit_game_index];
    }
    for (GameEntry& game : library) {
        if (game.rom_filename == edit_copy.rom_filename) return &game;
    }
    return nullptr;
}

void FrontendApp::begin_edit() {
    if (editing) return;
    const GameEntry* game = view.selected_game();
    if (!game) return;
    edit_game_index = view.visible[view.selected];
    edit_copy = *game;
    edit_manual_path = game->manual_path.string();
    edit_field = 0;
    text_cursor = edit_copy.title.size();
    editing = true;
    text_input_active = false;
    redraw = true;
}

void FrontendApp::select_edit_field(int delta) {
    edit_field += delta;
    if (edit_field < 0) edit_field = kEditFieldCount - 1;
    if (edit_field >= kEditFieldCount) edit_field = 0;
    redraw = true;
}

void FrontendApp::edit_selected_field() {
    if (!editing) return;
    std::string* text = current_edit_text();
    if (!text) return;
    const EditField& field = kEditFields[edit_field];
    if (field.kind == EditKind::long_text) {
        if (text_input_active) {
            SDL_StopTextInput(window);
            text_input_active = false;
        }
        edit_text_modal(field.label, *text);
    } else {
        text_input_active = !text_input_active;
        if (text_input_active) {
            text_cursor = text->size();
            SDL_StartTextInput(window);
        } else {
            SDL_StopTextInput(window);
        }
    }
    redraw = true;
}

void FrontendApp::save_edit() {
    // The copy goes back to the game it was made from, wherever the selection is now.
    if (!editing) return;
    GameEntry* game = edited_game();
    if (!game) return;
    if (text_input_active) {
        SDL_StopTextInput(window);
        text_input_active = false;
    }
    std::string cut_fields;
    for (const EditField& field : kEditFields) {
        std::string& text = field.member ? edit_copy.*field.member : edit_manual_path;
        if (!cut_at_zero_byte(text)) continue;
        if (!cut_fields.empty()) cut_fields += ", ";
        cut_fields += field.label;
    }
    edit_copy.manual_path = resolve_manual_path(edit_manual_path, database.root);
    if (database.save_metadata(edit_copy)) {
        // Only what the editor edits is copied: a favourite mark or a play recorded while the
        // editor was open stays as it is now.
        for (const EditField& field : kEditFields) {
            if (field.member) (*game).*field.member = edit_copy.*field.member;
        }
        game->manual_path = edit_copy.manual_path;
        view.rebuild();
        editing = false;
        std::printf("Zelvik: metadata saved for %s.\n", game->rom_filename.c_str());
        if (!cut_fields.empty()) {
            status_text = "Saved without the text after a zero byte in: " + cut_fields + ".";
        }
    } else {
        status_text = "The game data could not be saved; the editor keeps the changes.";
    }
    redraw = true;
}

void FrontendApp::cancel_edit() {
    if (text_input_active) SDL_StopTextInput(window);
    editing = false;
    text_input_active = false;
    redraw = true;
}

void FrontendApp::edit_game_description() {
    if (!view.selected_game()) return;
    const std::size_t index = view.visible[view.selected];
    std::string text = library[index].description;
    if (!edit_text_modal("Game Description", text)) return;
    GameEntry& game = library[index];
    const bool cut = cut_at_zero_byte(text);
    game.description = text;
    if (database.save_metadata(game)) {
        details_scroll = 0;
        view.rebuild();
        std::printf("Zelvik: Game Description saved for %s.\n", game.rom_filename.c_str());
        if (cut) status_text = "Game Description saved without the text after a zero byte.";
    } else {
        std::printf("Zelvik: failed to save Game Description for %s.\n", game.rom_filename.c_str());
        status_text = "The Game Description could not be saved.";
    }
    redraw = true;
}

void FrontendApp::draw_game_data(const SDL_FRect& content_inner) {
    const SDL_FRect inner = draw_white_panel(renderer, content_inner);
    const GameEntry* game = editing ? &edit_copy : view.selected_game();
    if (!game) return;

    set_color(renderer, palette::text_black);
    text.draw_text(renderer, inner.x + 20.0f, inner.y + 16.0f, 26.4f,
                   editing ? "EDIT GAME DATA" : "GAME DATA");
    text.draw_text(renderer, inner.x + 24.0f, inner.y + 48.0f, 18.15f,
                   "Videopac No.: " + videopac_number_text(game->videopac_id));
    text.draw_text(renderer, inner.x + 24.0f, inner.y + 69.0f, 16.5f,
                   "ROM File:     " + game->rom_filename);

    const GameDataRows rows = game_data_rows(content_inner);
    const float s = rows.scale;
    for (int i = 0; i < kEditFieldCount; ++i) {
        const EditField& field = kEditFields[i];
        const float y = rows.row_y(i);
        const bool selected = editing && i == edit_field;
        if (selected) {
            fill_rect(renderer, {inner.x + 14.0f, y - 4.0f, inner.w - 28.0f, rows.pitch - 1.0f},
                      palette::selection_red);
        }
        std::string value;
        if (field.member) {
            value = (*game).*field.member;
        } else {
            value = editing ? edit_manual_path : game->manual_path.string();
        }
        const std::string shown = shown_field_value(value, inner.w);
        set_color(renderer, selected ? palette::highlight_white : palette::text_black);
        const std::string label = field.label;
        text.draw_text(renderer, inner.x + 24.0f, y, 16.5f * s, label + ": " + shown);
        if (selected && text_input_active) {
            const std::size_t before = std::min(shown.size(), text_cursor);
            const float x =
                inner.x + 24.0f + 8.0f * s * static_cast<float>(label.size() + before + 2);
            set_color(renderer, palette::highlight_white);
            SDL_RenderLine(renderer, x, y - 2.0f, x, y + 15.0f * s);
            SDL_RenderLine(renderer, x + 1.0f, y - 2.0f, x + 1.0f, y + 15.0f * s);
        }
    }

    set_color(renderer, palette::text_black);
    if (editing) {
        text.draw_text(
            renderer, inner.x + 24.0f, inner.y + inner.h - 38.0f, 18.15f,
            "[ SAVE ]   [ CANCEL ]   ENTER: edit field   Description/Trivia: full editor");
        if (text_input_active) {
            text.draw_text(renderer, inner.x + inner.w - 185.0f, inner.y + 18.0f, 16.5f,
                           "TYPING...");
        }
    } else {
        text.draw_text(renderer, inner.x + inner.w - 175.0f, inner.y + inner.h - 38.0f, 18.15f,
                       "[ EDIT GAME DATA ]");
    }
}

bool FrontendApp::game_data_click(float x, float y) {
    int w = 0, h = 0;
    if (window) SDL_GetWindowSize(window, &w, &h);
    const SDL_FRect c = compute_layout(w, h).content_inner;
    const bool bottom_line = y >= c.y + c.h - 58.0f && y < c.y + c.h - 24.0f;

    if (!editing) {
        if (x >= c.x + c.w - 190.0f && x < c.x + c.w - 30.0f && bottom_line) {
            begin_edit();
            return true;
        }
        return false;
    }

    const GameDataRows rows = game_data_rows(c);
    for (int i = 0; i < kEditFieldCount; ++i) {
        const float row_y = rows.row_y(i);
        if (x >= c.x + 20.0f && x < c.x + c.w - 20.0f && y >= row_y - 5.0f && y < row_y + 22.0f) {
            edit_field = i;
            redraw = true;
            // The manual path row is only selected; typing starts with Enter.
            if (i != kManualPathField) edit_selected_field();
            return true;
        }
    }

    if (bottom_line) {
        if (x >= c.x + 25.0f && x < c.x + 155.0f) {
            save_edit();
            return true;
        }
        if (x >= c.x + 170.0f && x < c.x + 300.0f) {
            cancel_edit();
            return true;
        }
    }
    return false;
}

}  // namespace zelvik
