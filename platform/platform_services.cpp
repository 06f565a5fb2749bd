// SPDX-License-Identifier: Zlib
// make_desktop_services on Linux: GTK dialogs and editor, SDL message boxes, GIO trash, poppler
// preview.
#include "platform/platform_services.h"

#include "platform/gio_trash.h"
#include "platform/gtk_file_dialogs.h"
#include "platform/gtk_text_editor.h"
#include "platform/poppler_first_page_renderer.h"
#include "platform/poppler_pdf_pages.h"
#include "platform/sdl_message_boxes.h"

namespace zelvik {

PlatformServices make_desktop_services(SDL_Window* window) {
    PlatformServices services;
    services.file_dialogs = std::make_unique<GtkFileDialogs>();
    services.message_boxes = std::make_unique<SdlMessageBoxes>(window);
    services.trash = std::make_unique<GioTrash>();
    services.text_editor = std::make_unique<GtkTextEditor>();
    services.first_pages = std::make_unique<PopplerFirstPageRenderer>();
    services.pdf_pages = std::make_unique<PopplerPdfPageSource>();
    return services;
}

}  // namespace zelvik
