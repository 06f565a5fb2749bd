// SPDX-License-Identifier: Zlib
// The services that open windows, driven from inside their own message loops: a thread timer
// finds the message box, editor or file dialog of this thread, checks what it shows and
// answers as a user would (a button, a key, the close box, a typed file name).
#include <gtest/gtest.h>

#include <windows.h>
// commdlg.h needs the types of windows.h first.
#include <commdlg.h>

#include <SDL3/SDL.h>

#include <functional>
#include <string>

#include "platform/file_uri.h"
#include "platform/windows/win32_file_dialogs.h"
#include "platform/windows/win32_message_boxes.h"
#include "platform/windows/win32_shell.h"
#include "platform/windows/win32_text_editor.h"
#include "support/temp_folder.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;

// Runs `act` on the first top-level window of this thread of class `window_class` (and title
// `title` when not empty), from a timer served by whatever message loop is running.
class Responder {
  public:
    Responder(std::wstring window_class, std::wstring title, std::function<void(HWND)> act) {
        current_ = this;
        window_class_ = std::move(window_class);
        title_ = std::move(title);
        act_ = std::move(act);
        timer_ = SetTimer(nullptr, 0, 50, &Responder::tick);
    }
    ~Responder() {
        KillTimer(nullptr, timer_);
        current_ = nullptr;
    }
    bool acted() const { return acted_; }

  private:
    static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
        Responder* self = current_;
        if (!self || self->acted_) return;
        EnumThreadWindows(GetCurrentThreadId(), &Responder::visit, reinterpret_cast<LPARAM>(self));
    }
    static BOOL CALLBACK visit(HWND window, LPARAM data) {
        auto* self = reinterpret_cast<Responder*>(data);
        wchar_t name[256] = {};
        GetClassNameW(window, name, 256);
        if (self->window_class_ != name || !IsWindowVisible(window)) return TRUE;
        if (!self->title_.empty() && text_of(window) != self->title_) return TRUE;
        self->acted_ = true;
        self->act_(window);
        return FALSE;
    }

  public:
    static std::wstring text_of(HWND window) {
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(
            GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
        return text;
    }

  private:
    static inline Responder* current_ = nullptr;
    std::wstring window_class_;
    std::wstring title_;
    std::function<void(HWND)> act_;
    UINT_PTR timer_ = 0;
    bool acted_ = false;
};

