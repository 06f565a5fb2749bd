// SPDX-License-Identifier: Zlib
// MessageBoxW with the window handle SDL keeps in the window's properties as owner.
#include "platform/windows/win32_message_boxes.h"

#include <windows.h>

#include "platform/sdl_message_boxes.h"
#include "platform/windows/win32_text.h"

namespace zelvik {
namespace {

// Shows yes-or-no questions and warnings through MessageBoxW and passes questions with named
// buttons to SDL. Each call looks up the native owner handle afresh from the SDL window; a null
// window or a missing property gives a null owner.
HWND owner_handle(SDL_Window* window) {
    if (!window) return nullptr;
    return static_cast<HWND>(SDL_GetPointerProperty(SDL_GetWindowProperties(window),
                                                    SDL_PROP_WINDOW_WIN32_HWND_POINTER, nullptr));
}

UINT icon_style(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::kInformation:
            return MB_ICONINFORMATION;
        case MessageIcon::kWarning:
            return MB_ICONWARNING;
        case MessageIcon::kError:
            return MB_ICONERROR;
    }
    // Reached only by a value outside the enumeration.
    return MB_ICONWARNING;
}

}  // namespace

// Yes is button 1 and No button 2, so MB_DEFBUTTON2 makes Enter answer No. A warning defaulting to
// No gives 0x4 | 0x30 | 0x100 = 0x134.
unsigned int yes_no_style(const YesNoQuestion& question) {
    return MB_YESNO | icon_style(question.icon) |
           (question.default_answer == DefaultAnswer::kNo ? MB_DEFBUTTON2 : MB_DEFBUTTON1);
}

bool Win32MessageBoxes::ask_yes_no(const YesNoQuestion& question) {
    // A box that cannot be shown returns 0, which is not Yes.
    return MessageBoxW(owner_handle(owner), widen(question.text).c_str(),
                       widen(question.caption).c_str(), yes_no_style(question)) == IDYES;
}

int Win32MessageBoxes::ask_choice(const ChoiceQuestion& question) {
    return SdlMessageBoxes(owner).ask_choice(question);
}

void Win32MessageBoxes::show_warning(const std::string& caption, const std::string& text) {
    // The widened strings are temporaries that last until the call returns, which is after the
    // user closes the box.
    MessageBoxW(owner_handle(owner), widen(text).c_str(), widen(caption).c_str(),
                MB_OK | MB_ICONWARNING);
}

}  // namespace zelvik
