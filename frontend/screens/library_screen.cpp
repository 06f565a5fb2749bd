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
#include "library/utf8_text.h"

namespace zelvik {

std::size_t list_first_row(std::size_t selected, std::size_t count, int row_count) {
    const std::size_t rows = static_cast<std::size_t>(std::max(row_count, 1));
    const std::size_t last_start = count > rows ? count - rows : 0;
    const std::size_t above = rows / 2;  // the tenth of 18 rows
    const std::size_t wanted = selected >= above ? selected - above : 0;
    return std::min(last_start, wanted);
}

void game_row_text(std::string& out, const GameEntry& game, int view, bool import_center) {
    out.clear();
    if (import_center) out += has_rom(game) ? "[x] " : "[ ] ";
    char number[32];
    // A game without a Videopac number shows none: a place in the list would read as one.
    if (game.videopac_id >= 1) {
        std::snprintf(number, sizeof number, "%02lld  ", static_cast<long long>(game.videopac_id));
        out += number;
    } else {
        out += "--  ";
    }
    if (game.favorite) out += "* ";
    out += game.title;
    if (view == kViewMostPlayed) {
        std::snprintf(number, sizeof number, "  [%lld]", static_cast<long long>(game.play_count));
        out += number;
    }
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

int description_visible_lines(float area_h) {
    return std::max(static_cast<int>((area_h - 12.0f) / 23.0f), 1);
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

const TextLines& WrappedText::wrap(TextRenderer& text, SDL_Renderer* renderer, float point_size,
                                   std::string_view source, float width) {
    float scale = 1.0f, scale_y = 1.0f;
    if (!SDL_GetRenderScale(renderer, &scale, &scale_y)) scale = 1.0f;
    if (source != source_ || width != width_ || point_size != size_ || scale != scale_) {
        source_.assign(source);
        width_ = width;
        size_ = point_size;
        scale_ = scale;
        wrap_to_width(text, renderer, point_size, source, width, lines_);
    }
    return lines_;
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

void favorite_row_text(std::string& out, const GameEntry& game) {
    char number[32];
    if (game.videopac_id < 1) {
        std::snprintf(number, sizeof number, "--  ");
    } else {
        std::snprintf(number, sizeof number, "%02d  ", static_cast<int>(game.videopac_id));
    }
    out.assign(number);
    out += game.title;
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

void CoverCache::draw(SDL_Renderer* renderer, TextRenderer& text, const SDL_FRect& area,
                      const GameEntry* game) {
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
    if (!game) return;
    // In the middle, clear of the border by 10 units; on two lines in a narrow box, and smaller
    // where even its longest word would not fit.
    const SDL_FRect inside{area.x + 10.0f, area.y, area.w - 20.0f, area.h};
    constexpr float kFullSize = 16.5f;
    const float longest_word = text.text_width(renderer, kFullSize, "AVAILABLE");
    const float size = longest_word > inside.w && longest_word > 0.0f
                           ? std::max(kFullSize * inside.w / longest_word * 0.98f, 6.0f)
                           : kFullSize;
    wrap_to_width(text, renderer, size, "NO BOX ART AVAILABLE", inside.w, note_lines);
    const float pitch = text.line_height(renderer, size) + 4.0f;
    float y = inside.y + (inside.h - pitch * static_cast<float>(note_lines.size())) / 2.0f;
    set_color(renderer, ui_colors::text_black);
    for (std::size_t i = 0; i < note_lines.size(); ++i, y += pitch) {
        const float w = std::min(text.text_width(renderer, size, note_lines[i]), inside.w);
        text.draw_text(renderer, inside, inside.x + (inside.w - w) / 2.0f, y + 2.0f, size,
                       note_lines[i]);
    }
}

namespace {

void draw_box_frame(SDL_Renderer* renderer, TextRenderer& text, const SDL_FRect& box,
                    const char* title) {
    draw_sunken_box(renderer, box);
    if (!title) return;
    set_color(renderer, ui_colors::text_black);
    // A heading wider than its box is drawn smaller rather than cut.
    const float size = text.size_to_fit_width(renderer, 17.325f, title, box.w - 20.0f);
    text.draw_text(renderer, box, box.x + 10.0f, box.y + 7.0f, size, title);
    fill_rect(renderer, box_area(box), ui_colors::highlight_white);
}

// A labelled value in the row's area that a click steps on: the label on top, and under it a
// raised button with the value and a ">" for "next" (no list opens, so no drop-down arrow).
void draw_cycle_button(SDL_Renderer* renderer, TextRenderer& text, const SDL_FRect& row,
                       const char* label, std::string_view value) {
    const float ly = row.y + 4.0f;
    set_color(renderer, ui_colors::text_black);
    text.draw_text(renderer, row, row.x + 6.0f, ly, 13.53f, label);
    const SDL_FRect button{row.x + 6.0f, ly + 17.0f, row.w - 12.0f, 25.0f};
    draw_raised_button(renderer, button);
    const float tall = text.size_to_fit(renderer, 13.53f, button.h - 4.0f);
    const float arrow_w = text.text_width(renderer, tall, ">");
    const SDL_FRect value_area{button.x + 2.0f, button.y, button.w - arrow_w - 16.0f, button.h};
    // A value wider than its button is drawn smaller, down to 10 points, before it is cut.
    const float size =
        text.size_to_fit_width(renderer, tall, value, value_area.w - 5.0f, std::min(tall, 10.0f));
    const float y = text.centred_y(renderer, size, button);
    set_color(renderer, ui_colors::text_black);
    text.draw_text(renderer, value_area, button.x + 7.0f, y, size, value);
    text.draw_text(renderer, button, button.x + button.w - arrow_w - 8.0f,
                   text.centred_y(renderer, tall, button), tall, ">");
}

}  // namespace

void LibraryScreen::draw_information(SDL_Renderer* renderer, TextRenderer& text,
                                     const GameEntry& game, const SDL_FRect& area) {
    TextLines& lines = texts.information;
    information_lines(game, lines);
    if (lines.empty()) return;
    // Every line shows: closer together in a low box, down to 18 units a line.
    const float top = area.y + 52.0f;
    const float room = area.y + area.h - 4.0f - top;
    const std::size_t count = lines.size();
    if (texts.information_wraps.size() < count) texts.information_wraps.resize(count);
    if (texts.information_probes.size() < count) texts.information_probes.resize(count);
    // Counted at the first size in probes of their own, so that both stay kept.
    auto wrapped_total = [&](float size) {
        std::size_t total = 0;
        for (std::size_t i = 0; i < count; ++i) {
            total += std::max<std::size_t>(
                texts.information_probes[i].wrap(text, renderer, size, lines[i], area.w).size(), 1);
        }
        return total;
    };
    float pitch = std::clamp(room / static_cast<float>(count), 18.0f, 25.0f);
    float size = text.size_to_fit(renderer, 15.84f, pitch - 1.0f);
    // A line longer than the box wraps onto the next; the lines come closer (down to 18
    // units) to make room, and a line that still finds none is cut where the box ends.
    const std::size_t total = wrapped_total(size);
    if (static_cast<float>(total) * pitch > room) {
        pitch = std::max(room / static_cast<float>(total), 18.0f);
        size = text.size_to_fit(renderer, 15.84f, pitch - 1.0f);
    }
    const std::size_t capacity = static_cast<std::size_t>(std::max(room / pitch, 0.0f));
    std::size_t spare = capacity > count ? capacity - count : 0;
    float y = top;
    for (std::size_t i = 0; i < count; ++i) {
        if (y + pitch > top + room + 1.0f) break;
        const TextLines& wrapped =
            texts.information_wraps[i].wrap(text, renderer, size, lines[i], area.w);
        if (wrapped.size() <= 1 || wrapped.size() - 1 > spare) {
            text.draw_text(renderer, area, area.x, y, size, lines[i]);
            y += pitch;
            continue;
        }
        spare -= wrapped.size() - 1;
        for (std::size_t k = 0; k < wrapped.size(); ++k) {
            text.draw_text(renderer, area, area.x, y, size, wrapped[k]);
            y += pitch;
        }
    }
}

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
    // Without a selected game (an empty view) every box keeps its heading; the information
    // box alone says what is missing.
    draw_box_frame(renderer, text, boxes.cover, "COVER / MEDIA");
    cover_cache.draw(renderer, text, box_area(boxes.cover), game);

    draw_box_frame(renderer, text, boxes.information, "GAME INFORMATION");
    const SDL_FRect info = box_area(boxes.information);
    set_color(renderer, ui_colors::text_black);
    std::string& line = texts.line;
    // The texts end 10 units short of the box's right edge.
    const SDL_FRect info_text{info.x + 15.0f, info.y, info.w - 25.0f, info.h};
    if (game) {
        text.draw_text(renderer, info_text, info_text.x, info.y + 16.0f, 21.45f, game->title);
        draw_information(renderer, text, *game, info_text);
    } else {
        text.draw_text(renderer, info_text, info_text.x, info.y + 16.0f, 18.975f, "SELECT A GAME");
        wrap_to_width(text, renderer, 15.84f,
                      app.view.empty() ? "This view has no games: Page Up and Page Down show "
                                         "the other views."
                                       : "Choose one in the list.",
                      info_text.w, texts.wrapped);
        for (std::size_t i = 0; i < texts.wrapped.size(); ++i) {
            text.draw_text(renderer, info_text, info_text.x,
                           info.y + 52.0f + 23.0f * static_cast<float>(i), 15.84f,
                           texts.wrapped[i]);
        }
    }

    // Quick settings: each value is a button that a click steps to the next value.
    draw_box_frame(renderer, text, boxes.quick, "QUICK SETTINGS");
    const SDL_FRect q = box_area(boxes.quick);
    if (app.installed_bios.empty()) {
        // Games but no BIOS: none of them can start until one is added.
        draw_cycle_button(renderer, text, quick_setting_rect(q, QuickSetting::kBios),
                          "BIOS - NONE INSTALLED", "Drop one on the window");
    } else {
        draw_cycle_button(renderer, text, quick_setting_rect(q, QuickSetting::kBios), "BIOS",
                          settings.bios_file.empty() ? std::string_view("No BIOS installed")
                                                     : settings.bios_file);
    }
    draw_cycle_button(renderer, text, quick_setting_rect(q, QuickSetting::kRegion), "REGION",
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
    draw_cycle_button(renderer, text, quick_setting_rect(q, QuickSetting::kPicture), "PICTURE",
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
        const bool selected = game && favorite.rom_filename == game->rom_filename;
        if (selected) fill_rect(renderer, row, ui_colors::selection_red);
        set_color(renderer, selected ? ui_colors::highlight_white : ui_colors::text_black);
        favorite_row_text(line, favorite);
        const float size = text.size_to_fit(renderer, 13.86f, row.h);
        text.draw_text(renderer, row, row.x + 7.0f, text.centred_y(renderer, size, row), size,
                       line);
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
    constexpr const char* kDescriptionHeading =
        "GAME DESCRIPTION  (wheel: scroll | E/double-click: edit)";
    text.draw_text(renderer, e, e.x + 10.0f, e.y + 7.0f,
                   text.size_to_fit_width(renderer, 17.325f, kDescriptionHeading, e.w - 20.0f),
                   kDescriptionHeading);
    const SDL_FRect d = description_area(e);
    fill_rect(renderer, d, ui_colors::highlight_white);
    texts.source.assign(game ? description_text(*game)
                             : std::string_view("The selected game's description shows here."));
    std::erase(texts.source, '\r');
    // Line feeds at the end make no lines.
    while (texts.source.ends_with('\n')) texts.source.pop_back();
    const TextLines& wrapped =
        texts.description.wrap(text, renderer, 16.5f, texts.source, d.w - 16.0f);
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

    draw_box_frame(renderer, text, boxes.cover, "COVER / MEDIA");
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
    // An empty library's boxes only show the way in.
    if (app.game_count() == 0) return false;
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

    if (double_click && app.view.selected_game() && contains(boxes.description, x, y)) {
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
