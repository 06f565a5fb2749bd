// SPDX-License-Identifier: Zlib
// The font folder through SHGetKnownFolderPath, with GetWindowsDirectoryW as the fallback.
#include "platform/windows/win32_fonts.h"

#include <windows.h>
// These need the types of windows.h first.
#include <knownfolders.h>
#include <shlobj.h>

#include "platform/win32_forms.h"
#include "platform/windows/win32_text.h"

namespace zelvik {

std::string windows_font_folder() {
    PWSTR known = nullptr;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Fonts, 0, nullptr, &known)) && known) {
        std::string folder = narrow(known);
        CoTaskMemFree(known);
        if (!folder.empty()) return folder;
    } else if (known) {
        CoTaskMemFree(known);
    }
    wchar_t windows[MAX_PATH + 1] = {};
    const UINT length = GetWindowsDirectoryW(windows, MAX_PATH + 1);
    if (length == 0 || length > MAX_PATH) return {};
    return narrow(std::wstring_view(windows, length)) + "\\Fonts";
}

std::vector<std::string> windows_system_font_files() {
    const std::string folder = windows_font_folder();
    if (folder.empty()) return {};
    return windows_font_files(folder);
}

}  // namespace zelvik