class Win32Windows : public ::testing::Test {
  protected:
    void SetUp() override {
        // Wine without an X display cannot show windows: nothing here can run then.
        HWND probe = CreateWindowExW(0, L"STATIC", L"probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                     50, 50, nullptr, nullptr, nullptr, nullptr);
        if (!probe) GTEST_SKIP() << "no windows can be shown here (no display)";
        DestroyWindow(probe);
    }
};

void press(HWND dialog, int id) {
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

TEST_F(Win32Windows, QuestionsShowTheirTextWithNoAsDefaultAndAnswerYesOnlyForYes) {
    Win32MessageBoxes boxes(nullptr);
    YesNoQuestion question;
    question.caption = "Zelvik - Confirm delete";
    question.text =
        "Move this manual to the Recycle Bin?\n\n05_Gu\xC3\xAD"
        "a.pdf";
    for (const int button : {IDYES, IDNO}) {
        SCOPED_TRACE(button);
        int default_button = 0;
        std::wstring shown;
        const Responder responder(L"#32770", L"Zelvik - Confirm delete", [&](HWND box) {
            // The default button is the one that has the focus when the box opens.
            default_button = GetDlgCtrlID(GetFocus());
            for (HWND child = GetWindow(box, GW_CHILD); child;
                 child = GetWindow(child, GW_HWNDNEXT)) {
                shown += Responder::text_of(child) + L"|";
            }
            press(box, button);
        });
        EXPECT_EQ(boxes.ask_yes_no(question), button == IDYES);
        ASSERT_TRUE(responder.acted());
        EXPECT_EQ(default_button, IDNO);
        EXPECT_NE(shown.find(L"Move this manual to the Recycle Bin?"), std::wstring::npos);
        EXPECT_NE(shown.find(L"05_Gu\u00EDa.pdf"), std::wstring::npos);
    }
    question.default_answer = DefaultAnswer::kYes;
    question.icon = MessageIcon::kInformation;
    EXPECT_EQ(yes_no_style(question), unsigned(MB_YESNO | MB_ICONINFORMATION | MB_DEFBUTTON1));
}

TEST_F(Win32Windows, BoxesAreOwnedByTheProgramsWindow) {
    // The program's window as SDL makes it on Windows, whatever driver the tests' environment
    // names.
    SDL_SetHintWithPriority(SDL_HINT_VIDEO_DRIVER, "windows", SDL_HINT_OVERRIDE);
    ASSERT_TRUE(SDL_InitSubSystem(SDL_INIT_VIDEO)) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("Zelvik", 320, 200, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    const auto handle = static_cast<HWND>(SDL_GetPointerProperty(
        SDL_GetWindowProperties(window), SDL_PROP_WINDOW_WIN32_HWND_POINTER, nullptr));
    ASSERT_NE(handle, nullptr);
    Win32MessageBoxes boxes(window);
    HWND owner = nullptr;
    const Responder responder(L"#32770", L"Zelvik", [&](HWND box) {
        owner = GetWindow(box, GW_OWNER);
        press(box, IDOK);
    });
    boxes.show_warning("Zelvik", "The selected file could not be copied into Zelvik.");
    EXPECT_TRUE(responder.acted());
    EXPECT_EQ(owner, handle);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEO_DRIVER);
}

TEST_F(Win32Windows, WarningsCloseWithOk) {
    Win32MessageBoxes boxes(nullptr);
    const Responder responder(L"#32770", L"Zelvik", [](HWND box) { press(box, IDOK); });
    boxes.show_warning("Zelvik", "The file dialog could not be opened.");
    EXPECT_TRUE(responder.acted());
}

HWND editor_text(HWND editor) {
    return GetDlgItem(editor, kEditorTextId);
}

TEST_F(Win32Windows, EditorSavesTheEditedTextInTheCallersLineEnds) {
    Win32TextEditor editor;
    std::string text = "one\ntwo";
    std::wstring shown;
    const Responder responder(kEditorWindowClass, L"Zelvik - Edit Trivia", [&](HWND window) {
        shown = Responder::text_of(editor_text(window));
        SetWindowTextW(editor_text(window), L"caf\u00E9\r\n\U0001F3AE");
        press(window, kEditorSaveId);
    });
    EXPECT_TRUE(editor.edit_text_modal("Trivia", text));
    ASSERT_TRUE(responder.acted());
    EXPECT_EQ(shown, L"one\r\ntwo");
    EXPECT_EQ(text, "caf\xC3\xA9\n\xF0\x9F\x8E\xAE");
}

TEST_F(Win32Windows, EditorCancelsWithEscapeCancelAndTheCloseBox) {
    const std::function<void(HWND)> cancels[] = {
        [](HWND window) { PostMessageW(editor_text(window), WM_KEYDOWN, VK_ESCAPE, 0); },
        [](HWND window) { press(window, kEditorCancelId); },
        [](HWND window) { PostMessageW(window, WM_CLOSE, 0, 0); },
    };
    Win32TextEditor editor;
    for (const auto& cancel : cancels) {
        std::string text = "kept";
        const Responder responder(kEditorWindowClass, L"Zelvik - Edit Metadata", [&](HWND window) {
            SetWindowTextW(editor_text(window), L"changed");
            cancel(window);
        });
        EXPECT_FALSE(editor.edit_text_modal(nullptr, text));
        EXPECT_TRUE(responder.acted());
        EXPECT_EQ(text, "kept");
    }
}

TEST_F(Win32Windows, EditorTakesCtrlAAndCtrlSAndKeepsItsButtonsInATinyWindow) {
    Win32TextEditor editor;
    std::string text;
    DWORD selection_end = 0;
    RECT save{};
    const Responder responder(kEditorWindowClass, L"Zelvik - Edit Description", [&](HWND window) {
        const HWND edit = editor_text(window);
        SetWindowTextW(edit, L"typed");
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_CONTROL] = 0x80;
        SetKeyboardState(keys);
        SendMessageW(edit, WM_KEYDOWN, 'A', 0);
        SendMessageW(edit, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&selection_end));
        SetWindowPos(window, nullptr, 0, 0, 60, 40, SWP_NOMOVE | SWP_NOZORDER);
        GetWindowRect(GetDlgItem(window, kEditorSaveId), &save);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&save), 2);
        SendMessageW(edit, WM_KEYDOWN, 'S', 0);
        keys[VK_CONTROL] = 0;
        SetKeyboardState(keys);
    });
    EXPECT_TRUE(editor.edit_text_modal("Description", text));
    ASSERT_TRUE(responder.acted());
    EXPECT_EQ(text, "typed");
    EXPECT_EQ(selection_end, 5u);
    // The layout of a 320 × 120 client area: Save at (320 - 232, 120 - 46).
    EXPECT_EQ(save.left, 88);
    EXPECT_EQ(save.top, 74);
}

// The file name box of the common dialog: an edit (edt1) or a combo box (cmb13).
void type_file_name(HWND dialog, const std::wstring& name) {
    if (!SetDlgItemTextW(dialog, 0x480, name.c_str())) SetDlgItemTextW(dialog, 0x47C, name.c_str());
}

std::wstring file_name_box(HWND dialog) {
    for (const int id : {0x480, 0x47C}) {
        if (HWND box = GetDlgItem(dialog, id)) return Responder::text_of(box);
    }
    return {};
}

