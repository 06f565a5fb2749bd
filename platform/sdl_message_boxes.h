// SPDX-License-Identifier: Zlib
// The message boxes on Linux: SDL_ShowMessageBox over the program's window.
#pragma once

#include <SDL3/SDL.h>

#include "platform/message_boxes.h"

namespace zelvik {

class SdlMessageBoxes : public MessageBoxes {
  public:
    // `parent` may be null: the boxes then open on their own.
    explicit SdlMessageBoxes(SDL_Window* parent) : parent(parent) {}

    bool ask_yes_no(const YesNoQuestion& question) override;
    int ask_choice(const ChoiceQuestion& question) override;
    void show_warning(const std::string& caption, const std::string& text) override;

    SDL_Window* parent = nullptr;
};

// Button ids of the yes-or-no box.
inline constexpr int kButtonNo = 0;
inline constexpr int kButtonYes = 1;

}  // namespace zelvik
