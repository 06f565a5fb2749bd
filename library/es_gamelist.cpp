// SPDX-License-Identifier: Zlib
// Reading gamelist.xml and taking its information over.
#include "library/es_gamelist.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "library/ascii_text.h"
#include "library/atomic_write.h"
#include "library/file_tests.h"
#include "library/utf8_path.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

// Reads the XML of a front-end's game list into a tree of elements, turns its game elements into
// records and merges a record into a library entry. parse_es_gamelist parses the whole text before
// it walks the tree, so a malformed document yields no records. A record found by find_es_game is
// meant for apply_es_game, which writes only to fields that are empty or still hold what the scan
// put there, so sources that take precedence must have run before it. The last two functions keep
// a set of names as a plain text file.
struct Element {
    std::string name;
    // Character data of this element alone, with references decoded and CDATA joined in; the
    // pieces before, between and after child elements run together.
    std::string text;
    std::vector<Element> children;
};

// The root has depth 0, so 65 levels pass and the next one fails. parse_element calls itself for
// each child, and this bound keeps deep nesting from exhausting the stack.
constexpr int kDeepestElement = 64;

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Text that is nothing but white space gives an empty string, so an element holding only a line
// break counts as unset later on.
std::string trimmed(std::string_view text) {
    std::size_t first = 0, last = text.size();
    while (first < last && is_space(text[first])) ++first;
    while (last > first && is_space(text[last - 1])) --last;
    return std::string(text.substr(first, last - first));
}

// The lead byte tells the length of the sequence and each following byte carries six bits. For
// example 0xE9 takes the second branch: 0xC0 | 3 gives C3, 0x80 | 0x29 gives A9.
void append_utf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// A recursive descent parser over one text, for a single parse_document call. Its methods return
// false after setting `error`, and callers pass that false straight up, so the first failure is
// the one reported.
class Parser {
  public:
    explicit Parser(std::string_view text) : text(text) {}

    bool parse_document(Element& root) {
        // A UTF-8 byte order mark is three bytes long and would otherwise be taken for text before
        // the root element.
        if (text.starts_with("\xEF\xBB\xBF")) pos = 3;
        if (!skip_misc()) return false;
        if (!at("<")) return fail("no root element");
        if (!parse_element(root, 0)) return false;
        if (!skip_misc()) return false;
        if (pos < text.size()) return fail("text after the root element");
        return true;
    }

    std::string error;

  private:
    bool at(std::string_view s) const { return text.substr(pos).starts_with(s); }

    // Counts the line breaks before `pos`, so the line reported is the one parsing stopped at. It
    // returns false so that callers can write `return fail(...)`.
    bool fail(const std::string& message) {
        int line = 1;
        for (std::size_t i = 0; i < pos && i < text.size(); ++i) {
            if (text[i] == '\n') ++line;
        }
        error = "line " + std::to_string(line) + ": " + message;
        return false;
    }

    // Moves past `end`, which must follow.
    bool skip_past(std::string_view end, const char* what) {
        // On failure `pos` stays where it was, so an unterminated comment is reported at the line
        // where it starts, not at the end of the text.
        const std::size_t found = text.find(end, pos);
        if (found == std::string_view::npos) return fail(std::string("unterminated ") + what);
        pos = found + end.size();
        return true;
    }

    // White space, the declaration, processing instructions, comments and a DOCTYPE.
    bool skip_misc() {
        while (pos < text.size()) {
            if (is_space(text[pos])) {
                ++pos;
            } else if (at("<?")) {
                if (!skip_past("?>", "processing instruction")) return false;
            } else if (at("<!--")) {
                if (!skip_past("-->", "comment")) return false;
            } else if (at("<!DOCTYPE") || at("<!doctype")) {
                if (!skip_past(">", "DOCTYPE")) return false;
            } else {
                break;
            }
        }
        return true;
    }