TEST_F(Win32Windows, OpenDialogGivesTheChosenFileOrACancel) {
    test::TempFolder temp;
    const fs::path rom = temp.path() / L"vp_05 Gu\u00EDa.bin";
    ASSERT_TRUE(test::write_file(rom, "rom"));
    Win32FileDialogs dialogs;
    OpenFileRequest request;
    request.title = "Add ROM to Zelvik";
    request.filters = {{"Videopac binary files (*.bin;*.rom)", "*.bin;*.rom"},
                       {"All files (*.*)", "*.*"}};
    request.initial_folder = temp.path();
    std::wstring first_type;
    {
        const Responder responder(L"#32770", L"Add ROM to Zelvik", [&](HWND dialog) {
            first_type = Responder::text_of(GetDlgItem(dialog, 0x470));
            type_file_name(dialog, rom.filename().native());
            press(dialog, IDOK);
        });
        const FileChoice choice = dialogs.choose_file_to_open(request);
        ASSERT_TRUE(responder.acted());
        EXPECT_TRUE(fs::equivalent(choice.path, rom));
        EXPECT_FALSE(choice.cancelled);
    }
    EXPECT_EQ(first_type, L"Videopac binary files (*.bin;*.rom)");
    const Responder responder(L"#32770", L"Add ROM to Zelvik",
                              [](HWND dialog) { press(dialog, IDCANCEL); });
    const FileChoice choice = dialogs.choose_file_to_open(request);
    EXPECT_TRUE(responder.acted());
    EXPECT_TRUE(choice.path.empty());
    EXPECT_TRUE(choice.cancelled);
}

TEST_F(Win32Windows, SaveDialogProposesTheNameAndGivesTheTypedOne) {
    test::TempFolder temp;
    Win32FileDialogs dialogs;
    SaveFileRequest request;
    request.title = "Choose the filename used inside Zelvik";
    request.filters = {
        {"Images (*.jpg;*.jpeg;*.png;*.bmp;*.webp)", "*.jpg;*.jpeg;*.png;*.bmp;*.webp"},
        {"All files (*.*)", "*.*"}};
    request.initial_folder = temp.path();
    request.initial_name = L"05_plastic_front.png";
    std::wstring proposed;
    const Responder responder(L"#32770", L"Choose the filename used inside Zelvik",
                              [&](HWND dialog) {
                                  proposed = file_name_box(dialog);
                                  type_file_name(dialog, L"m\u00EDne.png");
                                  press(dialog, IDOK);
                              });
    const FileChoice choice = dialogs.choose_file_to_save(request);
    ASSERT_TRUE(responder.acted());
    EXPECT_EQ(proposed, L"05_plastic_front.png");
    EXPECT_EQ(choice.path.filename().native(), L"m\u00EDne.png");
    EXPECT_FALSE(choice.cancelled);
}

// Files ending in .zelvikmanual open in Notepad while it lives (the machine-wide classes: Wine
// does not read the per-user ones).
class NotepadAssociation {
  public:
    NotepadAssociation() {
        set(L".zelvikmanual", L"ZelvikTestManual");
        set(L"ZelvikTestManual\\shell\\open\\command", L"notepad.exe \"%1\"");
    }
    ~NotepadAssociation() {
        RegDeleteTreeW(HKEY_CLASSES_ROOT, L".zelvikmanual");
        RegDeleteTreeW(HKEY_CLASSES_ROOT, L"ZelvikTestManual");
    }

  private:
    static void set(const wchar_t* key, const std::wstring& value) {
        RegSetKeyValueW(HKEY_CLASSES_ROOT, key, nullptr, REG_SZ, value.c_str(),
                        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    }
};

TEST_F(Win32Windows, TheShellOpensAFileUriWithTheProgramForItsType) {
    const NotepadAssociation association;
    test::TempFolder temp;
    const fs::path notes = temp.path() / L"05_Gu\u00EDa notes.zelvikmanual";
    ASSERT_TRUE(test::write_file(notes, "Zelvik"));
    const std::string uri = file_uri(notes);
    EXPECT_TRUE(uri.starts_with("file:///")) << uri;
    EXPECT_NE(uri.find("05_Gu%C3%ADa%20notes.zelvikmanual"), std::string::npos) << uri;
    open_with_shell(uri);
    HWND opened = nullptr;
    for (int i = 0; i < 200 && !opened; ++i) {
        Sleep(50);
        EnumWindows(
            [](HWND window, LPARAM found) {
                if (Responder::text_of(window).find(L"05_Gu\u00EDa notes") == std::wstring::npos) {
                    return TRUE;
                }
                *reinterpret_cast<HWND*>(found) = window;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&opened));
    }
    ASSERT_NE(opened, nullptr) << "no window shows the opened file";
    PostMessageW(opened, WM_CLOSE, 0, 0);
}

}  // namespace
}  // namespace zelvik
