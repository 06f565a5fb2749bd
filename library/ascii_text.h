// SPDX-License-Identifier: Zlib
// Byte-wise text helpers shared by the library, database and media code: ASCII lower-casing
// (other bytes pass through unchanged, so UTF-8 names stay intact), white-space trimming and
// prefix tests. Names and texts from files are handled as bytes everywhere.
#pragma once

#include <string>
#include <string_view>

namespace zelvik {

// Space, tab, line feed, vertical tab, form feed and carriage return.
bool is_ascii_space(char c);

// A copy with the letters A-Z lower-cased; every other byte is kept.
std::string ascii_lower(std::string_view text);

// A copy without white space at either end.
std::string trim_ascii_space(std::string_view text);

// Cuts `text` at its first zero byte, which stored text does not survive (the database hands
// text back only up to it). True when something was cut.
bool cut_at_zero_byte(std::string& text);

// `text` for a one-line message: control characters are written as escapes (\n, \r, \t, else
// \xHH), so a name with a line feed in it cannot break the line.
std::string escape_control_characters(std::string_view text);
// The same in double quotes, as messages quote a path or a value.
std::string quoted_for_message(std::string_view text);

}  // namespace zelvik
