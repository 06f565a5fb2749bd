// SPDX-License-Identifier: Zlib
// The media folders under the base folder and the rules that find a game's box art, manual
// and screenshots by its Videopac number and ROM names. Only names, extensions and whether
// a path is a regular file or a folder are looked at; nothing here reads file contents or
// reports errors: a missing or unreadable folder simply yields no media.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "library/game_entry.h"
#include "library/program_folders.h"

namespace zelvik {

// Tried in this order.
inline constexpr const char* IMAGE_EXTENSIONS[] = {".jpg", ".png", ".jpeg", ".bmp", ".webp"};
inline constexpr const char* MANUAL_EXTENSIONS[] = {".pdf", ".txt", ".html", ".htm"};
inline constexpr const char* COVER_SUFFIXES[] = {
    "_plastic_front",      "_plastic_cover",         "_cardboard_front",     "_canada_front",
    "_us_cardboard_front", "_radiola_plastic_front", "_jopac_plastic_front",
};
// Videopac+ box art; no leading underscore, so id 38 gives "38plus_plastic_front".
inline constexpr const char* PLUS_COVER_SUFFIXES[] = {
    "plus_plastic_front",
    "plus_plastic_cover",
    "plus_cardboard_front",
    "plus_jopac_plastic_front",
};

// The name part an imported manual gets after the Videopac number ("05_imported_manual.pdf").
inline constexpr const char* kImportedManualSuffix = "_imported_manual";

// "01" .. "99" for 1 <= id <= 99, else empty.
std::string videopac_id_text(std::int32_t id);

// The lower-cased stem of the ROM path contains "pl", "_12" or "_16".
bool prefers_plus_covers(const GameEntry& game);

// The path's extension, lower-cased, is one of `extensions`.
bool has_extension_in(const std::filesystem::path& path, std::span<const char* const> extensions);

// The names a game's media may carry besides its number, in this order and without repeats:
// the ROM path's stem, the stem of `rom_filename`, the catalogue's set name.
std::vector<std::string> game_file_names(const GameEntry& game);

// The image of the first name that exists among: (when `try_id_names`) the id text with every
// cover suffix, Videopac+ suffixes first for a Videopac+ ROM; then each of game_file_names. Of
// one name's files in several image formats the newest wins (an imported picture replaces the
// one before in another format); at the same time, the first in extension order.
std::filesystem::path find_media_image(const std::filesystem::path& folder, const GameEntry& game,
                                       bool try_id_names);

// With a Videopac number, among the regular files of `folder` with a manual extension whose
// lower-cased name begins with the id text and "_": the imported manual (id text +
// kImportedManualSuffix, the newest when it exists in several formats), else the first in path
// order. Else (or without a number) the file named the id text alone ("01.pdf") or one of
// game_file_names, in that order, with a manual extension (the newest of one name's formats).
std::filesystem::path find_manual(const std::filesystem::path& folder, const GameEntry& game);

// The images of folder/<ROM stem> and folder/<set name>, and the loose images of `folder`
// whose lower-cased stem begins with the lower-cased ROM stem or set name, the id text or
// "vp_" + id text; sorted by path, without duplicates.
std::vector<std::filesystem::path> find_screenshots(const std::filesystem::path& folder,
                                                    const GameEntry& game);

// Replaces the game's box art, manual (MANUALS, else MANUAL) and screenshot paths with
// what is found in the program's folders, also with empty values.
void resolve_game_media(const ProgramFolders& folders, GameEntry& game);

}  // namespace zelvik
