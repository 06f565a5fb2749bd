// SPDX-License-Identifier: Zlib
// Byte-wise text helpers: ASCII lower-casing and white-space trimming.
#include "library/ascii_text.h"

namespace zelvik {

bool is_ascii_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string ascii_lower(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return result;
}

std::string trim_ascii_space(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && is_ascii_space(text[begin])) ++begin;
    while (end > begin && is_ascii_space(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

bool cut_at_zero_byte(std::string& text) {
    const std::size_t zero = text.find('\0');
    if (zero == std::string::npos) return false;
    text.resize(zero);
    return true;
}

std::string escape_control_characters(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string quoted;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            quoted += c;
        } else if (c == '\n') {
            quoted += "\\n";
        } else if (c == '\r') {
            quoted += "\\r";
        } else if (c == '\t') {
            quoted += "\\t";
        } else {
            quoted += "\\x";
            quoted += kHex[byte >> 4];
            quoted += kHex[byte & 0xF];
        }
    }
    return quoted;
}

std::string quoted_for_message(std::string_view text) {
    // Appended piece by piece: GCC 12 warns wrongly (-Wrestrict) about "..." + std::string.
    std::string quoted(1, '"');
    quoted += escape_control_characters(text);
    quoted += '"';
    return quoted;
}

}  // namespace zelvik
