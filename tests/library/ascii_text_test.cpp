// SPDX-License-Identifier: Zlib
#include "library/ascii_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zelvik {
namespace {

TEST(QuotedForMessage, ControlCharactersBecomeEscapesAndEverythingElseStays) {
    struct Case {
        std::string text;
        std::string quoted;
    };
    // The row with the zero byte gives its length, 3+1+3+1+4+1 = 13, because a string made from
    // the literal alone would end at that byte. The path row shows that a backslash in the text is
    // not doubled.
    const Case cases[] = {
        {"ROMS/Killer Bees (USA).bin", "\"ROMS/Killer Bees (USA).bin\""},
        {"two\nlines.bin", "\"two\\nlines.bin\""},
        {"cr\r tab\t", "\"cr\\r tab\\t\""},
        {std::string("nul\0esc\x1b del\x7f", 13), "\"nul\\x00esc\\x1B del\\x7F\""},
        {"C:\\Games\\caf\xc3\xa9.bin", "\"C:\\Games\\caf\xc3\xa9.bin\""},  // UTF-8 kept
        {"", "\"\""},
    };
    for (const Case& c : cases) EXPECT_EQ(quoted_for_message(c.text), c.quoted) << c.quoted;
}

}  // namespace
}  // namespace zelvik
