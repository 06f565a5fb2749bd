// SPDX-License-Identifier: Zlib
// Cuts and line ends land on character boundaries, for valid and broken UTF-8 alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/utf8_text.h"

namespace zelvik {
namespace {

// Whether `text` is whole UTF-8: no character is missing a byte at either end.
bool whole_utf8(const std::string& text) {
    std::size_t p = 0;
    while (p < text.size()) {
        const unsigned char b = static_cast<unsigned char>(text[p]);
        const std::size_t n = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
        if (n == 0 || p + n > text.size()) return false;
        for (std::size_t i = 1; i < n; ++i) {
            if ((static_cast<unsigned char>(text[p + i]) & 0xC0) != 0x80) return false;
        }
        p += n;
    }
    return true;
}

TEST(Utf8Text, CutsWithDotsOnCharacterBoundaries) {
    const std::string samples[] = {"Dev (test) #1 \xC3\xA9 end", std::string(50, 'a'),
                                   "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC",
                                   "\xF0\x9F\x8E\xAE game \xF0\x9F\x8E\xAE"};
    for (const std::string& sample : samples) {
        for (std::size_t limit = 0; limit <= sample.size() + 1; ++limit) {
            std::string cut = sample;
            const bool was_cut = utf8_cut_with_dots(cut, limit);
            EXPECT_EQ(was_cut, sample.size() > limit) << sample << " at " << limit;
            EXPECT_LE(cut.size(), std::max(limit, was_cut ? std::size_t{0} : sample.size()));
            EXPECT_TRUE(whole_utf8(cut)) << sample << " at " << limit << ": " << cut;
            if (was_cut && limit > 3) {
                EXPECT_TRUE(cut.ends_with("..."));
            }
        }
    }
    std::string title = "Dev (test) #1 \xC3\xA9 end";
    utf8_cut_with_dots(title, 18);  // "..." would otherwise follow the first byte of the e
    EXPECT_EQ(title, "Dev (test) #1 ...");
    std::string short_text = "abcdef";
    EXPECT_FALSE(utf8_cut_with_dots(short_text, 3, true));
    EXPECT_EQ(short_text, "abcdef");
}

TEST(Utf8Text, CountsAndCutsCharacters) {
    const std::string text = "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";  // six e-acute
    EXPECT_EQ(utf8_length(text), 6u);
    EXPECT_EQ(utf8_advance(text, 0, 4), 8u);
    std::string cut = text;
    EXPECT_TRUE(utf8_cut_chars_with_dots(cut, 5));
    EXPECT_EQ(cut, "\xC3\xA9\xC3\xA9...");
    cut = text;
    EXPECT_FALSE(utf8_cut_chars_with_dots(cut, 6));
}

TEST(Utf8Text, BrokenBytesAreCharactersOfTheirOwn) {
    // Stray continuation bytes, a lead byte at the end, a five-byte lead: every boundary
    // moves forward and the walk ends.
    const std::string broken =
        "\x80\x80\x80\x80\x80"
        "a\xC3"
        "b\xF8\x80\xE2\x82";
    std::size_t p = 0, steps = 0;
    while (p < broken.size()) {
        const std::size_t next = utf8_next_boundary(broken, p);
        ASSERT_GT(next, p);
        EXPECT_EQ(utf8_boundary_at_or_before(broken, next), next);
        p = next;
        ASSERT_LE(++steps, broken.size());
    }
    for (std::size_t i = 0; i <= broken.size(); ++i) {
        EXPECT_LE(utf8_boundary_at_or_before(broken, i), i);
    }
}

// Lines of a paragraph by repeated line ends, with the spaces at a break dropped.
std::vector<std::string> wrap(const std::string& paragraph, std::size_t width) {
    std::vector<std::string> lines;
    std::size_t p = 0;
    while (p < paragraph.size()) {
        const std::size_t end = utf8_line_end(paragraph, p, width);
        lines.push_back(paragraph.substr(p, end - p));
        p = end;
        while (p < paragraph.size() && paragraph[p] == ' ') ++p;
    }
    return lines;
}

TEST(Utf8Text, LineEndsBreakAtSpacesOrWholeCharacters) {
    const std::vector<std::string> words = wrap("one two three four", 9);
    EXPECT_EQ(words, (std::vector<std::string>{"one two", "three", "four"}));
    EXPECT_EQ(wrap("abcdefghij", 4), (std::vector<std::string>{"abcd", "efgh", "ij"}));
    // 300 e-acute: 30 characters a line, each line whole UTF-8.
    std::string accents;
    for (int i = 0; i < 300; ++i) accents += "\xC3\xA9";
    const std::vector<std::string> lines = wrap(accents, 30);
    ASSERT_EQ(lines.size(), 10u);
    for (const std::string& line : lines) {
        EXPECT_EQ(utf8_length(line), 30u);
        EXPECT_TRUE(whole_utf8(line));
    }
    // A width of 0 still takes a character a line.
    EXPECT_EQ(wrap("ab", 0), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace zelvik
