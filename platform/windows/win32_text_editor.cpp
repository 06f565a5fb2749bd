// SPDX-License-Identifier: Zlib
// Win32TextEditor: the window class, the window procedure that builds and lays out the
// controls and finishes on Save or Cancel, the edit control's subclass for Ctrl+A, Ctrl+S and
// Escape, and the nested message loop.
#include "platform/windows/win32_text_editor.h"

// The stock icon and cursor names in their UTF-16 form.
#ifndef UNICODE
#define UNICODE
#endif
#include <windows.h>

#include <string>

#include "platform/text_editor_layout.h"
#include "platform/win32_forms.h"
#include "platform/windows/win32_text.h"

namespace zelvik {
namespace {

// Runs a modal text window on the caller's stack and thread. edit_text_modal() fills this state,
// passes it to CreateWindowExW and pumps messages until `done`. editor_proc and edit_proc find the
// state through each window's user data, and Save, Cancel and close all end in finish(), which
// stores the result and destroys the window. The state must therefore outlive the window, and the
// caller's string changes only after a save.
struct TextEditorState {
    HWND window = nullptr;
    HWND edit = nullptr;
    HWND owner = nullptr;
    HFONT font = nullptr;
    bool done = false;
    bool saved = false;
    std::wstring window_title;
    std::wstring text;
    WNDPROC previous_edit_proc = nullptr;
};

bool g_class_registered = false;

// Null until WM_NCCREATE (for the window) or create_controls() (for the edit control) has stored
// the pointer, and null again once it is cleared.
TextEditorState* state_of(HWND window) {
    return reinterpret_cast<TextEditorState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void finish(TextEditorState& state, bool saved) {
    // The first result stands; a later command or close changes nothing.
    if (state.done) return;
    if (saved) {
        const int length = GetWindowTextLengthW(state.edit);
        // One extra unit holds the terminator that GetWindowTextW writes. For 5 units of text the
        // buffer has 6, 5 are copied and the string is cut to 5. The text must be read before
        // DestroyWindow, which takes the edit control with it.
        std::wstring text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, L'\0');
        const int copied = GetWindowTextW(state.edit, text.data(), static_cast<int>(text.size()));
        text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
        state.text = std::move(text);
    }
    state.saved = saved;
    // Set before DestroyWindow, which sends messages back into editor_proc while it runs.
    state.done = true;
    DestroyWindow(state.window);
}

void place(HWND control, const EditorRect& rect) {
    MoveWindow(control, rect.x, rect.y, rect.w, rect.h, TRUE);
}

// The buttons are found by control id, so the ids must match those given in create_controls().
void lay_out(TextEditorState& state) {
    RECT client{};
    GetClientRect(state.window, &client);
    const EditorLayout layout =
        editor_layout(client.right - client.left, client.bottom - client.top);
    place(state.edit, layout.text);
    place(GetDlgItem(state.window, kEditorSaveId), layout.save);
    place(GetDlgItem(state.window, kEditorCancelId), layout.cancel);
}

LRESULT CALLBACK edit_proc(HWND edit, UINT message, WPARAM wparam, LPARAM lparam) {
    TextEditorState* state = state_of(edit);
    if (!state || !state->previous_edit_proc) return DefWindowProcW(edit, message, wparam, lparam);
    if (message == WM_KEYDOWN) {
        // A negative result means the high bit is set: the key is down.
        const bool control = GetKeyState(VK_CONTROL) < 0;
        if (control && (wparam == 65 || wparam == 97)) {
            SendMessageW(edit, EM_SETSEL, 0, -1);
            return 0;
        }
        if (control && (wparam == 83 || wparam == 115)) {
            SendMessageW(state->window, WM_COMMAND, kEditorSaveId, 0);
            return 0;
        }
        if (wparam == VK_ESCAPE) {
            // The command is handled before SendMessageW returns, so this edit control may already
            // be destroyed; the key must not go on to the previous procedure.
            SendMessageW(state->window, WM_COMMAND, kEditorCancelId, 0);
            return 0;
        }
    }
    return CallWindowProcW(state->previous_edit_proc, edit, message, wparam, lparam);
}

HWND create_control(HWND parent, DWORD ex_style, const wchar_t* class_name, const wchar_t* text,
                    DWORD style, const EditorRect& rect, int id) {
    // For a child window the menu argument carries the control id, which WM_COMMAND later reports
    // in the low word of wparam.
    return CreateWindowExW(ex_style, class_name, text, style, rect.x, rect.y, rect.w, rect.h,
                           parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleW(nullptr), nullptr);
}

void create_controls(TextEditorState& state) {
    const HWND window = state.window;
    // The rectangles here are only starting positions; WM_SIZE replaces them through lay_out().
    state.edit = create_control(window, WS_EX_CLIENTEDGE, L"EDIT", state.text.c_str(),
                                WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | ES_WANTRETURN |
                                    ES_AUTOVSCROLL | ES_MULTILINE,
                                {16, 16, 700, 390}, kEditorTextId);
    const HWND save = create_control(window, 0, L"BUTTON", L"Save",
                                     WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                                     {500, 420, 100, 30}, kEditorSaveId);
    const HWND cancel =
        create_control(window, 0, L"BUTTON", L"Cancel", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                       {616, 420, 100, 30}, kEditorCancelId);
    // A stock object, so it is not deleted afterwards.
    state.font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    for (HWND control : {state.edit, save, cancel}) {
        if (control) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), TRUE);
    }
    if (!state.edit) return;
    // This limits what the user can enter; text already in the control is not shortened.
    SendMessageW(state.edit, EM_LIMITTEXT, static_cast<WPARAM>(kEditorTextLimit), 0);
    // The state is stored before the procedure is swapped, so edit_proc can find it from its first
    // message on.
    SetWindowLongPtrW(state.edit, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state));
    state.previous_edit_proc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(state.edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&edit_proc)));
    SendMessageW(state.edit, EM_SETSEL, 0, 0);
    SetFocus(state.edit);
}

