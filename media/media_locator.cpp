// SPDX-License-Identifier: Zlib
// Finding box art, manuals and screenshots of a game.
#include "media/media_locator.h"

#include <algorithm>
#include <cstdio>

#include "library/ascii_text.h"
#include "library/file_tests.h"
#include "library/utf8_path.h"

namespace zelvik {

namespace fs = std::filesystem;

namespace {

// The file written last; of files written at the same time, the first. Empty for none.
fs::path newest_of(const std::vector<fs::path>& files) {
    fs::path newest;
    fs::file_time_type newest_time = fs::file_time_type::min();
    for (const fs::path& file : files) {
        std::error_code error;
        const fs::file_time_type time = fs::last_write_time(file, error);
        if (error) continue;
        if (newest.empty() || time > newest_time) {
            newest = file;
            newest_time = time;
        }
    }
    return newest.empty() && !files.empty() ? files.front() : newest;
}

// The first of `names` that a file of `folder` has with one of `extensions`; of one name's
// files in several formats, the newest. Empty when none is there.
fs::path first_named(const fs::path& folder, const std::vector<std::string>& names,
                     std::span<const char* const> extensions) {
    for (const std::string& name : names) {
        if (name.empty()) continue;
        std::vector<fs::path> found;
        for (const char* extension : extensions) {
            fs::path candidate = folder / path_from_utf8(name + extension);
            if (is_regular_file_at(candidate)) found.push_back(std::move(candidate));
        }
        if (!found.empty()) return newest_of(found);
    }
    return {};
}

}  // namespace

std::string videopac_id_text(std::int32_t id) {
    if (id < 1 || id > 99) return {};
    char text[3];
    std::snprintf(text, sizeof text, "%02d", static_cast<int>(id));
    return text;
}

bool prefers_plus_covers(const GameEntry& game) {
    const std::string stem = ascii_lower(game.rom_path.stem().string());
    return stem.find("pl") != std::string::npos || stem.find("_12") != std::string::npos ||
           stem.find("_16") != std::string::npos;
}

bool has_extension_in(const fs::path& path, std::span<const char* const> extensions) {
    const std::string extension = ascii_lower(path.extension().string());
    for (const char* candidate : extensions) {
        if (extension == candidate) return true;
    }
    return false;
}

fs::path find_media_image(const fs::path& folder, const GameEntry& game, bool try_id_names) {
    if (!is_folder_at(folder)) return {};

    std::vector<std::string> names;
    const std::string id_text = videopac_id_text(game.videopac_id);
    if (try_id_names && !id_text.empty()) {
        const bool plus_first = prefers_plus_covers(game);
        auto add_suffixes = [&](const auto& suffixes) {
            for (const char* suffix : suffixes) names.push_back(id_text + suffix);
        };
        if (plus_first) {
            add_suffixes(PLUS_COVER_SUFFIXES);
            add_suffixes(COVER_SUFFIXES);
        } else {
            add_suffixes(COVER_SUFFIXES);
            add_suffixes(PLUS_COVER_SUFFIXES);
        }
    }
    for (std::string& name : game_file_names(game)) names.push_back(std::move(name));

    return first_named(folder, names, IMAGE_EXTENSIONS);
}

std::vector<std::string> game_file_names(const GameEntry& game) {
    std::vector<std::string> names;
    auto add = [&names](std::string name) {
        if (name.empty()) return;
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(std::move(name));
        }
    };
    add(path_to_utf8(game.rom_path.stem()));
    add(path_to_utf8(path_from_utf8(game.rom_filename).stem()));
    if (game.catalogue) add(game.catalogue->set_name);
    return names;
}

fs::path find_manual(const fs::path& folder, const GameEntry& game) {
    if (!is_folder_at(folder)) return {};
    const std::string id_text = videopac_id_text(game.videopac_id);

    if (!id_text.empty()) {
        const std::string prefix = id_text + "_";
        const std::string imported = id_text + kImportedManualSuffix;
        std::vector<fs::path> selected;
        std::vector<fs::path> imports;
        for (const fs::path& path : list_folder(folder)) {
            if (!is_regular_file_at(path) || !has_extension_in(path, MANUAL_EXTENSIONS)) continue;
            if (!ascii_lower(path.filename().string()).starts_with(prefix)) continue;
            selected.push_back(path);
            if (ascii_lower(path.stem().string()) == imported) imports.push_back(path);
        }
        if (!imports.empty()) {
            std::sort(imports.begin(), imports.end());
            return newest_of(imports);
        }
        if (!selected.empty()) return *std::min_element(selected.begin(), selected.end());
    }

    // Then the exact names: the number alone, the ROM's stems, the catalogue's set name.
    std::vector<std::string> names;
    if (!id_text.empty()) names.push_back(id_text);
    for (std::string& name : game_file_names(game)) names.push_back(std::move(name));
    return first_named(folder, names, MANUAL_EXTENSIONS);
}

std::vector<fs::path> find_screenshots(const fs::path& folder, const GameEntry& game) {
    std::vector<fs::path> result;
    if (!is_folder_at(folder)) return result;

    const std::string rom_stem = game.rom_path.stem().string();
    const std::string id_text = videopac_id_text(game.videopac_id);
    // The ROM path's stem and the catalogue's set name, as folders and as name beginnings.
    std::vector<std::string> names;
    if (!rom_stem.empty()) names.push_back(rom_stem);
    if (game.catalogue && !game.catalogue->set_name.empty() &&
        game.catalogue->set_name != rom_stem) {
        names.push_back(game.catalogue->set_name);
    }
    std::vector<std::string> prefixes;
    for (const std::string& name : names) {
        prefixes.push_back(ascii_lower(name));
        const fs::path sub = folder / path_from_utf8(name);
        if (!is_folder_at(sub)) continue;
        for (const fs::path& path : list_folder(sub)) {
            if (is_regular_file_at(path) && has_extension_in(path, IMAGE_EXTENSIONS)) {
                result.push_back(path);
            }
        }
    }
    if (!id_text.empty()) {
        prefixes.push_back(id_text);
        prefixes.push_back("vp_" + id_text);
    }

    for (const fs::path& path : list_folder(folder)) {
        if (!is_regular_file_at(path) || !has_extension_in(path, IMAGE_EXTENSIONS)) continue;
        const std::string stem = ascii_lower(path_to_utf8(path.stem()));
        const bool matches = std::any_of(prefixes.begin(), prefixes.end(),
                                         [&](const std::string& p) { return stem.starts_with(p); });
        if (matches) result.push_back(path);
    }

    std::sort(result.begin(), result.end());
    result.erase(std::unique(result.begin(), result.end()), result.end());
    return result;
}

void resolve_game_media(const ProgramFolders& folders, GameEntry& game) {
    game.box_art_path = find_media_image(folders.boxart, game, true);
    game.manual_path = find_manual(folders.manuals, game);
    if (game.manual_path.empty()) game.manual_path = find_manual(folders.old_manuals, game);
    game.screenshot_paths = find_screenshots(folders.screenshots, game);
}

}  // namespace zelvik
