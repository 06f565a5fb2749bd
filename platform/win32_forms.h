// SPDX-License-Identifier: Zlib
// The forms the Windows services hand to the Windows API, built from the program's own values.
// Nothing here calls Windows, so every platform builds and tests it; the Windows side only
// converts the UTF-8 results to UTF-16.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_dialogs.h"

namespace zelvik {

// A common dialog's type list: description and patterns of each filter, each ended by a NUL,
// and one more NUL after the last pair. Empty when there are no filters.
std::string dialog_filter_list(const std::vector<FileFilter>& filters);

// The shell's list of files to work on: the one path, its NUL, and the NUL that ends the list.
std::wstring shell_path_list(std::wstring_view path);

// The TrueType files of the Windows font folder, in the order they are tried.
std::vector<std::string> windows_font_files(std::string_view fonts_folder);

// The file:// URI of an absolute Windows path written with "/" ("C:/Games/a b.pdf" gives
// "file:///C:/Games/a%20b.pdf", "//server/share/x.pdf" gives "file://server/share/x.pdf").
// Every byte other than letters, digits, "-._~" and "/" is percent-escaped (and ":" after a
// drive letter is kept). Empty for an empty path.
std::string windows_file_uri(std::string_view generic_path);

// The path ("/" separated, UTF-8) a file:// URI names, percent escapes decoded; none for any
// other URI or an escape that is not two hex digits.
std::optional<std::string> windows_path_of_file_uri(std::string_view uri);

// The edit control breaks lines only at CR LF: a line feed without its carriage return gets
// one, so the text shows its lines.
std::string edit_control_text(std::string_view text);

// The edited text in the caller's line-end form: when `original` had no CR LF, the CR LF the
// edit control writes become line feeds again, so saving an unchanged text gives it back byte
// for byte.
std::string text_from_edit_control(std::string_view edited, std::string_view original);

}  // namespace zelvik
