// SPDX-License-Identifier: Zlib
// All desktop services in one place, for the application object to own and hand on. Tests
// fill it with fakes instead.
#pragma once

#include <SDL3/SDL.h>

#include <memory>

#include "platform/file_dialogs.h"
#include "platform/first_page_renderer.h"
#include "platform/message_boxes.h"
#include "platform/pdf_pages.h"
#include "platform/text_editor.h"
#include "platform/trash.h"

namespace zelvik {

struct PlatformServices {
    std::unique_ptr<FileDialogs> file_dialogs;
    std::unique_ptr<MessageBoxes> message_boxes;
    std::unique_ptr<Trash> trash;
    std::unique_ptr<TextEditor> text_editor;
    std::unique_ptr<FirstPageRenderer> first_pages;
    std::unique_ptr<PdfPageSource> pdf_pages;  // the manual reader during a game
};

// The services of the desktop the program runs on; message boxes open over `window` (may be
// null).
PlatformServices make_desktop_services(SDL_Window* window);

}  // namespace zelvik
