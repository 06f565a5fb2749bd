// SPDX-License-Identifier: Zlib
// The manual reader over a paused game. A PDF manual shows one page at a time, drawn by the
// page source at the size of the window (times the zoom); pages are drawn when first shown
// and the current and the next one are kept. A text manual shows its lines with scrolling.
// Any other file, or a PDF that cannot be opened, offers the desktop's own viewer. Nothing a
// manual holds can stop the game: a page that cannot be drawn says so and the reader goes on.
#pragma once

#include <SDL3/SDL.h>

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/sdl/sdl_handles.h"
#include "platform/pdf_pages.h"

namespace zelvik {

class TextRenderer;

enum class ManualKind { kNone, kPdf, kText, kOther };

// Where the reader draws in a window of w x h.
struct ReaderLayout {
    float scale = 1.0f;
    SDL_FRect page_area{};      // the page (or the text) is drawn inside it
    SDL_FRect viewer_button{};  // "Open with the system viewer"
    float title_y = 0.0f;       // "page 3 / 12"
    float hint_y = 0.0f;        // the keys
};
ReaderLayout reader_layout(int window_w, int window_h);

// "page 3 / 12" for the page at `index` (from 0) of `count`.
std::string page_counter_text(int index, int count);

class ManualReader {
  public:
    ManualReader();
    ~ManualReader();
    ManualReader(const ManualReader&) = delete;
    ManualReader& operator=(const ManualReader&) = delete;

    // Opens `path`: ".pdf" through `pages` (when given), ".txt" as text, anything else as a
    // file for the system viewer. Starts at the first page, unzoomed.
    void open(const std::filesystem::path& path, PdfPageSource* pages);
    // Forgets the document and every page picture.
    void close();

    // Left / Right turn pages (or scroll a text by a screen), Up / Down scroll, + / - zoom,
    // Enter opens a file for the system viewer. False for a key the reader does not use
    // (Escape and Backspace: back to the menu).
    bool key_down(SDL_Keycode key);
    // The D-pad as the arrow keys, shoulders as - / +, A as Enter; false for the rest (B).
    bool pad_button(SDL_GamepadButton button);
    // One wheel notch up (positive) or down.
    void wheel(float notches);
    // A click: the system viewer's button opens the file. True when it hit something.
    bool click(float x, float y, int window_w, int window_h);

    // Draws the reader over the whole window, rendering the current page when it is missing.
    void draw(SDL_Renderer* renderer, TextRenderer* text, int window_w, int window_h);
    // Renders the page after the current one ahead of time, when it is not kept yet.
    void render_next(SDL_Renderer* renderer, int window_w, int window_h);

    ManualKind kind() const { return manual_kind; }
    int page() const { return page_index; }
    int page_count() const { return pages ? pages->page_count() : 0; }
    int zoom_step() const { return zoom; }
    float scroll() const { return scroll_offset; }
    const std::vector<std::string>& text_lines() const { return lines; }
    // The page pictures kept now, by page index (-1 for an empty place).
    std::array<int, 2> kept_pages() const;
    // Whether the page at `index` failed to render at its last attempt.
    bool page_failed(int index) const;

    // Opens a file:// URI in the desktop's program (SDL_OpenURL unless a test sets it).
    std::function<void(const std::string& uri)> open_url;

  private:
    struct KeptPage {
        int index = -1;
        int width = 0;
        int height = 0;
        bool failed = false;
        SDL_Renderer* renderer = nullptr;
        TexturePtr texture;
    };

    // The kept picture of page `index` at the size the window asks for, rendered when
    // missing; null when the page cannot be drawn.
    KeptPage* page_picture(SDL_Renderer* renderer, int index, int window_w, int window_h);
    void turn(int delta);
    void scroll_by(float amount);
    void open_externally();

    std::filesystem::path path;
    ManualKind manual_kind = ManualKind::kNone;
    std::unique_ptr<PdfPages> pages;
    std::array<KeptPage, 2> kept;
    int page_index = 0;
    int zoom = 0;  // steps of kZoomSteps
    float scroll_offset = 0.0f;
    float scroll_limit = 0.0f;  // set by the last draw
    float scroll_step = 40.0f;  // set by the last draw
    std::string raw_text;
    std::vector<std::string> lines;
    std::size_t wrapped_width = 0;  // characters a line the text was wrapped for
};

}  // namespace zelvik
