// SPDX-License-Identifier: Zlib
// The Library screen: the five detail boxes, the cover cache, its input, and the text rules of
// the game list.
#include "frontend/screens/library_screen.h"

#include <SDL3_image/SDL_image.h>

#include <algorithm>
#include <cstdio>

#include "frontend/app/collection_view.h"
#include "frontend/app/frontend_app.h"
#include "frontend/screens/settings_screen.h"
#include "frontend/ui/bevel.h"
#include "frontend/ui/screen_layout.h"
#include "frontend/ui/ui_colors.h"
#include "library/ascii_text.h"
#include "library/game_fields.h"
#include "library/program_folders.h"
#include "library/time_played.h"
#include "library/utf8_path.h"

namespace zelvik {

void cut_to_bytes(std::string& text, int n, bool keep_short) {
    if (n < 0) n = 0;
    const std::size_t limit = static_cast<std::size_t>(n);
    if (text.size() <= limit) return;
    if (n > 3) {
        text.resize(limit - 3);
        text += "...";
    } else if (!keep_short) {
        text.resize(limit);
    }
}

void fit_text(std::string& out, std::string_view text, float width, float factor) {
    out.assign(text);
    cut_to_bytes(out, static_cast<int>(std::max(width, 1.0f) / (factor * 8.0f)), false);
}

std::size_t list_first_row(std::size_t selected, std::size_t count, int row_count) {
    const std::size_t rows = static_cast<std::size_t>(std::max(row_count, 1));
    const std::size_t last_start = count > rows ? count - rows : 0;
    const std::size_t above = rows / 2;  // the tenth of 18 rows
    const std::size_t wanted = selected >= above ? selected - above : 0;
    return std::min(last_start, wanted);
}

void game_row_text(std::string& out, const GameEntry& game, std::size_t position, int view,
                   bool import_center, float list_w) {
    out.clear();
    if (import_center) out += has_rom(game) ? "[x] " : "[ ] ";
    char number[32];
    const long long shown =
        game.videopac_id >= 1 ? game.videopac_id : static_cast<long long>(position) + 1;
    std::snprintf(number, sizeof number, "%02lld  ", shown);
    out += number;
    if (game.favorite) out += "* ";
    out += game.title;
    if (view == kViewMostPlayed) {
        std::snprintf(number, sizeof number, "  [%lld]", static_cast<long long>(game.play_count));
        out += number;
    }
    cut_to_bytes(out, static_cast<int>(std::max(list_w - 62.0f, 0.0f) / 9.44f), true);
}

LibraryBoxes library_boxes(const SDL_FRect& ci) {
    const float right_w = std::clamp(ci.w * 0.22f, 210.0f, 285.0f);
    const float info_w = std::clamp(ci.w * 0.3f, 270.0f, 370.0f);
    const float cover_w = ci.w - info_w - right_w - 24.0f - 20.0f;
    // The top row holds the whole quick settings box and a favourites box of one row.
    const float top = std::max(ci.h * 0.61f, 330.0f);
    const float top_h = top - 12.0f;

    LibraryBoxes boxes;
    boxes.cover = {ci.x + 12.0f, ci.y + 12.0f, cover_w, top_h};
    boxes.information = {boxes.cover.x + cover_w + 10.0f, ci.y + 12.0f, info_w, top_h};
    // The quick settings are as tall as their rows; the favourites take the rest.
    const float quick_h = std::min(kQuickSettingsHeight, top_h - 10.0f - 69.0f);
    boxes.quick = {boxes.information.x + info_w + 10.0f, ci.y + 12.0f, right_w, quick_h};
    boxes.favorites = {boxes.quick.x, boxes.quick.y + quick_h + 10.0f, right_w,
                       top_h - quick_h - 10.0f};
    boxes.description = {ci.x + 12.0f, ci.y + top + 10.0f, ci.w - 24.0f, ci.h - top - 22.0f};
    return boxes;
}

std::size_t description_wrap_width(float area_w) {
    return static_cast<std::size_t>(std::max(area_w - 30.0f, 20.0f) * 0.125f);
}

int description_visible_lines(float area_h) {
    return std::max(static_cast<int>((area_h - 12.0f) / 23.0f), 1);
}

namespace {

void wrap_paragraph(std::string_view paragraph, std::size_t width, TextLines& lines) {
    if (paragraph.empty()) {
        lines.add();
        return;
    }
    if (width == 0) width = 1;  // every line takes at least one byte
    const std::size_t length = paragraph.size();
    std::size_t p = 0;
    while (p < length) {
        const std::size_t e = p + std::min(width, length - p);
        std::size_t end = e;
        if (e < length) {
            // The last space at an index not above e; a space at p or before cuts hard.
            const std::size_t space = paragraph.rfind(' ', e);
            if (space != std::string_view::npos && space > p) end = space;
        }
        lines.add().assign(paragraph.substr(p, end - p));
        p = end;
        while (p < length && paragraph[p] == ' ') ++p;
    }
}

}  // namespace

void wrap_description(std::string_view text, std::size_t width, TextLines& lines) {
    lines.clear();
    std::string& paragraph = lines.paragraph;
    paragraph.clear();
    for (char c : text) {
        if (c == '\r') continue;
        if (c == '\n') {
            wrap_paragraph(paragraph, width, lines);
            paragraph.clear();
        } else {
            paragraph += c;
        }
    }
    if (!paragraph.empty()) wrap_paragraph(paragraph, width, lines);
}

namespace {

// The longest start of `word` (at least one character) that fits `width`; after its last
// "/" when that leaves something on the line.
std::size_t fitting_prefix(TextRenderer& text, SDL_Renderer* renderer, float point_size,
                           std::string_view word, float width) {
    auto next_char = [&](std::size_t i) {
        ++i;
        while (i < word.size() && (static_cast<unsigned char>(word[i]) & 0xC0) == 0x80) ++i;
        return i;
    };
    std::size_t fit = next_char(0);
    for (std::size_t i = next_char(fit - 1); i <= word.size(); i = next_char(i)) {
        if (text.text_width(renderer, point_size, word.substr(0, i)) > width) break;
        fit = i;
        if (i == word.size()) break;
    }
    const std::size_t slash = word.substr(0, fit).rfind('/');
    if (slash != std::string_view::npos && slash > 0 && slash + 1 < fit) return slash + 1;
    return fit;
}

}  // namespace

void wrap_to_width(TextRenderer& text, SDL_Renderer* renderer, float point_size,
                   std::string_view source, float width, TextLines& lines) {
    lines.clear();
    std::size_t start = 0;
    while (start <= source.size()) {
        std::size_t end = source.find('\n', start);
        if (end == std::string_view::npos) end = source.size();
        const std::string_view paragraph = source.substr(start, end - start);
        std::string* line = &lines.add();
        std::size_t p = 0;
        while (p < paragraph.size()) {
            if (paragraph[p] == ' ') {
                ++p;
                continue;
            }
            std::size_t e = paragraph.find(' ', p);
            if (e == std::string_view::npos) e = paragraph.size();
            const std::string_view word = paragraph.substr(p, e - p);
            if (line->empty()) {
                if (text.text_width(renderer, point_size, word) <= width) {
                    line->assign(word);
                    p = e;
                } else {
                    const std::size_t cut = fitting_prefix(text, renderer, point_size, word, width);
                    line->assign(word.substr(0, cut));
                    p += cut;
                    line = &lines.add();
                }
                continue;
            }
            const std::size_t keep = line->size();
            *line += ' ';
            *line += word;
            if (text.text_width(renderer, point_size, *line) <= width) {
                p = e;
                continue;
            }
            line->resize(keep);
            line = &lines.add();
        }
        start = end + 1;
    }
}

std::string empty_library_list_text() {
    return std::string("Put cartridge images (.bin, .rom or .zip) into the ") +
           ProgramFolders::kRomsName + " folder or drop them on this window, then press " +
           kRescanKeyName + ".";
}

std::string empty_library_folders_text(const std::filesystem::path& roms,
                                       const std::filesystem::path& bios) {
    return "Cartridge images (.bin, .rom or .zip) go into\n" + roms.string() +
           "\n\nThe console's BIOS (1,024 bytes) goes into\n" + bios.string();
}

std::string empty_library_adding_text() {
    return std::string(
               "Drop files on this window, or use the ADD buttons of the Import "
               "Center.\n\nPress ") +
           kRescanKeyName + " to rescan the folders.";
}

std::string empty_library_start_text(const std::filesystem::path& base) {
    // The base folder as SDL gives it ends in a separator; shown without it.
    const std::filesystem::path shown = base.has_filename() ? base : base.parent_path();
    return "No BIOS or cartridge comes with Zelvik: bring your own. README.txt in " +
           shown.string() + " says what goes where.";
}

std::string_view description_text(const GameEntry& game) {
    if (!game.description.empty()) return game.description;
    if (!game.short_description.empty()) return game.short_description;
    return "No game description available. Open Cartridge and choose Edit Info to add one.";
}

void favorite_indices(const std::vector<GameEntry>& library, std::vector<std::size_t>& indices) {
    indices.clear();
    for (std::size_t i = 0; i < library.size(); ++i) {
        if (library[i].favorite) indices.push_back(i);
    }
    // Equal titles by index: the order of a stable sort, without its working buffer.
    std::sort(indices.begin(), indices.end(), [&](std::size_t a, std::size_t b) {
        const int order = library[a].title.compare(library[b].title);
        return order != 0 ? order < 0 : a < b;
    });
}

int favorite_rows(const SDL_FRect& area) {
    return std::max(static_cast<int>((area.h - 12.0f) / kFavoriteRowPitch), 1);
}

void favorite_row_text(std::string& out, const GameEntry& game, float area_w) {
    char number[32];
    if (game.videopac_id < 1) {
        std::snprintf(number, sizeof number, "--  ");
    } else {
        std::snprintf(number, sizeof number, "%02d  ", static_cast<int>(game.videopac_id));
    }
    out.assign(number);
    out += game.title;
    cut_to_bytes(out, static_cast<int>(std::max(area_w - 24.0f, 1.0f) / 6.72f), false);
}

void information_lines(const GameEntry& game, TextLines& lines) {
    lines.clear();
    for (const GameField* field : information_fields()) {
        append_information_line(lines.add(), *field, game);
        // A played game shows its time near the top, where the box never cuts it off.
        if (lines.size() == 1 && game.time_played > 0) {
            lines.add() = time_played_text(game.time_played);
        }
    }
}

SDL_FRect quick_setting_rect(const SDL_FRect& q, QuickSetting row) {
    switch (row) {
        case QuickSetting::kBios:
            return {q.x + 4.0f, q.y + 5.0f, q.w - 8.0f, 49.0f};
        case QuickSetting::kRegion:
            return {q.x + 4.0f, q.y + 58.0f, q.w - 8.0f, 49.0f};
        case QuickSetting::kScanlines:
            return {q.x + 4.0f, q.y + 112.0f, q.w - 8.0f, 37.0f};
        case QuickSetting::kPicture:
            break;
    }
    return {q.x + 4.0f, q.y + 153.0f, q.w - 8.0f, 49.0f};
}

int quick_setting_settings_row(QuickSetting row) {
    switch (row) {
        case QuickSetting::kBios:
            return 3;
        case QuickSetting::kRegion:
            return 1;
        case QuickSetting::kScanlines:
            return 2;
        case QuickSetting::kPicture:
            break;
    }
    return 4;
}

void CoverCache::drop() {
    texture.reset();
    texture_renderer = nullptr;
    key.clear();
}

void CoverCache::draw(SDL_Renderer* renderer, const SDL_FRect& area, const GameEntry* game,
                      const char* no_game_note) {
    if (!renderer) return;
    if (renderer != texture_renderer) {
        texture.reset();
        texture_renderer = renderer;
        key.clear();
    }
    static const std::filesystem::path kNoGame;
    const std::filesystem::path& new_key = game ? game->rom_path : kNoGame;
    if (new_key != key) {
        texture.reset();
        key = new_key;
        if (game && !game->box_art_path.empty()) {
            texture.reset(IMG_LoadTexture(renderer, path_to_utf8(game->box_art_path).c_str()));
        }
    }

    fill_rect(renderer, area, ui_colors::highlight_white);
    float tw = 0, th = 0;
    if (texture && SDL_GetTextureSize(texture.get(), &tw, &th) && tw > 0 && th > 0) {
        const float s = std::min(area.h / th, area.w / tw);
        const SDL_FRect target{area.x + (area.w - s * tw) / 2.0f, area.y + (area.h - s * th) / 2.0f,
                               s * tw, s * th};
        SDL_RenderTexture(renderer, texture.get(), nullptr, &target);
        return;
    }
    set_color(renderer, ui_colors::text_black);
    draw_debug_text(renderer, area.x + 18.0f, area.y + area.h * 0.5f, 1.0f,
                    game ? "NO BOX ART AVAILABLE" : no_game_note, area.w - 18.0f);
}

namespace {

void draw_box_frame(SDL_Renderer* renderer, TextRenderer& text, const SDL_FRect& box,
                    const char* title) {
    draw_sunken_box(renderer, box);
    if (!title) return;
    set_color(renderer, ui_colors::text_black);
    text.draw_text(renderer, box, box.x + 10.0f, box.y + 7.0f, 17.325f, title);
    fill_rect(renderer, box_area(box), ui_colors::highlight_white);
}

// A labelled drop-down in the row's area: the label on top, the field under it.
void draw_drop_down(SDL_Renderer* renderer, TextRenderer& text, const SDL_FRect& row,
                    const char* label, std::string_view value) {
    const float ly = row.y + 4.0f;
    set_color(renderer, ui_colors::text_black);
    text.draw_text(renderer, row, row.x + 6.0f, ly, 13.53f, label);
    const SDL_FRect field{row.x + 6.0f, ly + 17.0f, row.w - 12.0f, 25.0f};
    draw_sunken_box(renderer, field);
    const SDL_FRect value_area{field.x + 2.0f, field.y + 2.0f, field.w - 23.0f, 21.0f};
    fill_rect(renderer, value_area, ui_colors::highlight_white);
    set_color(renderer, ui_colors::text_black);
    text.draw_text(renderer, value_area, field.x + 7.0f, field.y + 4.0f, 13.53f, value);
    const SDL_FRect button{field.x + field.w - 21.0f, field.y + 2.0f, 19.0f, 21.0f};
    fill_rect(renderer, button, ui_colors::face_grey);
    set_color(renderer, ui_colors::text_black);
    text.draw_text(renderer, button, button.x + 5.0f, button.y + 1.0f, 13.2f, "v");
}

const char* region_label(Region region) {
    switch (region) {
        case Region::kPal:
            return "PAL";
        case Region::kNtsc:
            return "NTSC";
        default:
            return "AUTO";
    }
}

}  // namespace

void LibraryScreen::draw(FrontendApp& app, const SDL_FRect& ci) {
    SDL_Renderer* renderer = app.renderer.get();
    TextRenderer& text = app.text;
    const Settings& settings = app.settings;
    const LibraryBoxes boxes = library_boxes(ci);
    const GameEntry* game = app.view.selected_game();

    if (!game && app.game_count() == 0) {
        draw_empty_library(app, boxes);
        return;
    }
    draw_box_frame(renderer, text, boxes.cover, "COVER / MEDIA");
    cover_cache.draw(renderer, box_area(boxes.cover), game);

    draw_box_frame(renderer, text, boxes.information, "GAME INFORMATION");
    const SDL_FRect info = box_area(boxes.information);
    if (!game) {
        set_color(renderer, ui_colors::text_black);
        text.draw_text(renderer, info, info.x + 16.0f, info.y + 20.0f, 18.975f, "SELECT A GAME");
        draw_box_frame(renderer, text, boxes.quick, nullptr);
        draw_box_frame(renderer, text, boxes.favorites, nullptr);
        draw_box_frame(renderer, text, boxes.description, nullptr);
        return;
    }
    set_color(renderer, ui_colors::text_black);
    std::string& line = texts.line;
    fit_text(line, game->title, info.w - 30.0f, 1.3f);
    text.draw_text(renderer, info, info.x + 15.0f, info.y + 16.0f, 21.45f, line);
    TextLines& lines = texts.information;
    information_lines(*game, lines);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float y = info.y + 52.0f + 25.0f * static_cast<float>(i);
        if (y > info.y + info.h - 20.0f) break;
        fit_text(line, lines[i], info.w - 30.0f, 0.96f);
        text.draw_text(renderer, info, info.x + 15.0f, y, 15.84f, line);
    }

