// SPDX-License-Identifier: Zlib
// Reading clrmamepro DAT texts into the catalogue.
#include "library/catalogue.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <vector>

#include "library/ascii_text.h"
#include "library/catalogue_texts.h"
#include "library/file_tests.h"
#include "library/utf8_path.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

// One token of a DAT text: "(", ")", or a word or quoted string (quotes removed).
struct Token {
    // A quoted string is a kWord too, so a bracket inside quotes, as in "Killer Bees (USA)", never
    // opens or closes a block.
    enum Kind { kOpen, kClose, kWord } kind;
    std::string text;
};

std::vector<Token> tokenize(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
        } else if (c == '(') {
            tokens.push_back({Token::kOpen, {}});
            ++i;
        } else if (c == ')') {
            tokens.push_back({Token::kClose, {}});
            ++i;
        } else if (c == '"') {
            const std::size_t end = text.find('"', i + 1);
            // A quote that is never closed takes the rest of the text as its word; i then lies
            // past the end and the loop stops.
            const std::size_t stop = end == std::string_view::npos ? text.size() : end;
            tokens.push_back({Token::kWord, std::string(text.substr(i + 1, stop - i - 1))});
            i = stop + 1;
        } else {
            // The character at i is no separator, so the word has at least one character and i
            // always advances. A quote in the middle of a word is kept as part of it.
            std::size_t end = i;
            while (end < text.size() && text[end] != ' ' && text[end] != '\t' &&
                   text[end] != '\r' && text[end] != '\n' && text[end] != '(' && text[end] != ')') {
                ++end;
            }
            tokens.push_back({Token::kWord, std::string(text.substr(i, end - i))});
            i = end;
        }
    }
    return tokens;
}

// A block's own key / value pairs and the blocks inside it.
struct Block {
    // Kept as lists in text order, since a key may repeat: a game can hold several rom blocks.
    std::vector<std::pair<std::string, std::string>> values;
    std::vector<std::pair<std::string, Block>> blocks;

    // The first pair with the key wins, compared with letter case. The pointer leads into this
    // block and is good only while the block lives unchanged; null means the key is absent.
    const std::string* value(std::string_view key) const {
        for (const auto& [name, text] : values) {
            if (name == key) return &text;
        }
        return nullptr;
    }
};

// Reads the contents of a block from just after its "(" up to and including its ")".
Block read_block(const std::vector<Token>& tokens, std::size_t& i) {
    Block block;
    while (i < tokens.size()) {
        if (tokens[i].kind == Token::kClose) {
            ++i;
            return block;
        }
        if (tokens[i].kind != Token::kWord) {  // a stray "(": skip its block
            ++i;
            // The result is dropped, but the call still moves i past the matching ")", so the
            // nesting stays in step.
            read_block(tokens, i);
            continue;
        }
        const std::string key = tokens[i++].text;
        if (i < tokens.size() && tokens[i].kind == Token::kOpen) {
            ++i;
            // The shared index i comes back just after the inner ")", where this block goes on. A
            // key followed by ")" or by the end of the text matches neither branch and is dropped.
            block.blocks.emplace_back(key, read_block(tokens, i));
        } else if (i < tokens.size() && tokens[i].kind == Token::kWord) {
            block.values.emplace_back(key, tokens[i++].text);
        }
    }
    // The text ended before the ")"; what was read so far is still used.
    return block;
}

std::optional<std::uint32_t> parse_crc(const std::string& text) {
    // Eight hex digits are the most that fit 32 bits, so the sum below cannot overflow. Shorter
    // values are accepted: "1A" gives 1 * 16 + 10 = 26.
    if (text.empty() || text.size() > 8) return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : text) {
        int digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return std::nullopt;
        }
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
}

// Overwrites a known value, but a missing or empty one leaves it alone, so a later text can add to
// an entry without blanking it.
void take(std::string& field, const std::string* value) {
    if (value && !value->empty()) field = *value;
}

std::string trim_spaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

bool read_whole_file(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream out;
    out << in.rdbuf();
    // The input stream is tested, not the output one: an empty file sets the fail state on out,
    // yet counts as read with empty text.
    if (in.bad()) return false;
    text = out.str();
    return true;
}

}  // namespace

std::string title_from_set_name(std::string_view set_name) {
    const std::size_t cut = set_name.find(" (");
    // Without a tag, cut is npos and the whole name is returned.
    return std::string(set_name.substr(0, cut));
}

std::string region_from_set_name(std::string_view set_name) {
    const std::size_t open = set_name.find(" (");
    if (open == std::string_view::npos) return {};
    const std::size_t close = set_name.find(')', open);
    if (close == std::string_view::npos) return {};
    // For "Alpine Skiing (USA, Europe)" open is 13 and close is 26, so 11 characters from position
    // 15 are taken: "USA, Europe".
    return std::string(set_name.substr(open + 2, close - open - 2));
}

