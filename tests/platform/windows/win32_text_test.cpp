// SPDX-License-Identifier: Zlib
// UTF-8 and UTF-16 through the Windows conversions: texts outside ASCII and outside the basic
// plane round-trip, embedded NULs are kept, and broken input becomes U+FFFD.
#include <gtest/gtest.h>

#include "platform/windows/win32_text.h"

namespace zelvik {
namespace {

using namespace std::string_literals;

TEST(Win32Text, TextsRoundTripBetweenUtf8AndUtf16) {
    struct Case {
        std::string utf8;
        std::wstring utf16;
    };
    const Case cases[] = {
        {"", L""},
        {"Zelvik - Edit Trivia", L"Zelvik - Edit Trivia"},
        {"Gu\xC3\xAD"
         "a \xE2\x82\xAC",
         L"Gu\u00EDa \u20AC"},
        {"\xF0\x9F\x8E\xAE", L"\U0001F3AE"},
        {"a\0b\0\0"s, L"a\0b\0\0"s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(widen(c.utf8), c.utf16);
        EXPECT_EQ(narrow(c.utf16), c.utf8);
    }
}

TEST(Win32Text, BrokenInputBecomesReplacementCharacters) {
    EXPECT_EQ(widen("a\xFF"
                    "b"),
              L"a\uFFFDb");
    EXPECT_EQ(narrow(std::wstring(L"a") + wchar_t(0xD800) + L"b"),
              "a\xEF\xBF\xBD"
              "b");
}

}  // namespace
}  // namespace zelvik