    bool read_name(std::string& name) {
        const std::size_t start = pos;
        while (pos < text.size() && !is_space(text[pos]) && text[pos] != '>' && text[pos] != '/' &&
               text[pos] != '<' && text[pos] != '=') {
            ++pos;
        }
        name = std::string(text.substr(start, pos - start));
        return !name.empty() || fail("an element without a name");
    }

    // Called with `pos` on the '&'. What is no known reference loses nothing: the '&' goes out as
    // it stands, `pos` moves by one, and the characters after it are then read as ordinary text.
    void read_entity(std::string& out) {
        const std::size_t end = text.find(';', pos);
        // The limit keeps a bare '&' from pairing with a semicolon far away. The longest plain
        // reference, &#x10FFFF; has its ';' 9 characters after the '&' and fits.
        if (end == std::string_view::npos || end - pos > 12) {
            out += '&';
            ++pos;
            return;
        }
        const std::string_view name = text.substr(pos + 1, end - pos - 1);
        std::uint32_t code = 0;
        bool known = true;
        if (name == "amp") {
            code = '&';
        } else if (name == "lt") {
            code = '<';
        } else if (name == "gt") {
            code = '>';
        } else if (name == "quot") {
            code = '"';
        } else if (name == "apos") {
            code = '\'';
        } else if (name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string_view digits = name.substr(hex ? 2 : 1);
            const auto [end_digits, result] =
                std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
            // The number must use up every digit character, so "&#12z;" is not taken as 12. A
            // failed conversion, zero and values above the last Unicode code point are refused
            // too.
            known = result == std::errc() && end_digits == digits.data() + digits.size() &&
                    code != 0 && code <= 0x10FFFF;
        } else {
            known = false;
        }
        if (!known) {  // kept as written
            out += '&';
            ++pos;
            return;
        }
        append_utf8(out, code);
        pos = end + 1;
    }

    // Reads one element from its '<' to past its closing tag, filling `element` on the way.
    // Callers have checked that `pos` is on '<', which is why it is stepped over untested.
    bool parse_element(Element& element, int depth) {
        if (depth > kDeepestElement) return fail("elements nested too deep");
        ++pos;  // '<'
        if (!read_name(element.name)) return false;
        // Attributes are skipped, quoted values included.
        while (true) {
            if (pos >= text.size()) return fail("unterminated tag <" + element.name + ">");
            const char c = text[pos];
            // A quoted value is jumped over as a whole, so a '>' or "/>" inside it does not end
            // the tag.
            if (c == '"' || c == '\'') {
                const std::size_t end = text.find(c, pos + 1);
                if (end == std::string_view::npos) return fail("unterminated attribute value");
                pos = end + 1;
            } else if (at("/>")) {
                pos += 2;
                return true;
            } else if (c == '>') {
                ++pos;
                break;
            } else if (c == '<') {
                return fail("'<' inside the tag <" + element.name + ">");
            } else {
                ++pos;
            }
        }
        while (true) {
            if (pos >= text.size()) return fail("<" + element.name + "> is not closed");
            // The longer openings must be tested before the plain "<" below, which matches them as
            // well and would read them as child elements.
            if (at("</")) {
                pos += 2;
                std::string name;
                if (!read_name(name)) return false;
                if (name != element.name) {
                    return fail("</" + name + "> closes <" + element.name + ">");
                }
                while (pos < text.size() && is_space(text[pos])) ++pos;
                if (!at(">")) return fail("unterminated closing tag </" + name + ">");
                ++pos;
                return true;
            }
            if (at("<!--")) {
                if (!skip_past("-->", "comment")) return false;
            } else if (at("<![CDATA[")) {
                const std::size_t start = pos + 9;
                if (!skip_past("]]>", "CDATA section")) return false;
                // `pos` is now past the three characters of "]]>", so they are taken off again.
                // With "<![CDATA[a]]>" at 0, start is 9 and pos 13, which leaves a length of 1.
                // The content is added raw, without decoding references.
                element.text += text.substr(start, pos - 3 - start);
            } else if (at("<?")) {
                if (!skip_past("?>", "processing instruction")) return false;
            } else if (at("<")) {
                Element child;
                if (!parse_element(child, depth + 1)) return false;
                element.children.push_back(std::move(child));
            } else if (text[pos] == '&') {
                read_entity(element.text);
            } else {
                element.text += text[pos++];
            }
        }
    }

