// SPDX-License-Identifier: Zlib
// Front-end input: keys, gamepad buttons and stick, mouse clicks and the wheel, turned into
// the operations of the screens. A handler that changes something sets `redraw`; one that
// changes nothing leaves it alone.
#include <SDL3/SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "frontend/frontend_app.h"
#include "frontend/library_screen.h"
#include "frontend/screen_frame.h"
#include "frontend/screen_layout.h"
#include "frontend/settings_screen.h"

namespace zelvik {
namespace {

constexpr Sint16 kStickThreshold = 16000;

bool double_click(const SDL_MouseButtonEvent& button) {
    return button.clicks >= 2;
}

}  // namespace

// ---- shared actions ----

void FrontendApp::next_tab() {
    set_tab(static_cast<Tab>(active_tab >= 7 ? 0 : active_tab + 1));
}

void FrontendApp::previous_tab() {
    set_tab(static_cast<Tab>(active_tab <= 0 ? 7 : active_tab - 1));
}

void FrontendApp::go_back() {
    if (active_tab == TAB_LIBRARY) {
        running = false;
        return;
    }
    active_tab = TAB_LIBRARY;
    if (view.include_all) {
        view.include_all = false;
        view.rebuild();
    }
    redraw = true;
    std::printf("Zelvik: active tab changed to %s.\n", "Library");
}

void FrontendApp::move_down() {
    if (view.empty()) return;
    view.select_next();
    details_scroll = 0;
    redraw = true;
}

void FrontendApp::move_up() {
    if (view.empty()) return;
    view.select_previous();
    details_scroll = 0;
    redraw = true;
}

void FrontendApp::row_down() {
    settings_row = settings_row >= kSettingsRows - 1 ? 0 : settings_row + 1;
}

void FrontendApp::row_up() {
    settings_row = settings_row <= 0 ? kSettingsRows - 1 : settings_row - 1;
}

void FrontendApp::step_rows(int delta) {
    if (active_tab == TAB_SETTINGS) {
        delta < 0 ? row_up() : row_down();
        redraw = true;
    } else {
        delta < 0 ? move_up() : move_down();
    }
}

void FrontendApp::step_page(int delta) {
    if (active_tab == TAB_SCREENSHOT) {
        step_screenshot(delta);
    } else if (active_tab == TAB_ABOUT || active_tab == TAB_CREDITS) {
        step_project_page(delta);
    } else if (active_tab == TAB_LIBRARY) {
        cycle_view(delta);
    }
}

long long FrontendApp::list_position_at(float x, float y, int window_w, int window_h) const {
    if (view.empty()) return -1;
    const SDL_FRect li = compute_layout(window_w, window_h).list_inner;
    if (x < li.x || x >= li.x + li.w || y < li.y + kListRowsTop || y >= li.y + li.h) return -1;
    const int row = static_cast<int>((y - (li.y + kListRowsTop)) / kListRowPitch);
    if (row < 0 || row >= kListRows) return -1;
    const std::size_t position =
        list_first_row(view.selected, view.visible.size()) + static_cast<std::size_t>(row);
    if (position >= view.visible.size()) return -1;
    return static_cast<long long>(position);
}

// ---- keys ----

void FrontendApp::handle_key_down(const SDL_KeyboardEvent& key) {
    if (key.repeat) return;
    // The Controls page takes its keys first; while it waits for a key, it takes any key.
    if (active_tab == TAB_SETTINGS && controls_page.is_open() &&
        controls_page_outcome(controls_page.key_down(key.key, settings.keys))) {
        return;
    }
    const SDL_Keycode code = key.key;
    const bool ctrl = (key.mod & SDL_KMOD_CTRL) != 0;
    const bool shift = (key.mod & SDL_KMOD_SHIFT) != 0;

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
                redraw = true;
            }
            return;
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
                SDL_StopTextInput(window);
                break;
            default:
                return;  // swallowed while typing
        }
        redraw = true;
        return;
    }

    if (editing) {
        // A field is selected but not being typed into.
        if (ctrl && code == SDLK_S) {
            save_edit();
            return;
        }
        switch (code) {
            case SDLK_ESCAPE:
                editing = false;
                text_input_active = false;
                redraw = true;
                return;
            case SDLK_UP:
                select_edit_field(-1);
                redraw = true;
                return;
            case SDLK_DOWN:
                select_edit_field(+1);
                redraw = true;
                return;
            case SDLK_RETURN:
                edit_selected_field();
                return;
            default:
                break;
        }
    }

    switch (code) {
        case SDLK_TAB:
        case SDLK_RIGHT:
            next_tab();
            break;
        case SDLK_LEFT:
            previous_tab();
            break;
        case SDLK_RETURN:
            activate();
            break;
        case SDLK_ESCAPE:
            go_back();
            break;
        case SDLK_1:
        case SDLK_2:
        case SDLK_3:
        case SDLK_4:
        case SDLK_5:
            if (active_tab == TAB_IMPORT_CENTER) import_row(static_cast<int>(code - SDLK_1));
            break;
        case SDLK_E:
            if (active_tab == TAB_GAME_DATA) {
                begin_edit();
            } else if (active_tab == TAB_LIBRARY) {
                edit_game_description();
            } else if (active_tab == TAB_ABOUT || active_tab == TAB_CREDITS) {
                edit_project_page();
            }
            break;
        case SDLK_F:
            toggle_favorite();
            break;
        case SDLK_PAGEUP:
            step_page(-1);
            break;
        case SDLK_PAGEDOWN:
            step_page(+1);
            break;
        case SDLK_DOWN:
            step_rows(+1);
            break;
        case SDLK_UP:
            step_rows(-1);
            break;
        default:
            break;
    }
}