    // Quick settings: the rows only show values; clicks cycle them.
    draw_box_frame(renderer, text, boxes.quick, "QUICK SETTINGS");
    const SDL_FRect q = box_area(boxes.quick);
    if (app.installed_bios.empty()) {
        // Games but no BIOS: none of them can start until one is added.
        draw_drop_down(renderer, text, quick_setting_rect(q, QuickSetting::kBios),
                       "BIOS - NONE INSTALLED", "Drop one on the window");
    } else {
        draw_drop_down(renderer, text, quick_setting_rect(q, QuickSetting::kBios), "BIOS",
                       settings.bios_file.empty() ? std::string_view("No BIOS installed")
                                                  : settings.bios_file);
    }
    draw_drop_down(renderer, text, quick_setting_rect(q, QuickSetting::kRegion), "REGION",
                   region_label(settings.region_mode));
    const SDL_FRect scan_row = quick_setting_rect(q, QuickSetting::kScanlines);
    const SDL_FRect check{scan_row.x + 7.0f, scan_row.y + 10.0f, 17.0f, 17.0f};
    draw_sunken_box(renderer, check);
    fill_rect(renderer, {check.x + 2.0f, check.y + 2.0f, 13.0f, 13.0f}, ui_colors::highlight_white);
    set_color(renderer, ui_colors::text_black);
    if (settings.scanlines) {
        text.draw_text(renderer, scan_row, check.x + 2.0f, check.y - 2.0f, 13.53f, "x");
    }
    text.draw_text(renderer, scan_row, scan_row.x + 32.0f, scan_row.y + 9.0f, 14.19f, "Scanlines");
    draw_drop_down(renderer, text, quick_setting_rect(q, QuickSetting::kPicture), "PICTURE",
                   picture_label(settings.picture));

