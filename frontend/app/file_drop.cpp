// SPDX-License-Identifier: Zlib
// Files dropped on the window. SDL announces a drop, hands over its files one event each and
// then says it is complete; the files are then imported one after the other through the
// Import Center's operations, questions and messages, with a banner telling which file is
// being added while a question is open. A file is always copied, never moved.
#include <cstdio>

#include "frontend/app/frontend_app.h"
#include "frontend/screens/import_center_screen.h"
#include "frontend/ui/bevel.h"
#include "frontend/ui/screen_layout.h"
#include "frontend/ui/ui_colors.h"
#include "frontend/ui/ui_scale.h"
#include "media/dropped_files.h"
#include "media/import_operations.h"

namespace zelvik {

namespace fs = std::filesystem;

void FrontendApp::handle_drop(const SDL_DropEvent& drop, SDL_EventType type) {
    switch (type) {
        case SDL_EVENT_DROP_BEGIN:
            drop_open = true;
            break;
        case SDL_EVENT_DROP_FILE:
            if (drop.data) dropped_files.emplace_back(drop.data);
            // A file without an announced drop is taken at once.
            if (!drop_open) import_dropped_files();
            break;
        case SDL_EVENT_DROP_COMPLETE:
            drop_open = false;
            import_dropped_files();
            break;
        default:
            break;
    }
}

void FrontendApp::import_dropped_files() {
    if (dropped_files.empty()) return;
    const std::vector<fs::path> files = std::move(dropped_files);
    dropped_files.clear();
    std::string messages;
    bool copied = false;
    for (std::size_t i = 0; i < files.size(); ++i) {
        drop_progress = {i + 1, files.size(), files[i].filename().string()};
        // The banner shows while a question about this file is open.
        render_frame();
        copied = import_dropped_file(files[i]) || copied;
        if (!messages.empty()) messages += "  ";
        messages += status_text;
    }
    drop_progress = {};
    status_text = messages;
    footer_shows_status = true;
    if (copied) rescan_library();
    redraw = true;
}

bool FrontendApp::import_dropped_file(const fs::path& path) {
    const ImportServices import = import_services();
    DroppedFileKind kind = dropped_file_kind(path);
    if (kind == DroppedFileKind::kUnusable) {
        status_text = "Zelvik cannot use this file: " + path.filename().string();
        std::printf("Zelvik: %s\n", status_text.c_str());
        return false;
    }
    if (kind == DroppedFileKind::kRomOrBios) {
        ChoiceQuestion question;
        question.caption = "Zelvik - BIOS or cartridge?";
        question.text = path.filename().string() +
                        " is 1,024 bytes long, the size of the console's BIOS.\n\n"
                        "BIOS or cartridge?";
        question.answers = {"BIOS", "Cartridge"};
        const int answer = services.message_boxes->ask_choice(question);
        if (answer < 0) {
            status_text = "Import cancelled.";
            return false;
        }
        if (answer == 0) {
            const FileActionResult result =
                copy_to_destination(import, kMediaBios, path, folders.bios / path.filename());
            take_import_result(*this, kMediaBios, result);
            return result.succeeded;
        }
        kind = DroppedFileKind::kRom;
    }
    if (kind == DroppedFileKind::kRom) {
        const FileActionResult result = import_rom_file(import, folders, path);
        take_import_result(*this, kMediaRom, result);
        return result.succeeded;
    }

    // A cover or a manual belongs to the selected game.
    const MediaKind media = kind == DroppedFileKind::kCover ? kMediaCover : kMediaManual;
    const GameEntry* game = view.selected_game();
    if (!game) {
        status_text = "Select a game before importing this file.";
        return false;
    }
    if (!has_media_name(*game)) {
        status_text = "The selected game does not have a valid Videopac ID.";
        return false;
    }
    const fs::path dest = make_destination_path(media, *game, path, folders);
    const FileActionResult result = copy_to_destination(import, media, path, dest);
    take_import_result(*this, media, result);
    return result.succeeded;
}

void FrontendApp::draw_drop_banner(const SDL_FRect& content_inner) {
    if (drop_progress.count == 0) return;
    SDL_Renderer* r = renderer.get();
    const SDL_FRect box = drop_banner_rect(content_inner);
    fill_rect(r, box, ui_colors::face_grey);
    draw_outer_edges(r, box, ui_colors::highlight_white, ui_colors::shadow_grey);
    char counter[64];
    std::snprintf(counter, sizeof counter, "Adding dropped file %zu of %zu:", drop_progress.index,
                  drop_progress.count);
    set_color(r, ui_colors::text_black);
    text.draw_text(r, box, box.x + 14.0f, box.y + 8.0f, 16.5f, counter);
    text.draw_text(r, box, box.x + 14.0f, box.y + 32.0f, 16.5f, drop_progress.name);
}

SDL_FRect drop_banner_rect(const SDL_FRect& content_inner) {
    // At the bottom of the panel, clear of a question box centred over the window.
    return {content_inner.x + 40.0f, content_inner.y + content_inner.h - 102.0f,
            content_inner.w - 80.0f, 62.0f};
}

}  // namespace zelvik
