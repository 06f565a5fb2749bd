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

void open_with_shell(const std::string& uri) {
    std::wstring target;
    if (const std::optional<std::string> path = windows_path_of_file_uri(uri)) {
        std::filesystem::path file(widen(*path));
        target = file.make_preferred().native();
    } else {
        target = widen(uri);
    }
    if (target.empty()) return;
    ShellExecuteW(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace zelvik