    // Favourites of the whole library.
    draw_box_frame(renderer, text, boxes.favorites, "FAVORITES");
    const SDL_FRect f = box_area(boxes.favorites);
    std::vector<std::size_t>& favorites = texts.favorites;
    favorite_indices(app.library, favorites);
    const int rows = favorite_rows(f);
    if (favorites.empty()) {
        set_color(renderer, ui_colors::text_black);
        text.draw_text(renderer, f, f.x + 12.0f, f.y + 13.0f, 13.86f, "No favorites added");
    }
    const std::size_t shown = favorites_shown(favorites.size(), rows);
    for (std::size_t i = 0; i < shown; ++i) {
        const GameEntry& favorite = app.library[favorites[i]];
        const SDL_FRect row = favorite_row_rect(f, static_cast<int>(i));
        const bool selected = favorite.rom_filename == game->rom_filename;
        if (selected) fill_rect(renderer, row, ui_colors::selection_red);
        set_color(renderer, selected ? ui_colors::highlight_white : ui_colors::text_black);
        favorite_row_text(line, favorite, f.w);
        text.draw_text(renderer, row, row.x + 7.0f, row.y + 4.0f, 13.86f, line);
    }
    if (favorites.size() > shown) {
        char more[48];
        std::snprintf(more, sizeof more, "+ %zu more", favorites.size() - shown);
        set_color(renderer, ui_colors::text_black);
        text.draw_text(renderer, f, f.x + 12.0f, f.y + f.h - 20.0f, 11.88f, more);
    }

