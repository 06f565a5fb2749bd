// SPDX-License-Identifier: Zlib
// make_desktop_services on Windows: SDL's message boxes; the other services answer as a desktop
// service that cannot be shown (no dialog, no trash, no editor window, no PDF preview), so
// every caller takes its ordinary failure path.
#include "platform/platform_services.h"
#include "platform/sdl_message_boxes.h"

namespace zelvik {
namespace {

class UnavailableFileDialogs : public FileDialogs {
  public:
    FileChoice choose_file_to_open(const OpenFileRequest&) override { return {}; }
    FileChoice choose_file_to_save(const SaveFileRequest&) override { return {}; }
};

class UnavailableTrash : public Trash {
  public:
    bool move_to_trash(const std::filesystem::path&) override { return false; }
};

class UnavailableTextEditor : public TextEditor {
  public:
    bool edit_text_modal(const char*, std::string&) override { return false; }
};

class NoFirstPages : public FirstPageRenderer {
  public:
    std::optional<PageImage> render_first_page(const std::filesystem::path&) override {
        return std::nullopt;
    }
    void reset() override {}
};

class NoPdfPages : public PdfPageSource {
  public:
    std::unique_ptr<PdfPages> open(const std::filesystem::path&) override { return nullptr; }
};

}  // namespace

PlatformServices make_desktop_services(SDL_Window* window) {
    PlatformServices services;
    services.file_dialogs = std::make_unique<UnavailableFileDialogs>();
    services.message_boxes = std::make_unique<SdlMessageBoxes>(window);
    services.trash = std::make_unique<UnavailableTrash>();
    services.text_editor = std::make_unique<UnavailableTextEditor>();
    services.first_pages = std::make_unique<NoFirstPages>();
    services.pdf_pages = std::make_unique<NoPdfPages>();
    return services;
}

}  // namespace zelvik