// ---- gamepad ----

void FrontendApp::handle_gamepad_button_down(const SDL_GamepadButtonEvent& button) {
    if (active_tab == TAB_SETTINGS && controls_page.is_open() &&
        controls_page_outcome(
            controls_page.pad_button(static_cast<SDL_GamepadButton>(button.button)))) {
        return;
    }
    switch (button.button) {
        case SDL_GAMEPAD_BUTTON_SOUTH:
            activate();
            break;
        case SDL_GAMEPAD_BUTTON_EAST:
            if (editing) {
                if (text_input_active) SDL_StopTextInput(window);
                editing = false;
                text_input_active = false;
                redraw = true;
            } else {
                go_back();
            }
            break;
        case SDL_GAMEPAD_BUTTON_WEST:
            toggle_favorite();
            break;
        case SDL_GAMEPAD_BUTTON_LEFT_SHOULDER:
            if (active_tab == TAB_LIBRARY) cycle_view(-1);
            break;
        case SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER:
            if (active_tab == TAB_LIBRARY) cycle_view(+1);
            break;
        case SDL_GAMEPAD_BUTTON_DPAD_UP:
            step_rows(-1);
            break;
        case SDL_GAMEPAD_BUTTON_DPAD_DOWN:
            step_rows(+1);
            break;
        case SDL_GAMEPAD_BUTTON_DPAD_LEFT:
            previous_tab();
            break;
        case SDL_GAMEPAD_BUTTON_DPAD_RIGHT:
            next_tab();
            break;
        default:
            break;
    }
}

void FrontendApp::handle_gamepad_axis(const SDL_GamepadAxisEvent& axis) {
    const Sint16 value = axis.value;
    if (axis.axis == SDL_GAMEPAD_AXIS_LEFTY) {
        if (value < -kStickThreshold) {
            if (!stick_up_held) step_rows(-1);
            stick_up_held = true;
            stick_down_held = false;
        } else if (value > kStickThreshold) {
            if (!stick_down_held) step_rows(+1);
            stick_down_held = true;
            stick_up_held = false;
        } else {
            stick_up_held = false;
            stick_down_held = false;
        }
    } else if (axis.axis == SDL_GAMEPAD_AXIS_LEFTX) {
        if (value < -kStickThreshold) {
            if (!stick_left_held) previous_tab();
            stick_left_held = true;
            stick_right_held = false;
        } else if (value > kStickThreshold) {
            if (!stick_right_held) next_tab();
            stick_right_held = true;
            stick_left_held = false;
        } else {
            stick_left_held = false;
            stick_right_held = false;
        }
    }
}

// ---- mouse ----