    // Description, wrapped and scrolled.
    const SDL_FRect e = boxes.description;
    draw_sunken_box(renderer, e);
    set_color(renderer, ui_colors::text_black);
    text.draw_text(renderer, e, e.x + 10.0f, e.y + 7.0f, 17.325f,
                   "GAME DESCRIPTION  (wheel: scroll | E/double-click: edit)");
    const SDL_FRect d = description_area(e);
    fill_rect(renderer, d, ui_colors::highlight_white);
    TextLines& wrapped = texts.description;
    wrap_description(description_text(*game), description_wrap_width(d.w), wrapped);
    const int line_count = static_cast<int>(wrapped.size());
    const int visible = description_visible_lines(d.h);
    const int max_scroll = std::max(line_count - visible, 0);
    details_scroll = std::clamp(details_scroll, 0, max_scroll);
    set_color(renderer, ui_colors::text_black);
    for (int k = 0; k < visible && details_scroll + k < line_count; ++k) {
        text.draw_text(renderer, d, d.x + 8.0f, d.y + 8.0f + 23.0f * static_cast<float>(k), 16.5f,
                       wrapped[static_cast<std::size_t>(details_scroll + k)]);
    }
    if (max_scroll >= 1) {
        const SDL_FRect track{e.x + e.w - 13.0f, d.y, 6.0f, d.h};
        fill_rect(renderer, track, ui_colors::face_grey);
        const float thumb_h = std::max(static_cast<float>(visible) * d.h / line_count, 18.0f);
        const float thumb_y = d.y + (d.h - thumb_h) * static_cast<float>(details_scroll) /
                                        static_cast<float>(max_scroll);
        fill_rect(renderer, {track.x, thumb_y, track.w, thumb_h}, ui_colors::shadow_grey);
    }
}

