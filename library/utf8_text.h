// SPDX-License-Identifier: Zlib
// Cutting and wrapping UTF-8 text on character boundaries. Every text the program shortens
// (a title cut with "...", a wrapped line, a field that does not fit) goes through these, so
// no cut ever lands inside a character. A byte that is not valid UTF-8 counts as a character
// of its own, so broken text is still cut somewhere and never loops.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zelvik {

// The offset of the character boundary at or before `index` (the text's size when `index`
// is past its end).
std::size_t utf8_boundary_at_or_before(std::string_view text, std::size_t index);

// The offset just past the character that starts at `index` (the size when at the end).
std::size_t utf8_next_boundary(std::string_view text, std::size_t index);

// The offset after the first `count` characters from `from` (the size when fewer remain).
std::size_t utf8_advance(std::string_view text, std::size_t from, std::size_t count);

// The number of characters in `text`.
std::size_t utf8_length(std::string_view text);

// Cuts `text` to at most `max_bytes` bytes on a character boundary, ending in "..." when it
// was cut and more than three bytes fit. With three or fewer, a longer text is kept whole
// when `keep_short` is set, else cut hard. True when something was cut.
bool utf8_cut_with_dots(std::string& text, std::size_t max_bytes, bool keep_short = false);

// The same, but counting characters instead of bytes.
bool utf8_cut_chars_with_dots(std::string& text, std::size_t max_chars);

// Where the next line of a paragraph ends when a line holds at most `width` characters,
// starting at `from`: at the last space in reach when there is one past `from`, else hard
// after `width` characters. Looks at no more than the line's own bytes, so wrapping a whole
// paragraph takes time in proportion to its length. At least one character is taken.
std::size_t utf8_line_end(std::string_view paragraph, std::size_t from, std::size_t width);

}  // namespace zelvik
