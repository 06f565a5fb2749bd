// SPDX-License-Identifier: Zlib
// The Manual screen: the selected game's manual with a first-page preview, opened in the
// desktop's own program on Enter, gamepad A or a click on the preview. The preview's frame
// comes from manual_preview_frame, which the drawing and the clicks both use.
#pragma once

#include <SDL3/SDL.h>

#include <filesystem>
#include <string>

#include "frontend/screens/manual_preview.h"
#include "frontend/screens/screen.h"

namespace zelvik {

// What the Manual tab calls the manual file by its extension: "PDF", "text" (.txt) or
// "manual" (any other file).
std::string manual_document_word(const std::filesystem::path& manual);

// The sunken frame around the first-page preview.
SDL_FRect manual_preview_frame(const SDL_FRect& content_inner);

class ManualScreen : public Screen {
  public:
    void draw(FrontendApp& app, const SDL_FRect& content_inner) override;
    // Opens the manual.
    void activate(FrontendApp& app) override;
    // A click on the preview opens the manual.
    bool pointer_down(FrontendApp& app, float x, float y, bool double_click,
                      const SDL_FRect& content_inner) override;

    // The selected game's manual in the desktop's program; nothing without a manual file. When
    // the desktop has no program for it, the status line says so.
    void open_manual(FrontendApp& app);
    // Forgets the preview picture and the page renderer's document.
    void reset_preview(FrontendApp& app);

    ManualPreviewCache preview;
};

}  // namespace zelvik
