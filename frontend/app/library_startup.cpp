// SPDX-License-Identifier: Zlib
// Building the game library at startup and again for a rescan: the ROM scan, the installed BIOS
// list, the media of every game, metadata files, the database with the Gamelist.txt import, the
// project pages and the catalogue texts, in that order, each reporting through its log lines. None
// of these steps can stop the program; each leaves its data empty when it cannot work.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "frontend/app/frontend_app.h"
#include "frontend/app/settings.h"
#include "library/ascii_text.h"
#include "library/catalog_fallback.h"
#include "library/catalogue_information.h"
#include "library/es_gamelist.h"
#include "library/file_tests.h"
#include "library/metadata_file.h"
#include "library/rom_scan.h"
#include "library/utf8_path.h"
#include "media/bios_list.h"
#include "media/media_locator.h"

namespace zelvik {
namespace {

const char* or_not_available(const std::string& text) {
    return text.empty() ? "NOT AVAILABLE" : text.c_str();
}

// The fields whose change marks a game as filled by the catalogue.
std::string fallback_fingerprint(const GameEntry& game) {
    return game.short_description + game.description + game.publisher + game.players +
           game.controls;
}

bool read_text_file(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream out;
    out << in.rdbuf();
    text = out.str();
    return !in.bad();
}

}  // namespace

void FrontendApp::take_over_es_gamelist() {
    const std::filesystem::path file = folders.roms / kEsGamelistName;
    if (!is_regular_file_at(file)) return;
    std::string text, error;
    std::vector<EsGame> listed;
    if (!read_text_file(file, text)) error = "it cannot be read";
    if (error.empty() && !parse_es_gamelist(text, listed, error)) listed.clear();
    if (!error.empty()) {
        std::printf("Zelvik: could not read %s (%s); the library does without it.\n",
                    path_to_utf8(file).c_str(), error.c_str());
        return;
    }

    // Favourites and play counts are taken over once per game, so that what the player does
    // in Zelvik afterwards is not undone at the next start.
    const std::filesystem::path marker = folders.gamedata / kEsImportedListName;
    std::set<std::string> imported = read_imported_names(marker);
    bool marked = false;
    std::size_t matched = 0, taken = 0;
    for (GameEntry& game : library) {
        const EsGame* source = find_es_game(listed, folders.roms, game);
        if (!source) continue;
        ++matched;
        apply_es_game(*source, folders.roms, game);
        const std::string key = ascii_lower(game.rom_filename);
        if (imported.count(key)) continue;
        const bool has_statistics =
            source->favorite || source->playcount > 0 || source->lastplayed > 0;
        if (has_statistics &&
            !database.add_imported_statistics(game.rom_filename, source->favorite,
                                              source->playcount, source->lastplayed)) {
            continue;  // tried again at the next start
        }
        if (has_statistics) {
            game.favorite = game.favorite || source->favorite;
            game.play_count += source->playcount;
            game.last_played = std::max(game.last_played, source->lastplayed);
            ++taken;
        }
        imported.insert(key);
        marked = true;
    }
    if (marked && !write_imported_names(marker, imported)) {
        std::printf("Zelvik: could not write %s.\n", path_to_utf8(marker).c_str());
    }
    std::printf(
        "Zelvik: %s: %zu of %zu games listed there, favourites and play counts taken over "
        "for %zu.\n",
        kEsGamelistName, matched, listed.size(), taken);
}

void FrontendApp::load_library_only() {
    config_path = (folders.base / "zelvik.cfg").string();
    settings = load_settings(config_path);
    scan_game_library();
}

void FrontendApp::load_game_library() {
    scan_game_library();
    if (database.ensure_project_pages()) {
        project_page_screen.pages = database.load_project_pages();
    }
}

void FrontendApp::scan_game_library() {
    catalogue = built_in_catalogue();
    add_catalogue_files(catalogue, folders.gamedata);
    build_library(library, scan_rom_folder(folders.roms), &catalogue);
    std::size_t recognised = 0;
    for (const GameEntry& game : library) {
        if (game.catalogue) ++recognised;
    }
    if (recognised > 0) {
        std::printf("Zelvik: catalogue recognised %zu of %zu games (%zu images known).\n",
                    recognised, library.size(), catalogue.size());
    }

    refresh_bios_list(folders, installed_bios, settings.bios_file, true);

    for (GameEntry& game : library) resolve_game_media(folders, game);
    std::size_t manuals = 0;
    for (const GameEntry& game : library) {
        const std::string manual = game.manual_path.filename().string();
        std::printf("Zelvik: media ID %02d | ROM: %s | Manual: %s\n", game.videopac_id,
                    game.rom_filename.c_str(), manual.empty() ? "NOT FOUND" : manual.c_str());
        if (!game.manual_path.empty()) ++manuals;
    }
    std::printf("Zelvik: resolved manuals for %zu of %zu games from Manuals by ID.\n", manuals,
                library.size());

    std::size_t with_metadata = 0;
    for (GameEntry& game : library) {
        if (load_metadata_file(folders, game)) ++with_metadata;
    }
    std::printf("Zelvik: loaded metadata for %zu of %zu games.\n", with_metadata, library.size());

    database.folders = folders;
    const std::size_t scanned = library.size();
    const LibrarySyncResult sync = database.sync_library(library);
    std::printf("Zelvik: %s\n", sync.message.c_str());
    // Games known only from the game list can have media too (added in the Import Center).
    for (std::size_t i = scanned; i < library.size(); ++i) resolve_game_media(folders, library[i]);

    for (const std::string& name : sync.unmatched_roms) {
        std::printf("Zelvik: unmatched ROM: %s\n", name.c_str());
    }

    take_over_es_gamelist();

    std::size_t filled = 0;
    for (GameEntry& game : library) {
        const std::string before = fallback_fingerprint(game);
        apply_catalog_fallback(game);
        apply_catalogue_information(game);
        const bool changed = fallback_fingerprint(game) != before;
        if (changed) ++filled;
        std::printf("Zelvik: metadata ID %02d | title=%s | year=%s | publisher=%s | source=%s\n",
                    game.videopac_id, game.title.c_str(), or_not_available(game.year),
                    or_not_available(game.publisher),
                    changed ? "catalog fallback" : "metadata/database");
    }
    std::printf("Zelvik: catalog fallbacks completed for %zu of %zu games.\n", filled,
                library.size());
}

}  // namespace zelvik

namespace zelvik {

void FrontendApp::rescan_library() {
    // The library is replaced, so the selection is remembered by its ROM file name.
    std::string selected;
    if (const GameEntry* game = view.selected_game()) selected = game->rom_filename;
    std::printf("Zelvik: rescanning the library.\n");
    scan_game_library();
    view.library = &library;
    view.rebuild_keeping(selected);
    // Pictures and previews of the old entries are found again for the new ones.
    library_screen.forget_cover();
    manual_screen.reset_preview(*this);
    screenshot_screen.viewer.drop_image();
    redraw = true;
}

}  // namespace zelvik