void FrontendApp::handle_mouse_button_down(const SDL_MouseButtonEvent& button) {
    if (button.button != SDL_BUTTON_LEFT || !window) return;
    const float x = button.x, y = button.y;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    const ScreenLayout layout = compute_layout(w, h);
    const SDL_FRect& ci = layout.content_inner;

    if (hit_exit(x, y, w, h)) {
        running = false;
        return;
    }
    if (y >= kTabBarTop && y < kTabBarBottom) {
        const int tab = hit_tab(x, y, w);
        if (tab >= 0) {
            set_tab(static_cast<Tab>(tab));
            return;
        }
    }
    switch (active_tab) {
        case TAB_MANUAL:
            if (manual_click(x, y)) return;
            break;
        case TAB_SCREENSHOT:
            if (screenshot_click(x, y)) return;
            break;
        case TAB_ABOUT:
        case TAB_CREDITS:
            if (project_page_click(x, y)) return;
            break;
        case TAB_IMPORT_CENTER:
            if (import_center_click(x, y)) return;
            break;
        case TAB_GAME_DATA:
            if (game_data_click(x, y)) return;
            break;
        case TAB_LIBRARY:
            if (library_click(x, y, ci, double_click(button))) return;
            break;
        default:
            break;
    }

    if (active_tab == TAB_SETTINGS && controls_page.is_open()) {
        controls_page_outcome(controls_page.pointer_down(x, y, ci));
        return;
    }
    if (active_tab != TAB_SETTINGS) {
        const long long position = list_position_at(x, y, w, h);
        if (position >= 0) {
            view.selected = static_cast<std::size_t>(position);
            redraw = true;
            if (double_click(button)) activate();
        }
        return;
    }

    const float sx = ci.x + 18.0f, sy = ci.y + 18.0f;
    if (x < sx || x >= sx + ci.w - 36.0f) return;
    for (int row = 0; row < kSettingsRows; ++row) {
        const float top = sy + 63.0f + 60.0f * static_cast<float>(row);
        if (y >= top && y < top + 42.0f) {
            settings_row = row;
            redraw = true;
            apply_settings_row();
            return;
        }
    }
}

bool FrontendApp::library_click(float x, float y, const SDL_FRect& ci, bool double_clicked) {
    // The boxes are drawn only for a selected game; without one they take no clicks.
    if (!view.selected_game()) return false;
    const LibraryBoxes boxes = library_boxes(ci);

    const SDL_FRect f = box_area(boxes.favorites);
    if (contains(f, x, y)) {
        const int row = static_cast<int>((y - (f.y + 9.0f)) / kFavoriteRowPitch);
        std::vector<std::size_t> favorites;
        favorite_indices(library, favorites);
        const int shown = std::min(static_cast<int>(favorites.size()), favorite_rows(f));
        if (row >= 0 && row < shown) {
            const std::string rom = library[favorites[static_cast<std::size_t>(row)]].rom_filename;
            if (view.select_by_rom(rom)) {
                details_scroll = 0;
                redraw = true;
                if (double_clicked) activate();
                return true;
            }
        }
    }

    const SDL_FRect q = box_area(boxes.quick);
    if (x >= q.x + 4.0f && x < q.x + q.w - 4.0f) {
        int row = -1;
        if (y >= q.y + 5.0f && y < q.y + 54.0f) {
            row = 3;  // BIOS
        } else if (y >= q.y + 58.0f && y < q.y + 107.0f) {
            row = 1;  // region
        } else if (y >= q.y + 112.0f && y < q.y + 149.0f) {
            row = 2;  // scanlines
        }
        if (row >= 0) {
            settings_row = row;
            apply_settings_row();
            return true;
        }
    }

    if (double_clicked) {
        const float m = std::max(ci.h * 0.61f, 220.0f);
        if (x >= ci.x + 12.0f && x < ci.x + ci.w - 12.0f && y >= ci.y + 12.0f + m &&
            y < ci.y + ci.h - 12.0f) {
            edit_game_description();
            return true;
        }
    }
    return false;
}

void FrontendApp::handle_mouse_wheel(const SDL_MouseWheelEvent& wheel) {
    if (wheel.y == 0.0f) return;
    const bool up = wheel.y > 0.0f;
    switch (active_tab) {
        case TAB_SETTINGS:
            if (controls_page.is_open()) {
                controls_page_outcome(controls_page.wheel(up));
                return;
            }
            step_rows(up ? -1 : +1);
            return;
        case TAB_ABOUT:
        case TAB_CREDITS:
            page_scroll = std::max(page_scroll + (up ? -3 : 3), 0);
            redraw = true;
            return;
        case TAB_LIBRARY: {
            int w = 0, h = 0;
            if (window) SDL_GetWindowSize(window, &w, &h);
            const SDL_FRect ci = compute_layout(w, h).content_inner;
            // The pointer's position when the wheel turned.
            const float mx = wheel.mouse_x, my = wheel.mouse_y;
            if (mx >= ci.x && mx < ci.x + ci.w && my >= ci.y + ci.h * 0.64f && my < ci.y + ci.h) {
                details_scroll = std::max(details_scroll + (up ? -3 : 3), 0);
                redraw = true;
                return;
            }
            break;
        }
        default:
            break;
    }
    if (up) {
        move_up();
    } else {
        move_down();
    }
}

}  // namespace zelvik
