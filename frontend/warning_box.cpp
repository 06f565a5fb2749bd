// SPDX-License-Identifier: Zlib
// The warning box on SDL's message box.
#include "frontend/warning_box.h"

namespace zelvik {

void show_warning_box(SDL_Window* parent, const std::string& caption, const std::string& text) {
    const SDL_MessageBoxButtonData ok{
        SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "OK"};
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_WARNING;
    data.window = parent;
    data.title = caption.c_str();
    data.message = text.c_str();
    data.numbuttons = 1;
    data.buttons = &ok;
    int pressed = 0;
    SDL_ShowMessageBox(&data, &pressed);
}

}  // namespace zelvik
