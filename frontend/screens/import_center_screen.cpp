// SPDX-License-Identifier: Zlib
// The Import Center tab. The actions run the import operations, then bring the game, the BIOS
// list, the settings and the status line up to date from the result.
#include "frontend/screens/import_center_screen.h"

#include <cstdio>

#include "frontend/app/frontend_app.h"
#include "frontend/ui/bevel.h"
#include "frontend/ui/screen_layout.h"
#include "frontend/ui/ui_colors.h"
#include "library/rom_classification.h"
#include "media/bios_list.h"
#include "media/import_operations.h"
#include "platform/trash.h"

namespace zelvik {
namespace {

std::string file_count(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " file" : " files");
}

const char* present(const std::filesystem::path& path) {
    return path.empty() ? "Missing" : "Present";
}

const char* yes_no(const std::filesystem::path& path) {
    return path.empty() ? "NO" : "YES";
}

}  // namespace

const char* import_row_label(int row) {
    static constexpr const char* kLabels[] = {"ROM", "BIOS", "MANUAL", "COVER", "SCREENSHOTS"};
    return row >= 0 && row < kImportRows ? kLabels[row] : "";
}

const char* import_button_caption(int row) {
    return row == kMediaRom ? "IMPORT" : "ADD";
}

std::string import_row_status(int row, const GameEntry* game, std::size_t bios_count) {
    if (row == kMediaBios) return bios_count == 0 ? "None installed" : file_count(bios_count);
    if (!game) return "Not installed";
    switch (row) {
        case kMediaRom:
            return present(game->rom_path);
        case kMediaManual:
            return present(game->manual_path);
        case kMediaCover:
            return present(game->box_art_path);
        case kMediaScreenshot:
            return file_count(game->screenshot_paths.size());
        default:
            return {};
    }
}

bool delete_enabled(int row, const GameEntry* game, std::size_t bios_count) {
    if (row == kMediaBios) return bios_count > 0;
    if (!game) return false;
    switch (row) {
        case kMediaRom:
            return !game->rom_path.empty();
        case kMediaManual:
            return !game->manual_path.empty();
        case kMediaCover:
            return !game->box_art_path.empty();
        case kMediaScreenshot:
            return !game->screenshot_paths.empty();
        default:
            return false;
    }
}

std::string media_status_line(const GameEntry& game) {
    return std::string("MEDIA STATUS   ROM: ") + yes_no(game.rom_path) +
           "   COVER: " + yes_no(game.box_art_path) + "   MANUAL: " + yes_no(game.manual_path) +
           "   SCREENSHOTS: " + std::to_string(game.screenshot_paths.size());
}

void ImportCenterScreen::draw(FrontendApp& app, const SDL_FRect& c) {
    SDL_Renderer* renderer = app.renderer.get();
    if (!renderer) return;
    TextRenderer& text = app.text;
    const std::string& status_text = app.status_text;
    const GameEntry* game = app.view.selected_game();
    const std::size_t bios_count = app.installed_bios.size();

    const SDL_FRect p{c.x + 14.0f, c.y + 14.0f, c.w - 28.0f, c.h - 28.0f};
    draw_sunken_box(renderer, p);
    const SDL_FRect i{p.x + 4.0f, p.y + 4.0f, p.w - 8.0f, p.h - 8.0f};
    fill_rect(renderer, i, ui_colors::highlight_white);

    set_color(renderer, ui_colors::text_black);
    text.draw_text(renderer, i, i.x + 20.0f, i.y + 18.0f, 25.575f, "IMPORT CENTER");
    text.draw_text(renderer, i, i.x + 20.0f, i.y + 56.0f, 17.325f,
                   game ? "Selected game: " + game->title
                        : std::string("Select a game in the library first."));
    text.draw_text(
        renderer, i, i.x + 20.0f, i.y + 82.0f, 16.17f,
        std::string("Add files or safely move existing files to the ") + trash_word() + ".");
    if (game) {
        text.draw_text(renderer, i, i.x + 20.0f, i.y + 108.0f, 16.17f, media_status_line(*game));
    }

    for (int row = 0; row < kImportRows; ++row) {
        const float y = import_row_top(c, row);
        // The label and the status stop before the row's buttons.
        const SDL_FRect texts{i.x, y, import_button_rect(c, row).x - 8.0f - i.x, 38.0f};
        set_color(renderer, ui_colors::text_black);
        text.draw_text(renderer, texts, c.x + 48.0f, y + 7.0f, 17.325f, import_row_label(row));
        text.draw_text(renderer, texts, c.x + 198.0f, y + 7.0f, 16.5f,
                       import_row_status(row, game, bios_count));

        const struct {
            SDL_FRect rect;
            const char* caption;
            bool enabled;
        } buttons[] = {
            {import_button_rect(c, row), import_button_caption(row), true},
            {delete_button_rect(c, row), "DELETE", delete_enabled(row, game, bios_count)},
        };
        for (const auto& button : buttons) {
            fill_rect(renderer, button.rect, ui_colors::face_grey);
            draw_outer_edges(renderer, button.rect, ui_colors::highlight_white,
                             ui_colors::shadow_grey);
            set_color(renderer, button.enabled ? ui_colors::text_black : ui_colors::shadow_grey);
            text.draw_text(renderer, button.rect, button.rect.x + 29.0f, button.rect.y + 7.0f,
                           16.5f, button.caption);
        }
    }

    set_color(renderer, ui_colors::text_black);
    text.draw_text(renderer, i, i.x + 20.0f, i.y + i.h - 50.0f, 15.675f,
                   !status_text.empty()
                       ? status_text
                       : std::string("Delete moves files to the ") + trash_word() +
                             ". Screenshot deletes the image currently displayed.");
}