LRESULT CALLBACK editor_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // Arrives before WM_CREATE, so create_controls() already has the state and its window handle.
    // The pointer is the last argument of CreateWindowExW.
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        auto* state = static_cast<TextEditorState*>(create->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
        if (state) state->window = window;
        return DefWindowProcW(window, message, wparam, lparam);
    }
    TextEditorState* state = state_of(window);
    // Some messages, such as WM_GETMINMAXINFO, come before WM_NCCREATE and find no state yet.
    if (!state) return DefWindowProcW(window, message, wparam, lparam);
    switch (message) {
        case WM_CREATE:
            create_controls(*state);
            return 0;
        case WM_SIZE:
            // A size message without an edit control has nothing to lay out.
            if (state->edit) lay_out(*state);
            return 0;
        case WM_COMMAND:
            if (LOWORD(wparam) == kEditorSaveId) {
                finish(*state, true);
                return 0;
            }
            if (LOWORD(wparam) == kEditorCancelId) {
                finish(*state, false);
                return 0;
            }
            break;
        case WM_CLOSE:
            finish(*state, false);
            return 0;
        case WM_NCDESTROY:
            // The state lives on the caller's stack; nothing may reach it after this.
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            if (state->edit) SetWindowLongPtrW(state->edit, GWLP_USERDATA, 0);
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

bool register_class() {
    if (g_class_registered) return true;
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.style = 0;
    window_class.lpfnWndProc = &editor_proc;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    window_class.hIconSm = LoadIconW(nullptr, IDI_APPLICATION);
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // Windows expects a system colour index plus one here, so that index 0 differs from a null
    // brush.
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    window_class.lpszClassName = kEditorWindowClass;
    // A class that already exists counts as success.
    if (!RegisterClassExW(&window_class) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        return false;
    }
    g_class_registered = true;
    return true;
}

}  // namespace

bool Win32TextEditor::edit_text_modal(const char* title, std::string& text) {
    if (!register_class()) return false;
    TextEditorState state;
    state.window_title = L"Zelvik - Edit " + widen(title ? title : "Metadata");
    state.text = widen(edit_control_text(text));
    // The calling thread's active window, or null when it has none; the editor then opens without
    // an owner.
    state.owner = GetActiveWindow();
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Disabling the owner makes the editor modal. Every return after this point must enable it
    // again.
    if (state.owner) EnableWindow(state.owner, FALSE);
    // Half the space left over goes before the window. With a work area from 60 to 1920, x is 60 +
    // (1860 - kEditorWidth) / 2.
    const int x = work.left + (work.right - work.left - kEditorWidth) / 2;
    const int y = work.top + (work.bottom - work.top - kEditorHeight) / 2;
    const HWND window =
        CreateWindowExW(WS_EX_DLGMODALFRAME, kEditorWindowClass, state.window_title.c_str(),
                        WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, x, y, kEditorWidth, kEditorHeight,
                        state.owner, nullptr, GetModuleHandleW(nullptr), &state);
    if (!window) {
        if (state.owner) EnableWindow(state.owner, TRUE);
        return false;
    }
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    MSG message{};
    bool quit = false;
    while (!state.done) {
        // No window filter: the owner is disabled but still has to repaint. The result is 0 for
        // WM_QUIT and -1 for an error; both end the loop.
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        quit = got == 0;
        if (got == 0 || got == -1) break;
        // Handles dialog keys such as Tab between the controls; a message it has processed must
        // not be dispatched again.
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    // A loop ended by WM_QUIT leaves the window behind; it must not outlive the state.
    if (!state.done && IsWindow(window)) {
        // `saved` stays false on this path, so the caller's text is left as it was.
        state.done = true;
        DestroyWindow(window);
    }
    // WM_QUIT belongs to the program's own loop: it is posted again for that loop to see.
    if (quit) PostQuitMessage(static_cast<int>(message.wParam));
    if (state.owner) {
        // The owner is enabled before it is brought forward, because a disabled window takes no
        // input.
        EnableWindow(state.owner, TRUE);
        SetForegroundWindow(state.owner);
    }
    if (state.saved) text = text_from_edit_control(narrow(state.text), text);
    return state.saved;
}

}  // namespace zelvik
