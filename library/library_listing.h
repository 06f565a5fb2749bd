// SPDX-License-Identifier: Zlib
// The library as a table for scripts and other tools (zelvik --list): tab-separated, a header
// row naming the columns, then one row per game in library order.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "library/game_entry.h"

namespace zelvik {

// The header row, without its line end.
std::string library_listing_header();

// One row per game: file (the ROM's path relative to `base`, with "/" between folders; the
// path as it is when it lies elsewhere; empty without a ROM), title, videopac (the number,
// or empty), region, publisher, developer, year, genre, players, favorite (0/1), play_count,
// last_played (Unix seconds), time_played (seconds) and crc (the image's CRC-32 in 8
// upper-case hex digits, or empty). Tabs and line ends inside a value become spaces. Every
// line ends with a line feed.
std::string library_listing(const std::filesystem::path& base,
                            const std::vector<GameEntry>& library);

}  // namespace zelvik
