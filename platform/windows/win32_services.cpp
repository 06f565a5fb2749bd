// SPDX-License-Identifier: Zlib
// make_desktop_services: common dialogs, MessageBoxW, the Recycle Bin, the edit-control
// window and PDFium.
#include "platform/platform_services.h"
#include "platform/windows/pdfium_first_page_renderer.h"
#include "platform/windows/pdfium_pdf_pages.h"
#include "platform/windows/win32_file_dialogs.h"
#include "platform/windows/win32_message_boxes.h"
#include "platform/windows/win32_text_editor.h"
#include "platform/windows/win32_trash.h"

namespace zelvik {

// Builds the set of Windows services and hands it to the caller. The window goes only to the
// message boxes, which keep the pointer for later calls. The preview and the page reader each get
// their own PDFium api; creating them loads nothing, since the DLL is looked for at first use.
PlatformServices make_desktop_services(SDL_Window* window) {
    PlatformServices services;
    services.file_dialogs = std::make_unique<Win32FileDialogs>();
    services.message_boxes = std::make_unique<Win32MessageBoxes>(window);
    services.trash = std::make_unique<Win32Trash>();
    services.text_editor = std::make_unique<Win32TextEditor>();
    services.first_pages = std::make_unique<PdfiumFirstPageRenderer>();
    services.pdf_pages = std::make_unique<PdfiumPdfPageSource>();
    return services;
}

}  // namespace zelvik
