// SPDX-License-Identifier: Zlib
// Yes-or-no questions and warnings through SDL_ShowMessageBox, Yes left of No, with Return
// and Escape bound as the question asks.
#include "platform/sdl_message_boxes.h"

#include <vector>

namespace zelvik {
namespace {

SDL_MessageBoxFlags icon_flag(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::kInformation:
            return SDL_MESSAGEBOX_INFORMATION;
        case MessageIcon::kWarning:
            return SDL_MESSAGEBOX_WARNING;
        case MessageIcon::kError:
            return SDL_MESSAGEBOX_ERROR;
    }
    return SDL_MESSAGEBOX_WARNING;
}

}  // namespace

bool SdlMessageBoxes::ask_yes_no(const YesNoQuestion& question) {
    const bool yes_default = question.default_answer == DefaultAnswer::kYes;
    const SDL_MessageBoxButtonData buttons[] = {
        {yes_default ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0u, kButtonYes, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT |
             (yes_default ? 0u : SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT),
         kButtonNo, "No"},
    };
    SDL_MessageBoxData data{};
    data.flags = icon_flag(question.icon) | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    data.window = parent;
    data.title = question.caption.c_str();
    data.message = question.text.c_str();
    data.numbuttons = 2;
    data.buttons = buttons;
    data.colorScheme = nullptr;
    int pressed = -1;
    if (!SDL_ShowMessageBox(&data, &pressed)) return false;
    return pressed == kButtonYes;
}

int SdlMessageBoxes::ask_choice(const ChoiceQuestion& question) {
    // The answers' indices are the button ids; Escape gives an id no answer has.
    constexpr int kNoAnswer = -1;
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (std::size_t i = 0; i < question.answers.size(); ++i) {
        buttons.push_back({i == 0 ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0u,
                           static_cast<int>(i), question.answers[i].c_str()});
    }
    SDL_MessageBoxData data{};
    data.flags = icon_flag(question.icon) | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    data.window = parent;
    data.title = question.caption.c_str();
    data.message = question.text.c_str();
    data.numbuttons = static_cast<int>(buttons.size());
    data.buttons = buttons.data();
    int pressed = kNoAnswer;
    if (buttons.empty() || !SDL_ShowMessageBox(&data, &pressed)) return kNoAnswer;
    return pressed >= 0 && pressed < static_cast<int>(buttons.size()) ? pressed : kNoAnswer;
}

void SdlMessageBoxes::show_warning(const std::string& caption, const std::string& text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, caption.c_str(), text.c_str(), parent);
}

}  // namespace zelvik
