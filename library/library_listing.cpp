// SPDX-License-Identifier: Zlib
// Writing the library table.
#include "library/library_listing.h"

#include <cstdio>

#include "library/utf8_path.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

void add_value(std::string& line, const std::string& value, bool first = false) {
    if (!first) line += '\t';
    for (const char c : value) line += (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
}

std::string relative_file(const fs::path& base, const GameEntry& game) {
    fs::path rom = game.rom_path;
    if (rom.empty()) rom = path_from_utf8(game.rom_file.path);
    if (rom.empty()) return {};
    const fs::path relative = rom.lexically_normal().lexically_relative(base.lexically_normal());
    const bool inside = !relative.empty() && *relative.begin() != "..";
    const std::u8string text = inside ? relative.generic_u8string() : rom.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace

std::string library_listing_header() {
    return "file\ttitle\tvideopac\tregion\tpublisher\tdeveloper\tyear\tgenre\tplayers\tfavorite\t"
           "play_count\tlast_played\ttime_played\tcrc";
}

std::string library_listing(const fs::path& base, const std::vector<GameEntry>& library) {
    std::string out = library_listing_header() + '\n';
    for (const GameEntry& game : library) {
        std::string line;
        add_value(line, relative_file(base, game), true);
        add_value(line, game.title);
        add_value(line, game.videopac_id > 0 ? std::to_string(game.videopac_id) : "");
        add_value(line, game.region);
        add_value(line, game.publisher);
        add_value(line, game.developer);
        add_value(line, game.year);
        add_value(line, game.genre);
        add_value(line, game.players);
        add_value(line, game.favorite ? "1" : "0");
        add_value(line, std::to_string(game.play_count));
        add_value(line, std::to_string(game.last_played));
        add_value(line, std::to_string(game.time_played));
        std::string crc;
        if (game.rom_file.crc_known && !game.rom_file.path.empty()) {
            char text[9];
            std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(game.rom_file.crc));
            crc = text;
        }
        add_value(line, crc);
        out += line + '\n';
    }
    return out;
}

}  // namespace zelvik
