// SPDX-License-Identifier: Zlib
// The catalogue's information about a recognised image, applied in the last step of the
// library fill order, where the catalogue texts of official cartridges are applied too: it
// fills only what the metadata files, Gamelist.txt, the database and the user left empty.
#pragma once

#include "library/game_entry.h"

namespace zelvik {

// The description of a Videopac+ image, when the game has none.
inline constexpr const char* kVideopacPlusDescription =
    "This cartridge is made for the Videopac+ console, which Zelvik does not emulate yet. It "
    "still starts, but may not play as it should.";

// Fills the still-empty publisher, developer, year and players from the game's catalogue
// record; the genre too when it is empty or still the file's category, for a file not named
// vp_NN (an official name keeps its genre). A Videopac+ image without a description gets
// kVideopacPlusDescription. A game the catalogue does not know is left as it is.
void apply_catalogue_information(GameEntry& game);

}  // namespace zelvik
