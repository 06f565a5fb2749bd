// SPDX-License-Identifier: Zlib
// The cartridge catalogue: every known cartridge image by its CRC-32, with its standard set
// name ("Killer Bees (USA)"), region, publisher, developer, release year, genre and number of
// players. It is read from clrmamepro DAT texts: the ones built into the program and the
// player's own GAMEDATA/*.dat files, a later text overriding or extending an earlier one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace zelvik {

struct CatalogueEntry {
    std::uint32_t crc = 0;
    std::string set_name;  // "Killer Bees (USA)"
    std::string publisher;
    std::string developer;
    std::string year;
    std::string genre;
    std::string players;
    bool videopac_plus = false;  // an image for the Videopac+ console
};

// What the console's AUTO region runs a game as, from its set name's region tag.
enum class PreferredTiming { kNone, kNtsc, kPal };

// The set name up to its first " (": "Killer Bees (USA)" gives "Killer Bees".
std::string title_from_set_name(std::string_view set_name);

// The region tag of a set name, the first parenthesised group: "USA, Europe" for
// "Alpine Skiing (USA, Europe)"; empty without one.
std::string region_from_set_name(std::string_view set_name);

// NTSC when every region of the tag is USA, Canada or Brazil; PAL when every one is Europe,
// France or Germany; kNone for a mixed tag such as "USA, Europe", or none.
PreferredTiming preferred_timing(std::string_view region);

class Catalogue {
  public:
    // Reads one DAT text. A game block names its image by `rom ( ... crc X ... )` and gives
    // any of name, comment (the set name where there is no name), region, publisher,
    // developer, releaseyear, genre and users; the values it gives replace those known for
    // that CRC. A header whose name holds "Videopac+" marks its games as Videopac+ images.
    // Returns the number of game blocks that named a CRC; text that is not a DAT gives 0.
    std::size_t add_dat_text(std::string_view text);

    const CatalogueEntry* find(std::uint32_t crc) const;
    std::size_t size() const { return entries.size(); }

  private:
    std::unordered_map<std::uint32_t, CatalogueEntry> entries;
};

// The catalogue built into the program.
Catalogue built_in_catalogue();

// Adds the ".dat" files directly inside `folder` (any letter case of the extension), in
// file-name order, and prints one line for each it read, or could not read. Returns the
// number of files read.
std::size_t add_catalogue_files(Catalogue& catalogue, const std::filesystem::path& folder);

}  // namespace zelvik
