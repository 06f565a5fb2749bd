// SPDX-License-Identifier: Zlib
// The forms the Windows services pass to the Windows API: the dialogs' type lists with their
// NUL separators, the shell's double-NUL path list, the font folder's files, file URIs both
// ways and the edit control's line ends.
#include <gtest/gtest.h>

#include "platform/win32_forms.h"

namespace zelvik {
namespace {

using namespace std::string_literals;

TEST(Win32Forms, FilterListSeparatesEveryFieldWithNulAndEndsWithTwo) {
    const std::vector<FileFilter> images = {
        {"Images (*.jpg;*.jpeg;*.png;*.bmp;*.webp)", "*.jpg;*.jpeg;*.png;*.bmp;*.webp"},
        {"All files (*.*)", "*.*"},
    };
    EXPECT_EQ(dialog_filter_list(images),
              "Images (*.jpg;*.jpeg;*.png;*.bmp;*.webp)\0*.jpg;*.jpeg;*.png;*.bmp;*.webp\0"
              "All files (*.*)\0*.*\0\0"s);
    EXPECT_EQ(dialog_filter_list({}), "");
}

TEST(Win32Forms, ShellPathListEndsWithTwoNuls) {
    const std::wstring list = shell_path_list(L"C:\\Zelvik\\BIOS\\g7000.bin");
    EXPECT_EQ(list, L"C:\\Zelvik\\BIOS\\g7000.bin\0\0"s);
    EXPECT_EQ(list.size(), 26u);
}

TEST(Win32Forms, FontFilesComeFromTheFontFolderInOrder) {
    const std::vector<std::string> expected = {
        "C:\\Windows\\Fonts\\tahoma.ttf", "C:\\Windows\\Fonts\\segoeui.ttf",
        "C:\\Windows\\Fonts\\micross.ttf", "C:\\Windows\\Fonts\\arial.ttf"};
    EXPECT_EQ(windows_font_files("C:\\Windows\\Fonts"), expected);
    EXPECT_EQ(windows_font_files("C:\\Windows\\Fonts\\"), expected);
}

TEST(Win32Forms, FileUrisOfDriveAndUncPathsRoundTrip) {
    struct Case {
        std::string path;
        std::string uri;
    };
    const Case cases[] = {
        {"C:/Zelvik/MANUALS/01_manual.pdf", "file:///C:/Zelvik/MANUALS/01_manual.pdf"},
        {"d:/My Games/50% off#1.pdf", "file:///d:/My%20Games/50%25%20off%231.pdf"},
        {"C:/Zelvik/MANUALS/05_Gu\xC3\xAD"
         "a.pdf",
         "file:///C:/Zelvik/MANUALS/05_Gu%C3%ADa.pdf"},
        {"//server/share/x y.pdf", "file://server/share/x%20y.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(windows_file_uri(c.path), c.uri);
        EXPECT_EQ(windows_path_of_file_uri(c.uri), c.path);
    }
    EXPECT_EQ(windows_file_uri(""), "");
}

TEST(Win32Forms, OnlyWellFormedFileUrisNameAPath) {
    EXPECT_EQ(windows_path_of_file_uri("FILE:///C:/a.pdf"), "C:/a.pdf");
    for (const char* uri : {"https://example.org/a.pdf", "file:/C:/a.pdf", "file:///C:/a%2",
                            "file:///C:/a%zz.pdf", ""}) {
        SCOPED_TRACE(uri);
        EXPECT_EQ(windows_path_of_file_uri(uri), std::nullopt);
    }
}

TEST(Win32Forms, EditControlShowsLinesAndSavingGivesTheCallersLineEnds) {
    struct Case {
        std::string original;
        std::string shown;
    };
    const Case cases[] = {
        {"", ""},
        {"one\ntwo\n", "one\r\ntwo\r\n"},
        {"\nfirst", "\r\nfirst"},
        {"dos\r\nlines\r\n", "dos\r\nlines\r\n"},
        {"mixed\r\nand\nplain", "mixed\r\nand\r\nplain"},
        {"caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.original);
        EXPECT_EQ(edit_control_text(c.original), c.shown);
    }
    // Unchanged, an LF text comes back as it was; lines typed into it are LF too.
    EXPECT_EQ(text_from_edit_control("one\r\ntwo\r\n", "one\ntwo\n"), "one\ntwo\n");
    EXPECT_EQ(text_from_edit_control("one\r\nnew\r\ntwo", "one\ntwo"), "one\nnew\ntwo");
    // A text that had CR LF keeps what the control gives, a lone CR stays.
    EXPECT_EQ(text_from_edit_control("dos\r\nlines", "dos\r\n"), "dos\r\nlines");
    EXPECT_EQ(text_from_edit_control("a\rb", "a"), "a\rb");
}

}  // namespace
}  // namespace zelvik
