// SPDX-License-Identifier: Zlib
// The message boxes on Windows: MessageBoxW owned by the program's window.
#pragma once

#include <SDL3/SDL.h>

#include "platform/message_boxes.h"

namespace zelvik {

class Win32MessageBoxes : public MessageBoxes {
  public:
    // `owner` may be null: the boxes then open without an owner.
    explicit Win32MessageBoxes(SDL_Window* owner) : owner(owner) {}

    bool ask_yes_no(const YesNoQuestion& question) override;
    // MessageBoxW has no named buttons: SDL's message box asks, owned by the same window.
    int ask_choice(const ChoiceQuestion& question) override;
    void show_warning(const std::string& caption, const std::string& text) override;

    SDL_Window* owner = nullptr;
};

// The MessageBoxW style of a yes-or-no question (MB_YESNO, the icon, the default button).
unsigned int yes_no_style(const YesNoQuestion& question);

}  // namespace zelvik
