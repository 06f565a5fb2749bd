// SPDX-License-Identifier: Zlib
// Catalogue texts for official cartridges: the last step of the library fill order gives
// every "vp_" game whose information is still missing a readable details panel built from
// its Videopac number. It only fills empty fields and never touches the database.
#pragma once

#include "library/game_entry.h"

namespace zelvik {

// Fills the still-empty publisher, players, controls, short description, description,
// voice module and rating of a game with a Videopac number, and sets the genre of
// numbers 40 and 58. A genre other than "Official Videopac" or "Videopac" (set by a
// metadata file or the user) leaves the game untouched.
void apply_catalog_fallback(GameEntry& game);

}  // namespace zelvik
