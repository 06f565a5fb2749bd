// SPDX-License-Identifier: Zlib
// Finding, reading and applying per-game metadata files.
#include "library/metadata_file.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "library/ascii_text.h"
#include "library/file_tests.h"
#include "library/game_fields.h"
#include "library/utf8_path.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

// A path value (the manual's) names an absolute path or one relative to the folder that
// holds the ROM folder (the root folder in the usual layout).
fs::path path_from_value(const GameEntry& game, const std::string& value) {
    const fs::path path = path_from_utf8(value);
    if (path.is_absolute()) return path;
    return game.rom_path.parent_path().parent_path() / path;
}

}  // namespace

fs::path find_metadata_file(const ProgramFolders& folders, const GameEntry& game) {
    const fs::path& folder = folders.metadata;
    std::vector<std::string> names;
    const std::string rom_stem = game.rom_path.stem().string();
    if (!rom_stem.empty()) names.push_back(rom_stem);
    const std::string file_stem = path_from_utf8(game.rom_filename).stem().string();
    if (!file_stem.empty() && file_stem != rom_stem) names.push_back(file_stem);
    if (game.videopac_id >= 1 && game.videopac_id <= 99) {
        char number[3];
        std::snprintf(number, sizeof number, "%02d", static_cast<int>(game.videopac_id));
        names.push_back(std::string("vp_") + number);
        names.push_back(number);
    }
    for (const std::string& name : names) {
        for (const char* extension : {".ini", ".txt"}) {
            fs::path candidate = folder / path_from_utf8(name + extension);
            if (is_regular_file_at(candidate)) return candidate;
        }
    }
    return {};
}

bool load_metadata_file(const ProgramFolders& folders, GameEntry& game) {
    const fs::path path = find_metadata_file(folders, game);
    if (path.empty()) return false;
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;

    std::string line;
    bool first_line = true;
    while (std::getline(file, line)) {
        if (first_line && line.size() > 2 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) {
            line.erase(0, 3);
        }
        first_line = false;
        const std::string text = trim_ascii_space(line);
        if (text.empty() || text.front() == '#' || text.front() == ';') continue;
        if (text.front() == '[' && text.back() == ']') continue;
        const std::size_t equals = text.find('=');
        if (equals == std::string::npos) continue;
        apply_metadata_value(game, std::string_view(text).substr(0, equals),
                             std::string_view(text).substr(equals + 1));
    }
    return true;
}

std::string unescape_metadata_value(std::string_view value) {
    std::string result;
    result.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '\\' && i + 1 < value.size()) {
            const char next = value[i + 1];
            if (next == 'n' || next == 't' || next == '\\') {
                result += next == 'n' ? '\n' : next == 't' ? '\t' : '\\';
                ++i;
                continue;
            }
        }
        result += c;
    }
    return result;
}

void apply_metadata_value(GameEntry& game, std::string_view key, std::string_view value) {
    const GameField* field = field_for_metadata_key(ascii_lower(trim_ascii_space(key)));
    if (!field) return;
    std::string text = unescape_metadata_value(trim_ascii_space(value));
    if (text.empty() && field->metadata.skip_empty) return;
    if (std::string GameEntry::*member = text_member(*field)) {
        game.*member = std::move(text);
    } else if (const auto* path = std::get_if<fs::path GameEntry::*>(&field->member)) {
        fs::path GameEntry::*path_member = *path;
        game.*path_member = path_from_value(game, text);
    }
}

}  // namespace zelvik