    // A view, not a copy: the caller's text must outlive the parser.
    std::string_view text;
    // Offset of the next unread byte.
    std::size_t pos = 0;
};

bool parse_flag(const std::string& text) {
    const std::string lower = ascii_lower(text);
    return lower == "true" || lower == "1" || lower == "yes";
}

template <typename Number>
Number parse_number(const std::string& text) {
    // Text after the digits is ignored, so "3 times" gives 3. No number, a value out of range for
    // the type and a negative one all give 0.
    Number value = 0;
    const auto [end, result] = std::from_chars(text.data(), text.data() + text.size(), value);
    return result == std::errc() && value > 0 ? value : 0;
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
std::int64_t days_from_civil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last in its year.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. The adjustment for negative years makes the division
    // round down.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the year with 1 March as 0; (153 * month + 2) / 5 gives the days before a month. For
    // 1 January the month is 10, so 1532 / 5 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day number of 1970-01-01 counted from 0000-03-01. That date has era 4 and doe
    // 135080, and 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Reads exactly `count` decimal digits. Text that is too short or holds another character there
// gives -1, which callers reject with their range checks.
int digits_at(std::string_view text, std::size_t at, std::size_t count) {
    if (text.size() < at + count) return -1;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::string rating_text(const std::string& rating) {
    // The other front-ends keep a fraction of five stars.
    double value = 0;
    const auto [end, result] = std::from_chars(rating.data(), rating.data() + rating.size(), value);
    // Written as !(value > 0) so that a NaN is refused along with zero and negative values; each
    // gives an empty text, which fills nothing.
    if (result != std::errc() || !(value > 0) || value > 1) return {};
    // Rounds to whole stars, halves upwards: 0.8 gives "4/5", and 0.5 gives 2.5 and so "3/5".
    return std::to_string(static_cast<int>(std::lround(value * 5))) + "/5";
}

}  // namespace

bool parse_es_gamelist(std::string_view text, std::vector<EsGame>& games, std::string& error) {
    // Cleared before parsing and filled only after it succeeded, so a failure leaves no games from
    // an earlier call behind.
    games.clear();
    Element root;
    Parser parser(text);
    if (!parser.parse_document(root)) {
        error = parser.error;
        return false;
    }
    // Only direct children of the root are looked at, and the root's own name is not checked. When
    // a field is repeated in a game, the last one wins.
    for (const Element& element : root.children) {
        if (element.name != "game") continue;
        EsGame game;
        for (const Element& field : element.children) {
            const std::string value = trimmed(field.text);
            const std::string& key = field.name;
            if (key == "path") game.path = value;
            if (key == "name") game.name = value;
            if (key == "desc") game.desc = value;
            if (key == "image") game.image = value;
            if (key == "rating") game.rating = value;
            if (key == "releasedate") game.releasedate = value;
            if (key == "developer") game.developer = value;
            if (key == "publisher") game.publisher = value;
            if (key == "genre") game.genre = value;
            if (key == "players") game.players = value;
            if (key == "favorite") game.favorite = parse_flag(value);
            if (key == "playcount") game.playcount = parse_number<std::int32_t>(value);
            if (key == "lastplayed") game.lastplayed = es_time_to_unix(value);
        }
        // The path is what ties a record to a ROM in find_es_game, so a record without one is
        // dropped.
        if (!game.path.empty()) games.push_back(std::move(game));
    }
    return true;
}

std::int64_t es_time_to_unix(std::string_view text) {
    const int year = digits_at(text, 0, 4), month = digits_at(text, 4, 2),
              day = digits_at(text, 6, 2);
    // A missing or non-digit part is -1 and fails here too. Dates before 1970 give 0, the value
    // that also means never played.
    if (year < 1970 || month < 1 || month > 12 || day < 1 || day > 31) return 0;
    int hour = 0, minute = 0, second = 0;
    // Without a full time part the date counts as midnight. "19830101T000000" is day 4748, so the
    // result is 410227200.
    if (text.size() >= 15 && text[8] == 'T') {
        hour = digits_at(text, 9, 2);
        minute = digits_at(text, 11, 2);
        second = digits_at(text, 13, 2);
        // Second 60 is let through for leap seconds.
        if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 60) {
            return 0;
        }
    }
    return days_from_civil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
           hour * 3600 + minute * 60 + second;
}

