// SPDX-License-Identifier: Zlib
// gamelist.xml as EmulationStation and its successors (ES-DE, Batocera, RetroPie) write it in a
// ROM folder: a <gameList> of <game> elements, each with the ROM's <path> (relative to the
// folder) and what that front-end knew of the game. Zelvik reads it at start: its texts fill
// what no other source filled, and its favourites and play counts are taken over once per game.
// The format is simple, so it is read by a small parser of its own (elements, text, the five
// named entities and character references, comments, CDATA; attributes are skipped).
#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "library/game_entry.h"

namespace zelvik {

inline constexpr const char* kEsGamelistName = "gamelist.xml";
// In GAMEDATA: the ROM file names whose favourite and play count were taken over already.
inline constexpr const char* kEsImportedListName = "gamelist-xml-imported.txt";

struct EsGame {
    std::string path;  // as written: "./Killer Bees (USA).zip"
    std::string name;
    std::string desc;
    std::string image;
    std::string rating;       // 0 to 1
    std::string releasedate;  // "19830101T000000"
    std::string developer;
    std::string publisher;
    std::string genre;
    std::string players;
    bool favorite = false;
    std::int32_t playcount = 0;
    std::int64_t lastplayed = 0;  // Unix seconds; 0 = never
};

// Parses the text of a gamelist.xml. False with `error` ("line 12: ...") when it is not
// well-formed enough to read; `games` then holds nothing.
bool parse_es_gamelist(std::string_view text, std::vector<EsGame>& games, std::string& error);

// "YYYYMMDDTHHMMSS" (the time optional) as Unix seconds, the time taken as UTC; 0 when the
// text is no such date.
std::int64_t es_time_to_unix(std::string_view text);

// The game of `games` whose path names the game's ROM (`roms` being the folder the paths are
// relative to), else the first whose file name equals the ROM's file name in any letter case.
const EsGame* find_es_game(const std::vector<EsGame>& games, const std::filesystem::path& roms,
                           const GameEntry& game);

// The title the scan gave: the catalogue's title for a recognised file not named vp_NN, else
// the file's stem.
std::string scanned_title(const GameEntry& game);

// Fills the game's texts from its gamelist.xml entry where nothing else filled them: the title
// while it is still the scanned one; description, developer, publisher, players, rating and the
// year (from the release date) while empty; the genre while empty or still the file's category;
// the cover while none was found, from an image that exists (relative to `roms`).
void apply_es_game(const EsGame& source, const std::filesystem::path& roms, GameEntry& game);

// The names in the list of games taken over (lower case, one per line); empty when missing.
std::set<std::string> read_imported_names(const std::filesystem::path& file);
// Writes that list; false when it could not be written.
bool write_imported_names(const std::filesystem::path& file, const std::set<std::string>& names);

}  // namespace zelvik
