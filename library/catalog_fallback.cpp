// SPDX-License-Identifier: Zlib
// Catalogue texts for official cartridges.
#include "library/catalog_fallback.h"

#include <string>

namespace zelvik {
void apply_catalog_fallback(GameEntry& game) {
    if (game.videopac_id <= 0) return;
    const bool catalogue_genre =
        game.genre.empty() || game.genre == "Official Videopac" || game.genre == "Videopac";
    if (!catalogue_genre) return;

    if (game.videopac_id == 40) game.genre = "Board Game";
    if (game.videopac_id == 58) game.genre = "Shooter";

    fill_if_empty(game.publisher, "Philips");
    fill_if_empty(game.players, "See original manual");
    fill_if_empty(game.controls, "Joystick / game-specific controls");
    fill_if_empty(game.short_description, "Official Philips Videopac G7000 cartridge #" +
                                              std::to_string(game.videopac_id) + ".");
    fill_if_empty(game.description,
                  game.title +
                      " is an official Philips Videopac G7000 cartridge. Open the Manual tab "
                      "for the original game instructions.");
    fill_if_empty(game.voice_module, "See original manual");
    fill_if_empty(game.rating, "Not rated");
}

}  // namespace zelvik