// The result points into `games` and is valid only while that vector is unchanged. Null when the
// entry has no ROM path or nothing matches.
const EsGame* find_es_game(const std::vector<EsGame>& games, const fs::path& roms,
                           const GameEntry& game) {
    if (game.rom_path.empty()) return nullptr;
    const fs::path rom = game.rom_path.lexically_normal();
    // The whole list is searched by path before file names are tried, so an exact match wins over
    // an earlier entry of the same name in another folder. Normalising is purely textual: it
    // removes the "./" that such paths start with.
    for (const EsGame& entry : games) {
        if ((roms / path_from_utf8(entry.path)).lexically_normal() == rom) return &entry;
    }
    const std::string name = ascii_lower(game.rom_filename);
    for (const EsGame& entry : games) {
        if (ascii_lower(path_to_utf8(path_from_utf8(entry.path).filename())) == name) {
            return &entry;
        }
    }
    return nullptr;
}

// Must follow the same rule as make_game_entry in choosing a title. If the two differ,
// apply_es_game takes a scanned title for an edited one and keeps it.
std::string scanned_title(const GameEntry& game) {
    if (game.catalogue && !game.rom_file.classification.official) {
        const std::string title = title_from_set_name(game.catalogue->set_name);
        if (!title.empty()) return title;
    }
    return game.rom_file.stem;
}

void apply_es_game(const EsGame& source, const fs::path& roms, GameEntry& game) {
    // A title that differs from the scanned one came from another source and stays.
    if (!source.name.empty() && game.title == scanned_title(game)) game.title = source.name;
    fill_if_empty(game.description, source.desc);
    fill_if_empty(game.developer, source.developer);
    fill_if_empty(game.publisher, source.publisher);
    fill_if_empty(game.players, source.players);
    fill_if_empty(game.rating, rating_text(source.rating));
    // Four leading digits are required, which also guarantees that substr has them. Year 0000
    // counts as unknown.
    if (digits_at(source.releasedate, 0, 4) > 0)
        fill_if_empty(game.year, source.releasedate.substr(0, 4));
    // make_game_entry sets the genre to the file's category, so that value is only a default and
    // may be replaced.
    if (!source.genre.empty() &&
        (game.genre.empty() || game.genre == game.rom_file.classification.category)) {
        game.genre = source.genre;
    }
    if (game.box_art_path.empty() && !source.image.empty()) {
        fs::path image = path_from_utf8(source.image);
        if (image.is_relative()) image = roms / image;
        image = image.lexically_normal();
        // An image that does not exist leaves the cover empty instead of storing a dead path.
        if (is_regular_file_at(image)) game.box_art_path = image;
    }
}

std::set<std::string> read_imported_names(const fs::path& file) {
    std::set<std::string> names;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // The file is opened in binary mode, so the '\r' of a Windows line ending has to be
        // removed here or the name would not match.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) names.insert(line);
    }
    return names;
}

bool write_imported_names(const fs::path& file, const std::set<std::string>& names) {
    std::string text;
    // The set is ordered, so the file comes out sorted and without duplicates.
    for (const std::string& name : names) text += name + '\n';
    return write_file_atomically(file, text).ok;
}

}  // namespace zelvik
