// SPDX-License-Identifier: Zlib
// How a game's time played reads on screen: "Time played: 3 h 12 min".
#pragma once

#include <cstdint>
#include <string>

namespace zelvik {

// "Time played: 3 h 12 min", "Time played: 12 min" under an hour, "Time played: under 1 min"
// under a minute; empty for no time played, so an unplayed game shows no line.
std::string time_played_text(std::int64_t seconds);

}  // namespace zelvik