namespace {

// Wrapped lines from the top of `area`, as many as fit whole.
void draw_wrapped(SDL_Renderer* renderer, TextRenderer& text, const SDL_FRect& area, float top,
                  float point_size, float pitch, std::string_view source, TextLines& lines) {
    const float x = area.x + 12.0f;
    wrap_to_width(text, renderer, point_size, source, area.x + area.w - 8.0f - x, lines);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float y = top + pitch * static_cast<float>(i);
        if (y + pitch > area.y + area.h) break;
        text.draw_text(renderer, area, x, y, point_size, lines[i]);
    }
}

}  // namespace

void LibraryScreen::draw_empty_library(FrontendApp& app, const LibraryBoxes& boxes) {
    SDL_Renderer* renderer = app.renderer.get();
    TextRenderer& text = app.text;
    constexpr float kSize = 14.5f;
    constexpr float kPitch = 21.0f;

    // No title: the cover box is the narrowest, and there is no cover to name yet.
    draw_box_frame(renderer, text, boxes.cover, "");
    const SDL_FRect cover = box_area(boxes.cover);
    set_color(renderer, ui_colors::text_black);
    draw_wrapped(renderer, text, cover, cover.y + 10.0f, kSize, kPitch,
                 "Covers show here once there are games.", texts.wrapped);

    draw_box_frame(renderer, text, boxes.information, "GAME INFORMATION");
    const SDL_FRect info = box_area(boxes.information);
    set_color(renderer, ui_colors::text_black);
    text.draw_text(renderer, info, info.x + 12.0f, info.y + 14.0f, 18.975f, "NO GAMES YET");
    texts.source = empty_library_folders_text(app.folders.roms, app.folders.bios);
    draw_wrapped(renderer, text, info, info.y + 48.0f, kSize, kPitch, texts.source, texts.wrapped);

    draw_box_frame(renderer, text, boxes.quick, "ADDING GAMES");
    const SDL_FRect quick = box_area(boxes.quick);
    set_color(renderer, ui_colors::text_black);
    texts.source = empty_library_adding_text();
    draw_wrapped(renderer, text, quick, quick.y + 10.0f, kSize, kPitch, texts.source,
                 texts.wrapped);

    draw_box_frame(renderer, text, boxes.favorites, "FAVORITES");
    const SDL_FRect f = box_area(boxes.favorites);
    set_color(renderer, ui_colors::text_black);
    text.draw_text(renderer, f, f.x + 12.0f, f.y + 13.0f, 13.86f, "No favorites added");

    draw_box_frame(renderer, text, boxes.description, "GETTING STARTED");
    const SDL_FRect start = box_area(boxes.description);
    set_color(renderer, ui_colors::text_black);
    texts.source = empty_library_start_text(app.folders.base);
    draw_wrapped(renderer, text, start, start.y + 8.0f, kSize, kPitch, texts.source, texts.wrapped);
}

