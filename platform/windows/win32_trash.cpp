// SPDX-License-Identifier: Zlib
// FO_DELETE with undo, silent and without questions or error boxes: the program has already
// asked. The shell deletes for good instead of recycling a path that is not fully qualified,
// so the path is made absolute first.
#include "platform/windows/win32_trash.h"

#include <windows.h>
// shellapi.h needs the types of windows.h first.
#include <shellapi.h>

#include "platform/win32_forms.h"

namespace zelvik {

const char* trash_word() {
    return "Recycle Bin";
}

bool Win32Trash::move_to_trash(const std::filesystem::path& path) {
    if (path.empty()) return false;
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) return false;
    absolute.make_preferred();
    const std::wstring from = shell_path_list(absolute.native());
    SHFILEOPSTRUCTW operation{};
    operation.hwnd = nullptr;
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    operation.pTo = nullptr;
    operation.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_ALLOWUNDO | FOF_NOERRORUI;
    const int result = SHFileOperationW(&operation);
    return result == 0 && !operation.fAnyOperationsAborted;
}

}  // namespace zelvik
