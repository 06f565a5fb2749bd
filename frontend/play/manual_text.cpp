// SPDX-License-Identifier: Zlib
// The text manual's reading, wrapping and paging.
#include "frontend/play/manual_text.h"

#include <algorithm>
#include <fstream>

#include "library/utf8_text.h"

namespace zelvik {

// Turns a text file into lines for display. The bytes are read in binary up to the cap and trimmed
// to what arrived, with an empty string for a file that cannot be opened. The wrapping then splits
// them at line feeds and keeps blank paragraphs as empty lines.
std::string read_manual_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::string text;
    text.resize(kMaxManualTextBytes);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return text;
}

void wrap_manual_text(const std::string& text, std::size_t width, std::vector<std::string>& lines) {
    lines.clear();
    std::string paragraph;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        paragraph.assign(text, start, end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        std::replace(paragraph.begin(), paragraph.end(), '\t', ' ');
        if (paragraph.empty()) lines.emplace_back();
        std::size_t p = 0;
        while (p < paragraph.size()) {
            // The position returned must lie beyond p, or this loop would not end.
            const std::size_t line_end = utf8_line_end(paragraph, p, width);
            lines.emplace_back(paragraph, p, line_end - p);
            p = line_end;
            while (p < paragraph.size() && paragraph[p] == ' ') ++p;
        }
        start = end + 1;
    }
}

std::size_t manual_page_lines(std::size_t visible) {
    // 30 visible lines move by 28, 4 by 2, and 3 or fewer by a single line.
    return visible > 3 ? visible - 2 : 1;
}

}  // namespace zelvik
