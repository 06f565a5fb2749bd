// SPDX-License-Identifier: Zlib
// Finding and parsing Gamelist.txt.
#include "database/gamelist.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include "library/ascii_text.h"
#include "library/file_tests.h"
#include "library/program_folders.h"
#include "library/utf8_path.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

// Windows takes either separator.
constexpr const char* kSeparators = std::filesystem::path::preferred_separator == '/' ? "/" : "/\\";

// The folder above `folder`, as text: the last component is dropped (nothing when the text
// ends in a separator), then the separators before it, but never the root. So "/a/b/"
// gives "/a/b" (the same folder once more), "/a/b" gives "/a" and "/a" gives "/".
fs::path parent_folder_text(const fs::path& folder) {
    std::string text = folder.string();
    const std::size_t root_length = folder.root_path().string().size();
    const std::size_t separator = text.find_last_of(kSeparators);
    if (separator == std::string::npos) return {};
    text.resize(separator + 1);
    while (text.size() > root_length &&
           std::string_view(kSeparators).find(text.back()) != std::string_view::npos) {
        text.pop_back();
    }
    return path_from_utf8(text);
}

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

fs::path find_gamelist(const fs::path& root) {
    const fs::path gamedata(ProgramFolders::kGameDataName);
    const fs::path candidates[] = {
        gamedata / "Gamelist.txt", gamedata / "GameList.txt", "Gamelist.txt", "GameList.txt",
        "Gamelist(2).txt",
    };
    fs::path folder = root;
    for (int pass = 0; pass < 5 && !folder.empty(); ++pass) {
        for (const fs::path& candidate : candidates) {
            fs::path path = folder / candidate;
            if (is_regular_file_at(path)) return path;
        }
        fs::path next = parent_folder_text(folder);
        if (next == folder) break;
        folder = std::move(next);
    }
    return {};
}

std::string gamelist_category(std::string_view rom_filename) {
    struct Prefix {
        const char* prefix;
        const char* category;
    };
    static constexpr Prefix kPrefixes[] = {
        {"vp_", "Videopac"},  {"o2_", "Odyssey2"},
        {"jo_", "Jopac"},     {"pb_", "Parker Brothers"},
        {"im_", "Imagic"},    {"pr_", "Prototype"},
        {"new_", "Homebrew"}, {"mod_", "Modified"},
        {"br_", "Brazilian"}, {"pal_", "PAL"},
        {"ntsc_", "NTSC"},    {"bios_", "BIOS"},
    };
    const std::string lower = ascii_lower(rom_filename);
    for (const Prefix& prefix : kPrefixes) {
        if (lower.starts_with(prefix.prefix)) return prefix.category;
    }
    return "Other";
}

bool parse_gamelist_line(std::string_view raw, GamelistEntry& entry) {
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    const std::string line = trim_ascii_space(raw);
    if (line.empty()) return false;
    if (line.size() >= 10 && line.starts_with("GAME LIST:")) return false;
    const std::size_t position = ascii_lower(line).find(".bin");
    if (position == std::string::npos) return false;

    entry = GamelistEntry();
    entry.rom_filename = trim_ascii_space(std::string_view(line).substr(0, position + 4));
    const std::string rest = trim_ascii_space(std::string_view(line).substr(position + 4));
    entry.title = rest;
    const std::size_t gap = rest.find("  ");
    if (gap != std::string::npos) {
        entry.title = trim_ascii_space(std::string_view(rest).substr(0, gap));
        entry.notes = trim_ascii_space(std::string_view(rest).substr(gap));
    }
    if (entry.title.empty()) entry.title = path_from_utf8(entry.rom_filename).stem().string();
    entry.category = gamelist_category(entry.rom_filename);

    const std::string text = ascii_lower(entry.rom_filename + " " + rest);
    entry.plus_version =
        contains(text, "_pl") || contains(text, "plus version") || contains(text, " +");
    entry.prototype =
        entry.category == "Prototype" || contains(text, "prototype") || contains(text, " proto");
    entry.unreleased = contains(text, "unreleased");
    entry.alternate = contains(text, "alt");
    entry.hack = contains(text, "hack") || contains(text, "modified");
    entry.fixed = contains(text, "fix");
    return true;
}

std::vector<GamelistEntry> parse_gamelist(const fs::path& path) {
    std::vector<GamelistEntry> entries;
    if (path.empty()) return entries;
    std::ifstream file(path, std::ios::binary);
    if (!file) return entries;
    std::string line;
    GamelistEntry entry;
    while (std::getline(file, line)) {
        if (parse_gamelist_line(line, entry)) entries.push_back(std::move(entry));
    }
    return entries;
}

GameEntry make_listed_game_entry(const GamelistEntry& line) {
    GameEntry game;
    game.rom_filename = line.rom_filename;
    game.title = line.title.empty() ? line.rom_filename : line.title;
    game.genre = line.category;
    game.description = line.notes;
    game.videopac_id = videopac_id_from_name(line.rom_filename);
    game.videopac_plus_text = line.plus_version ? "Yes" : "No";
    game.rom_file.stem = game.title;
    game.rom_file.classification = classify_rom_name(path_from_utf8(line.rom_filename));
    return game;
}

}  // namespace zelvik
