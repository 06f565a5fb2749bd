// SPDX-License-Identifier: Zlib
// The text manual's lines and paging, apart from its drawing: the file read up to a cap, its
// paragraphs wrapped at spaces to a number of characters, and how far Left / Right move.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace zelvik {

// A text manual larger than this is shown up to here.
inline constexpr std::size_t kMaxManualTextBytes = 4u << 20;

// The file's first kMaxManualTextBytes bytes; empty when it cannot be read.
std::string read_manual_text(const std::filesystem::path& path);

// Lines of at most `width` characters (UTF-8 characters, never cut inside one), broken at
// the last space where there is one; line feeds end paragraphs, carriage returns before them
// are dropped and tabs read as spaces. Takes time in proportion to the text's length.
// Replaces `lines`.
void wrap_manual_text(const std::string& text, std::size_t width, std::vector<std::string>& lines);

// Lines Left / Right move when `visible` whole lines show: a screen less two, so the last two
// lines of one screen are the first two of the next; at least one.
std::size_t manual_page_lines(std::size_t visible);

}  // namespace zelvik