bool LibraryScreen::key_down(FrontendApp& app, const SDL_KeyboardEvent& key) {
    switch (key.key) {
        case SDLK_E:
            edit_game_description(app);
            return true;
        case SDLK_F:
            app.toggle_favorite();
            return true;
        case SDLK_PAGEUP:
            app.cycle_view(-1);
            return true;
        case SDLK_PAGEDOWN:
            app.cycle_view(+1);
            return true;
        case kRescanKey:
            app.rescan_library();
            return true;
        default:
            return false;
    }
}

bool LibraryScreen::pad_button(FrontendApp& app, SDL_GamepadButton button) {
    switch (button) {
        case SDL_GAMEPAD_BUTTON_WEST:
            app.toggle_favorite();
            return true;
        case SDL_GAMEPAD_BUTTON_LEFT_SHOULDER:
            app.cycle_view(-1);
            return true;
        case SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER:
            app.cycle_view(+1);
            return true;
        default:
            return false;
    }
}

void LibraryScreen::activate(FrontendApp& app) {
    app.start_selected_game();
}

bool LibraryScreen::pointer_down(FrontendApp& app, float x, float y, bool double_click,
                                 const SDL_FRect& ci) {
    // The boxes are drawn only for a selected game; without one they take no clicks.
    if (!app.view.selected_game()) return false;
    const LibraryBoxes boxes = library_boxes(ci);

    const SDL_FRect f = box_area(boxes.favorites);
    if (contains(f, x, y)) {
        std::vector<std::size_t>& favorites = texts.favorites;
        favorite_indices(app.library, favorites);
        const int shown = static_cast<int>(favorites_shown(favorites.size(), favorite_rows(f)));
        for (int row = 0; row < shown; ++row) {
            if (!contains(favorite_row_rect(f, row), x, y)) continue;
            const std::string rom =
                app.library[favorites[static_cast<std::size_t>(row)]].rom_filename;
            if (app.view.select_by_rom(rom)) {
                details_scroll = 0;
                app.redraw = true;
                if (double_click) activate(app);
                return true;
            }
        }
    }

    const SDL_FRect q = box_area(boxes.quick);
    for (QuickSetting row : kQuickSettings) {
        if (contains(quick_setting_rect(q, row), x, y)) {
            // The Settings screen shows the row that changed last.
            app.settings_screen.row = quick_setting_settings_row(row);
            apply_settings_row(app, app.settings_screen.row);
            return true;
        }
    }

    if (double_click && contains(boxes.description, x, y)) {
        edit_game_description(app);
        return true;
    }
    return false;
}

bool LibraryScreen::wheel(FrontendApp& app, bool up, float x, float y, const SDL_FRect& ci) {
    if (!contains(library_boxes(ci).description, x, y)) return false;
    details_scroll = std::max(details_scroll + (up ? -3 : 3), 0);
    app.redraw = true;
    return true;
}

void LibraryScreen::edit_game_description(FrontendApp& app) {
    if (!app.view.selected_game()) return;
    const std::size_t index = app.view.visible[app.view.selected];
    std::string text = app.library[index].description;
    if (!app.edit_text_modal("Game Description", text)) return;
    GameEntry& game = app.library[index];
    const bool cut = cut_at_zero_byte(text);
    game.description = text;
    if (app.database.save_metadata(game)) {
        details_scroll = 0;
        app.view.rebuild();
        std::printf("Zelvik: Game Description saved for %s.\n", game.rom_filename.c_str());
        if (cut) app.status_text = "Game Description saved without the text after a zero byte.";
    } else {
        std::printf("Zelvik: failed to save Game Description for %s.\n", game.rom_filename.c_str());
        app.status_text = "The Game Description could not be saved.";
    }
    app.redraw = true;
}

}  // namespace zelvik
