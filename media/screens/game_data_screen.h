// SPDX-License-Identifier: Zlib
// The geometry and texts of the Game Data screen, shared by its drawing and its clicks, and
// the rule that turns the typed manual path into the path that is saved.
#pragma once

#include <SDL3/SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace zelvik {

// The fourteen field rows inside the white area of the screen.
struct GameDataRows {
    SDL_FRect inner;  // the white area I
    float pitch = 0;  // row pitch g: (I.h - 146) / 14, within 18..29
    float scale = 1;  // text scale: 0.9 on rows closer than 22 pixels
    // Top of the text of row i.
    float row_y(int i) const { return inner.y + 98.0f + static_cast<float>(i) * pitch; }
};

GameDataRows game_data_rows(const SDL_FRect& content_inner);

// "-" for an id below 1, "01".."09", else the plain number.
std::string videopac_number_text(std::int32_t id);

// A field's value as its row shows it: "-" when empty; on a wide panel (inner width above
// 650) more than 82 bytes show as the first 79 and "...", else more than 58 bytes as the
// first 55 and "...". Only the screen is cut; the text itself stays whole.
std::string shown_field_value(std::string_view value, float inner_w);

// The manual path saved for the typed text: empty for an empty text, the text itself when it
// is an absolute path (it begins with "/"), else `base` joined with the text.
std::filesystem::path resolve_manual_path(const std::string& text,
                                          const std::filesystem::path& base);

}  // namespace zelvik
