// SPDX-License-Identifier: Zlib
// Both dialogs fill one OPENFILENAMEW: a 32768-unit name buffer, the type list with the first
// type selected, the title and the flags. A dialog that returns no file was cancelled when
// CommDlgExtendedError reports no error, and failed otherwise.
#include "platform/windows/win32_file_dialogs.h"

#include <windows.h>
// commdlg.h needs the types of windows.h first.
#include <commdlg.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32_forms.h"
#include "platform/windows/win32_text.h"

namespace zelvik {
namespace {

constexpr DWORD kNameBufferUnits = 32768;

struct DialogText {
    std::wstring title;
    std::wstring filters;
    std::wstring initial_folder;
    std::wstring name = std::wstring(kNameBufferUnits, L'\0');
};

OPENFILENAMEW dialog_fields(DialogText& text, const std::string& title,
                            const std::vector<FileFilter>& filters,
                            const std::filesystem::path& initial_folder) {
    text.title = widen(title);
    text.filters = widen(dialog_filter_list(filters));
    text.initial_folder = initial_folder.native();
    OPENFILENAMEW fields{};
    fields.lStructSize = sizeof(fields);
    fields.hwndOwner = nullptr;
    fields.lpstrFilter = text.filters.empty() ? nullptr : text.filters.c_str();
    fields.nFilterIndex = 1;
    fields.lpstrFile = text.name.data();
    fields.nMaxFile = kNameBufferUnits;
    fields.lpstrInitialDir = text.initial_folder.empty() ? nullptr : text.initial_folder.c_str();
    fields.lpstrTitle = text.title.c_str();
    return fields;
}

FileChoice answer(BOOL chosen, const DialogText& text) {
    FileChoice choice;
    if (!chosen) {
        choice.cancelled = CommDlgExtendedError() == 0;
        return choice;
    }
    // One file: its full path. Several (OFN_ALLOWMULTISELECT): the folder, then each name,
    // every one ended by a NUL and the list by a second NUL.
    const wchar_t* first = text.name.c_str();
    const wchar_t* next = first + std::wcslen(first) + 1;
    if (*next == L'\0') return FileChoice(std::filesystem::path(first), false);
    std::vector<std::filesystem::path> paths;
    const std::filesystem::path folder(first);
    for (; *next != L'\0'; next += std::wcslen(next) + 1) paths.push_back(folder / next);
    return FileChoice(std::move(paths));
}

}  // namespace

FileChoice Win32FileDialogs::choose_file_to_open(const OpenFileRequest& request) {
    DialogText text;
    OPENFILENAMEW fields =
        dialog_fields(text, request.title, request.filters, request.initial_folder);
    fields.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
    if (request.multiple) fields.Flags |= OFN_ALLOWMULTISELECT | OFN_EXPLORER;
    const BOOL chosen = GetOpenFileNameW(&fields);
    return answer(chosen, text);
}

FileChoice Win32FileDialogs::choose_file_to_save(const SaveFileRequest& request) {
    DialogText text;
    OPENFILENAMEW fields =
        dialog_fields(text, request.title, request.filters, request.initial_folder);
    // The proposed name, cut to what the buffer holds with its terminator.
    const std::wstring& name = request.initial_name.native();
    std::copy_n(name.begin(), std::min<std::size_t>(name.size(), kNameBufferUnits - 1),
                text.name.begin());
    fields.Flags = OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
    if (request.confirm_overwrite) fields.Flags |= OFN_OVERWRITEPROMPT;
    const BOOL chosen = GetSaveFileNameW(&fields);
    return answer(chosen, text);
}

}  // namespace zelvik
