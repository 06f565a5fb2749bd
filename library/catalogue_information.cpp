// SPDX-License-Identifier: Zlib
// Filling a game's information from its catalogue record.
#include "library/catalogue_information.h"

#include <string>

namespace zelvik {
// Copies a game's catalogue record into its blank fields, and does nothing for a game without a
// record.
void apply_catalogue_information(GameEntry& game) {
    if (!game.catalogue) return;
    const CatalogueEntry& known = *game.catalogue;
    fill_if_empty(game.publisher, known.publisher);
    fill_if_empty(game.developer, known.developer);
    fill_if_empty(game.year, known.year);
    fill_if_empty(game.players, known.players);
    // A genre that merely repeats the file's classification counts as unset, so the catalogue's
    // may replace it, though not for an official cartridge.
    const bool genre_untouched =
        game.genre.empty() || game.genre == game.rom_file.classification.category;
    if (!game.rom_file.classification.official && genre_untouched && !known.genre.empty()) {
        game.genre = known.genre;
    }
    if (known.videopac_plus) fill_if_empty(game.description, kVideopacPlusDescription);
}

}  // namespace zelvik
