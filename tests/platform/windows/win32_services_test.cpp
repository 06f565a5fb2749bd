// SPDX-License-Identifier: Zlib
// The services Wine runs without a window: the font folder list (Wine's own fonts are not files
// in that folder, so only the list is checked), the Recycle Bin through
// SHFileOperationW (names outside ASCII, relative paths, missing files) and PDFium absent.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>

#include "platform/windows/pdfium_first_page_renderer.h"
#include "platform/windows/pdfium_pdf_pages.h"
#include "platform/windows/win32_fonts.h"
#include "platform/windows/win32_text.h"
#include "platform/windows/win32_trash.h"
#include "support/temp_folder.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

TEST(Win32Fonts, TheListComesFromTheWindowsFontFolder) {
    const std::string folder = windows_font_folder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(fs::is_directory(fs::path(widen(folder))));
    wchar_t windows[MAX_PATH + 1] = {};
    ASSERT_GT(GetWindowsDirectoryW(windows, MAX_PATH + 1), 0u);
    EXPECT_EQ(CompareStringOrdinal(widen(folder).c_str(), -1,
                                   (std::wstring(windows) + L"\\Fonts").c_str(), -1, TRUE),
              CSTR_EQUAL);
    const std::vector<std::string> files = windows_system_font_files();
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(files[0], folder + "\\tahoma.ttf");
    EXPECT_EQ(files[3], folder + "\\arial.ttf");
}

TEST(Win32Trash, MovesFilesWithNamesOutsideAsciiAndRelativePaths) {
    test::TempFolder temp;
    const fs::path named = temp.path() / L"05_Gu\u00EDa \u20AC.bin";
    ASSERT_TRUE(test::write_file(named, "bios"));
    Win32Trash trash;
    EXPECT_TRUE(trash.move_to_trash(named));
    EXPECT_FALSE(fs::exists(named));

    const fs::path previous = fs::current_path();
    fs::current_path(temp.path());
    ASSERT_TRUE(test::write_file(temp.path() / L"relative.png", "png"));
    const bool moved = trash.move_to_trash(L"relative.png");
    fs::current_path(previous);
    EXPECT_TRUE(moved);
    EXPECT_FALSE(fs::exists(temp.path() / L"relative.png"));
}

TEST(Win32Trash, AMissingFileOrEmptyPathIsAFailure) {
    test::TempFolder temp;
    Win32Trash trash;
    EXPECT_FALSE(trash.move_to_trash(temp.path() / L"missing.bin"));
    EXPECT_FALSE(trash.move_to_trash({}));
}

TEST(Pdfium, WithoutTheLibraryThereIsNoPreviewAndItIsTriedOncePerReset) {
    test::TempFolder temp;
    ASSERT_TRUE(test::write_file(temp / "manual.pdf", "%PDF-1.4\n%%EOF\n"));
    PdfiumFirstPageRenderer renderer(L"pdfium-missing.dll");
    EXPECT_EQ(renderer.render_first_page(temp / "manual.pdf"), std::nullopt);
    EXPECT_EQ(renderer.render_first_page(temp / "manual.pdf"), std::nullopt);
    EXPECT_TRUE(renderer.api.attempted());
    EXPECT_FALSE(renderer.api.initialised());
    EXPECT_EQ(renderer.api.load_attempts(), 1);
    renderer.reset();
    EXPECT_FALSE(renderer.api.attempted());
    EXPECT_EQ(renderer.render_first_page(temp / "manual.pdf"), std::nullopt);
    EXPECT_EQ(renderer.api.load_attempts(), 2);

    PdfiumPdfPageSource pages(L"pdfium-missing.dll");
    EXPECT_EQ(pages.open(temp / "manual.pdf"), nullptr);
}

TEST(Pdfium, TheDefaultLibraryIsLookedForBesideTheProgram) {
    // Nothing ships pdfium.dll: the user may put one beside zelvik.exe.
    test::TempFolder temp;
    ASSERT_TRUE(test::write_file(temp / "manual.pdf", "%PDF-1.4\n%%EOF\n"));
    PdfiumFirstPageRenderer renderer;
    EXPECT_EQ(renderer.render_first_page(temp / "manual.pdf"), std::nullopt);
    EXPECT_FALSE(renderer.api.initialised());
}

}  // namespace
}  // namespace zelvik