bool ImportCenterScreen::key_down(FrontendApp& app, const SDL_KeyboardEvent& key) {
    if (key.key < SDLK_1 || key.key > SDLK_5) return false;
    import_row(app, static_cast<int>(key.key - SDLK_1));
    return true;
}

bool ImportCenterScreen::pointer_down(FrontendApp& app, float x, float y, bool,
                                      const SDL_FRect& c) {
    const GameEntry* game = app.view.selected_game();
    for (int row = 0; row < kImportRows; ++row) {
        if (contains(import_button_rect(c, row), x, y)) {
            import_row(app, row);
            return true;
        }
        if (delete_enabled(row, game, app.installed_bios.size()) &&
            contains(delete_button_rect(c, row), x, y)) {
            delete_row(app, row);
            return true;
        }
    }
    return false;
}

void take_import_result(FrontendApp& app, MediaKind kind, const FileActionResult& result) {
    app.status_text = result.message;
    app.redraw = true;
    if (!result.succeeded) return;
    if (kind == kMediaBios) {
        refresh_bios_list(app.folders, app.installed_bios, app.settings.bios_file, false);
        // The new BIOS becomes the one games start with.
        app.settings.bios_file = result.path.filename().string();
        const FileWriteResult saved = save_settings(app.config_path, app.settings);
        if (!saved.ok) app.status_text += ' ' + settings_not_saved_message(saved);
    }
    std::printf("Zelvik: %s\n", result.message.c_str());
}

void import_rom_files(FrontendApp& app, const std::vector<std::filesystem::path>& sources) {
    std::string messages;
    bool copied = false;
    for (const std::filesystem::path& source : sources) {
        const FileActionResult result = import_rom_file(app.import_services(), app.folders, source);
        take_import_result(app, kMediaRom, result);
        copied = copied || result.succeeded;
        if (!messages.empty()) messages += "  ";
        messages += app.status_text;
    }
    app.status_text = messages;
    if (copied) app.rescan_library();
}

void ImportCenterScreen::import_row(FrontendApp& app, int row) {
    if (row < 0 || row >= kImportRows) return;
    const MediaKind kind = static_cast<MediaKind>(row);
    GameEntry* game = app.view.selected_game();
    if (kind == kMediaRom && !game) {
        const FileChoice choice = choose_source_files(app.import_services(), kMediaRom);
        if (choice.paths.empty()) {
            app.status_text =
                choice.cancelled ? "Import cancelled." : "The file dialog could not be opened.";
            app.redraw = true;
            return;
        }
        import_rom_files(app, choice.paths);
        return;
    }
    if (kind != kMediaBios && !game) {
        app.status_text = "Select a game before importing this file.";
        app.redraw = true;
        return;
    }
    if (kind == kMediaRom && !game->rom_path.empty()) {
        YesNoQuestion question;
        question.caption = "Zelvik - Confirm ROM import";
        question.text =
            "A ROM is already installed for this game.\n\nDo you want to import another ROM "
            "and overwrite the installed file?";
        question.icon = MessageIcon::kWarning;
        question.default_answer = DefaultAnswer::kYes;
        if (!app.services.message_boxes->ask_yes_no(question)) {
            app.status_text = "ROM import cancelled.";
            app.redraw = true;
            return;
        }
    }

    const FileActionResult result =
        kind == kMediaBios ? import_bios(app.import_services(), app.folders)
                           : import_for_game(app.import_services(), app.folders, kind, *game);
    take_import_result(app, kind, result);
    if (result.succeeded) app.rescan_library();
}

void ImportCenterScreen::delete_row(FrontendApp& app, int row) {
    if (row < 0 || row >= kImportRows) return;
    const MediaKind kind = static_cast<MediaKind>(row);
    GameEntry* game = app.view.selected_game();
    FileActionResult result;
    if (kind == kMediaBios) {
        result = delete_bios(app.import_services(), app.folders);
    } else {
        if (!game) {
            app.status_text = "Select a game before deleting this file.";
            app.redraw = true;
            return;
        }
        std::filesystem::path path;
        switch (kind) {
            case kMediaRom:
                path = game->rom_path;
                break;
            case kMediaManual:
                path = game->manual_path;
                break;
            case kMediaCover:
                path = game->box_art_path;
                break;
            default:
                path = app.screenshot_screen.viewer.current_path(game);
                break;
        }
        result = move_to_recycle_bin(app.import_services(), kind, path);
    }
    app.status_text = result.message;
    if (result.succeeded) {
        if (kind == kMediaBios) {
            refresh_bios_list(app.folders, app.installed_bios, app.settings.bios_file, true);
            const FileWriteResult saved = save_settings(app.config_path, app.settings);
            if (!saved.ok) app.status_text += ' ' + settings_not_saved_message(saved);
        }
        std::printf("Zelvik: %s\n", result.message.c_str());
        app.rescan_library();
    }
    app.redraw = true;
}

}  // namespace zelvik
