// SPDX-License-Identifier: Zlib
// GameEntry: one game of the library, as the screens, views and editors see it. The library
// is an ordered sequence of entries, built once at startup from the ROM scan and then
// filled from the media locator, metadata files, the database and the catalogue texts, in
// that order. Texts are bytes as their sources gave them; paths are file-system paths.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "library/catalogue.h"
#include "library/rom_scan.h"

namespace zelvik {

struct GameEntry {
    std::int32_t videopac_id = 0;  // 1..99 from a "vp_" name; 0 = none
    std::string title;
    std::string rom_filename;  // file name with extension, no folder; the database key
    std::string year;
    std::string publisher;
    std::string developer;
    std::string genre;
    std::string players;
    std::string controls;
    std::string voice_module;
    std::string videopac_plus_text;
    std::string rating;
    std::string short_description;
    std::string description;
    std::string trivia;
    std::filesystem::path rom_path;  // empty when known only from the game list or removed
    std::filesystem::path box_art_path;
    std::filesystem::path manual_path;
    std::vector<std::filesystem::path> screenshot_paths;
    bool favorite = false;
    std::int32_t play_count = 0;
    std::int64_t last_played = 0;  // Unix seconds; 0 = never
    std::int64_t time_played = 0;  // seconds of play, pauses not counted
    RomFile rom_file;              // the scan record the entry was made from
    // The catalogue's record of the image, found by its CRC-32, and its region tag
    // ("USA, Europe"); empty when the image is not in the catalogue.
    std::optional<CatalogueEntry> catalogue;
    std::string region;
};

// The Videopac+ text of an image the catalogue lists for the Videopac+ console.
inline constexpr const char* kVideopacPlusOnlyText = "Needs Videopac+";

// A game has a ROM when either its `rom_path` or the path of its scan record is set.
bool has_rom(const GameEntry& game);

// The entry for one scanned file: id, title (the stem), genre (the category),
// Videopac+ text ("Yes" / "No"), ROM path and file name (an archive's own name). When the
// `catalogue` knows the image's CRC-32, the entry keeps its record and region tag; a file
// not named vp_NN then takes its title from the set name and its Videopac+ text from the
// catalogue ("No" for a G7000 image whatever its name), and a Videopac+ image says it needs
// that console.
GameEntry make_game_entry(const RomFile& file, const Catalogue* catalogue = nullptr);

// Whether a scanned file is a game: everything but BIOS images (1,024 bytes, or named bios_).
bool is_game_file(const RomFile& file);

// Replaces `library` with one entry per game file of `files`: the official vp_NN files first,
// in the order given, then all others by title (ASCII letters compared without case, then by
// path).
void build_library(std::vector<GameEntry>& library, const std::vector<RomFile>& files,
                   const Catalogue* catalogue = nullptr);

// The rule of the steps that only add to a game's information (the catalogue texts, the
// catalogue's record, gamelist.xml): `field` takes `value` unless an earlier step filled it.
inline void fill_if_empty(std::string& field, const std::string& value) {
    if (field.empty()) field = value;
}

}  // namespace zelvik