PreferredTiming preferred_timing(std::string_view region) {
    bool ntsc = false, pal = false, other = false;
    std::size_t start = 0;
    // The end itself is included, so an empty region or a trailing comma yields one empty name,
    // which counts as other and leads to kNone.
    while (start <= region.size()) {
        std::size_t comma = region.find(',', start);
        if (comma == std::string_view::npos) comma = region.size();
        const std::string name = trim_spaces(region.substr(start, comma - start));
        if (name == "USA" || name == "Canada" || name == "Brazil") {
            ntsc = true;
        } else if (name == "Europe" || name == "France" || name == "Germany") {
            pal = true;
        } else {
            other = true;
        }
        start = comma + 1;
    }
    // With other false at least one of the two flags is set, so equal flags mean a mix of both.
    if (other || ntsc == pal) return PreferredTiming::kNone;
    return ntsc ? PreferredTiming::kNtsc : PreferredTiming::kPal;
}

std::size_t Catalogue::add_dat_text(std::string_view text) {
    const std::vector<Token> tokens = tokenize(text);
    std::size_t used = 0;
    bool plus_file = false;
    std::size_t i = 0;
    while (i < tokens.size()) {
        // At the top level only a word followed by "(" starts a block. Anything else is passed
        // over one token at a time, which is how text of another kind ends up with a count of 0.
        if (tokens[i].kind != Token::kWord || i + 1 >= tokens.size() ||
            tokens[i + 1].kind != Token::kOpen) {
            ++i;
            continue;
        }
        const std::string key = tokens[i].text;
        // Steps over the key and its "(", since read_block starts just inside the bracket.
        i += 2;
        const Block block = read_block(tokens, i);
        if (key == "clrmamepro") {
            const std::string* name = block.value("name");
            // Holds for the games after this header until another header in the same text sets it
            // anew; games before it are not marked.
            plus_file = name && name->find("Videopac+") != std::string::npos;
            continue;
        }
        if (key != "game") continue;
        // Counts the game once however many of its rom blocks have a CRC. Each such block gets its
        // own entry with the same game values.
        bool named = false;
        for (const auto& [inner, rom] : block.blocks) {
            if (inner != "rom") continue;
            const std::string* crc_text = rom.value("crc");
            const std::optional<std::uint32_t> crc = crc_text ? parse_crc(*crc_text) : std::nullopt;
            if (!crc) continue;
            named = true;
            // Creates the entry or reopens the one an earlier text made, so the steps below merge
            // into it.
            CatalogueEntry& entry = entries[*crc];
            entry.crc = *crc;
            if (const std::string* name = block.value("name"); name && !name->empty()) {
                entry.set_name = *name;
            } else if (const std::string* comment = block.value("comment");
                       comment && entry.set_name.empty()) {
                // A comment only fills a blank set name; it never replaces a name already known
                // for this CRC.
                entry.set_name = *comment;
            }
            take(entry.publisher, block.value("publisher"));
            take(entry.developer, block.value("developer"));
            take(entry.year, block.value("releaseyear"));
            take(entry.genre, block.value("genre"));
            take(entry.players, block.value("users"));
            // Only ever switched on, so a later text without the mark does not clear it.
            if (plus_file) entry.videopac_plus = true;
        }
        if (named) ++used;
    }
    return used;
}

// The pointer stays valid while entries are added, because the map does not move its elements, but
// not beyond the life of the catalogue.
const CatalogueEntry* Catalogue::find(std::uint32_t crc) const {
    const auto found = entries.find(crc);
    return found == entries.end() ? nullptr : &found->second;
}

Catalogue built_in_catalogue() {
    Catalogue catalogue;
    for (const std::string_view text : built_in_catalogue_texts()) catalogue.add_dat_text(text);
    return catalogue;
}

std::size_t add_catalogue_files(Catalogue& catalogue, const fs::path& folder) {
    if (!is_folder_at(folder)) return 0;
    std::vector<fs::path> files;
    for (const fs::path& path : list_folder(folder)) {
        if (ascii_lower(path.extension().string()) == ".dat" && is_regular_file_at(path)) {
            files.push_back(path);
        }
    }
    // Later files override earlier ones, so a fixed order keeps the result independent of how the
    // folder was listed.
    std::sort(files.begin(), files.end());
    std::size_t read = 0;
    for (const fs::path& path : files) {
        std::string text;
        const std::string name = path_to_utf8(path.filename());
        if (!read_whole_file(path, text)) {
            std::printf("Zelvik: could not read the catalogue file %s.\n", name.c_str());
            continue;
        }
        const std::size_t games = catalogue.add_dat_text(text);
        std::printf("Zelvik: catalogue file %s: %zu games.\n", name.c_str(), games);
        // A file that was read but held no games counts as well.
        ++read;
    }
    return read;
}

}  // namespace zelvik
