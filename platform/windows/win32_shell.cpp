// SPDX-License-Identifier: Zlib
// open_with_shell: the URI back to a Windows path, then ShellExecuteW.
#include "platform/windows/win32_shell.h"

#include <windows.h>
// shellapi.h needs the types of windows.h first.
#include <shellapi.h>

#include <filesystem>
#include <optional>

#include "platform/win32_forms.h"
#include "platform/windows/win32_text.h"

namespace zelvik {

bool open_with_shell(const std::string& uri) {
    std::wstring target;
    if (const std::optional<std::string> path = windows_path_of_file_uri(uri)) {
        std::filesystem::path file(widen(*path));
        target = file.make_preferred().native();
    } else {
        target = widen(uri);
    }
    if (target.empty()) return false;
    // A value above 32 is success; SE_ERR_NOASSOC and the others are not.
    const HINSTANCE result =
        ShellExecuteW(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace zelvik
