// SPDX-License-Identifier: Zlib
// Cutting and wrapping UTF-8 text on character boundaries.
#include "library/utf8_text.h"

#include <algorithm>

namespace zelvik {
namespace {

bool is_continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The bytes a character takes by its first byte; 1 for a byte that cannot start one.
std::size_t sequence_length(char c) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (b >= 0xF0 && b <= 0xF4) return 4;
    if (b >= 0xE0) return b <= 0xEF ? 3 : 1;
    if (b >= 0xC2) return 2;
    return 1;
}

}  // namespace

std::size_t utf8_next_boundary(std::string_view text, std::size_t index) {
    if (index >= text.size()) return text.size();
    const std::size_t length = sequence_length(text[index]);
    std::size_t end = index + 1;
    while (end < text.size() && end < index + length && is_continuation(text[end])) ++end;
    return end;
}

std::size_t utf8_boundary_at_or_before(std::string_view text, std::size_t index) {
    if (index >= text.size()) return text.size();
    // A character takes at most four bytes: three continuation bytes back at most.
    for (std::size_t back = 0; back < 4 && back <= index; ++back) {
        const std::size_t start = index - back;
        if (is_continuation(text[start])) continue;
        // `index` is a boundary when the character at `start` ends at or before it.
        return utf8_next_boundary(text, start) > index ? start : index;
    }
    return index;  // stray continuation bytes: each one is a character
}

std::size_t utf8_advance(std::string_view text, std::size_t from, std::size_t count) {
    std::size_t p = std::min(from, text.size());
    for (std::size_t i = 0; i < count && p < text.size(); ++i) p = utf8_next_boundary(text, p);
    return p;
}

std::size_t utf8_length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t p = 0; p < text.size(); p = utf8_next_boundary(text, p)) ++count;
    return count;
}

bool utf8_cut_with_dots(std::string& text, std::size_t max_bytes, bool keep_short) {
    if (text.size() <= max_bytes) return false;
    if (max_bytes > 3) {
        text.resize(utf8_boundary_at_or_before(text, max_bytes - 3));
        text += "...";
        return true;
    }
    if (keep_short) return false;
    text.resize(utf8_boundary_at_or_before(text, max_bytes));
    return true;
}

bool utf8_cut_chars_with_dots(std::string& text, std::size_t max_chars) {
    const std::size_t end = utf8_advance(text, 0, max_chars);
    if (end >= text.size()) return false;
    if (max_chars > 3) {
        text.resize(utf8_advance(text, 0, max_chars - 3));
        text += "...";
    } else {
        text.resize(end);
    }
    return true;
}

std::size_t utf8_line_end(std::string_view paragraph, std::size_t from, std::size_t width) {
    if (from >= paragraph.size()) return paragraph.size();
    const std::size_t hard = utf8_advance(paragraph, from, std::max<std::size_t>(width, 1));
    if (hard >= paragraph.size()) return paragraph.size();
    // A space right after the line's last character ends it there.
    if (paragraph[hard] == ' ') return hard;
    for (std::size_t i = hard; i > from + 1;) {
        --i;
        if (paragraph[i] == ' ') return i;
    }
    return hard;
}

}  // namespace zelvik
