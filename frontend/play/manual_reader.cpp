// SPDX-License-Identifier: Zlib
// The manual reader: page pictures, text lines, keys and drawing.
#include "frontend/play/manual_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

#include "frontend/ui/bevel.h"
#include "frontend/ui/text_renderer.h"
#include "frontend/ui/ui_colors.h"
#include "library/ascii_text.h"
#include "platform/file_uri.h"

namespace zelvik {
namespace {

// Page sizes relative to the window; step 0 shows the whole page.
constexpr float kZoomSteps[] = {1.0f, 1.25f, 1.5f, 2.0f, 2.5f, 3.0f};
// Derived from the table, so a new size needs no other change; zoom stays within 0 to this count
// less one because it is used to index kZoomSteps directly.
constexpr int kZoomStepCount = static_cast<int>(std::size(kZoomSteps));
// A text manual larger than this is shown up to here.
constexpr std::size_t kMaxTextBytes = 4u << 20;
constexpr float kTextPointSize = 18.0f;
constexpr float kTextLineHeight = 24.0f;

// Only the file's extension is lowered, so callers pass `extension` in lower case with its dot:
// "Guide.PDF" matches ".pdf".
bool has_extension(const std::filesystem::path& path, const char* extension) {
    return ascii_lower(path.extension().string()) == extension;
}

// Gives an empty string when the file cannot be opened. Binary mode leaves carriage returns in the
// text, which wrap_text drops later.
std::string read_text_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::string text;
    text.resize(kMaxTextBytes);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the cap ends the read early, and gcount still tells how many bytes
    // arrived. Cutting the buffer to that count removes the zero bytes left by the first resize.
    text.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return text;
}

// Lines of at most `width` characters, broken at the last space where there is one.
void wrap_text(const std::string& text, std::size_t width, std::vector<std::string>& lines) {
    lines.clear();
    std::size_t start = 0;
    // The test is <= so that an empty text, or the end after a final line feed, still yields one
    // empty line. Since start becomes end + 1, the paragraph that ends at text.size() is the last.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string paragraph = text.substr(start, end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        for (char& c : paragraph) {
            if (c == '\t') c = ' ';
        }
        // The loop below adds nothing for an empty paragraph, so blank lines of the manual are
        // kept here.
        if (paragraph.empty()) lines.emplace_back();
        std::size_t p = 0;
        while (p < paragraph.size()) {
            std::size_t cut = std::min(width, paragraph.size() - p);
            if (p + cut < paragraph.size()) {
                // The search begins one past the last character that fits, so a word ending
                // exactly at the width stays whole. With width 5, "abc def" finds the space at 3
                // and gives "abc", then "def".
                const std::size_t space = paragraph.rfind(' ', p + cut);
                // A space at p itself would make cut zero and the loop would never advance, so it
                // does not count. A word longer than the width has no usable space and is cut at
                // the width.
                if (space != std::string::npos && space > p) cut = space - p;
            }
            lines.push_back(paragraph.substr(p, cut));
            p += cut;
            while (p < paragraph.size() && paragraph[p] == ' ') ++p;
        }
        start = end + 1;
    }
}

// Without a TextRenderer the label falls back to SDL's built-in debug font. That font ignores
// `size` and takes the renderer's draw colour, so callers set the colour first.
void draw_label(SDL_Renderer* renderer, TextRenderer* text, float x, float y, float size,
                const std::string& label) {
    if (text) {
        text->draw_text(renderer, x, y, size, label);
    } else {
        SDL_RenderDebugText(renderer, x, y, label.c_str());
    }
}

}  // namespace

ReaderLayout reader_layout(int window_w, int window_h) {
    ReaderLayout layout;
    // The tighter of the two directions sets the scale. A 2400 x 1200 window gives min(2.0, 1.33)
    // = 1.33.
    const float s = std::clamp(
        std::min(static_cast<float>(window_w) / 1200.0f, static_cast<float>(window_h) / 900.0f),
        0.6f, 2.5f);
    layout.scale = s;
    const float w = static_cast<float>(window_w);
    const float h = static_cast<float>(window_h);
    const float band = 44.0f * s;
    layout.title_y = 12.0f * s;
    layout.hint_y = h - band + 12.0f * s;
    // One band is kept free above the page and one below. At 1200 x 900 the area is 1176 x 812 at
    // (12, 44). The floor of 1 keeps the sizes positive in a tiny window, where the scale stops
    // shrinking at 0.6.
    layout.page_area = {12.0f * s, band, std::max(w - 24.0f * s, 1.0f),
                        std::max(h - 2.0f * band, 1.0f)};
    layout.viewer_button = {(w - 380.0f * s) / 2.0f, h / 2.0f, 380.0f * s, 48.0f * s};
    return layout;
}

std::string page_counter_text(int index, int count) {
    return "page " + std::to_string(index + 1) + " / " + std::to_string(count);
}

ManualReader::ManualReader() : open_url([](const std::string& uri) { SDL_OpenURL(uri.c_str()); }) {}

ManualReader::~ManualReader() = default;

void ManualReader::open(const std::filesystem::path& manual, PdfPageSource* source) {
    // Everything of the previous manual goes first. The PDF branch relies on this: `pages` is null
    // unless this call has just filled it, so it can decide the kind.
    close();
    path = manual;
    if (has_extension(path, ".pdf")) {
        if (source) pages = source->open(path);
        manual_kind = pages ? ManualKind::kPdf : ManualKind::kOther;
    } else if (has_extension(path, ".txt")) {
        raw_text = read_text_file(path);
        manual_kind = ManualKind::kText;
    } else {
        manual_kind = ManualKind::kOther;
    }
}

// Leaves `path` and scroll_step as they were. A wrapped_width of 0 makes the next text draw wrap
// again, because the width computed there is at least 10.
void ManualReader::close() {
    for (KeptPage& page : kept) page = KeptPage{};
    pages.reset();
    manual_kind = ManualKind::kNone;
    page_index = 0;
    zoom = 0;
    scroll_offset = 0.0f;
    scroll_limit = 0.0f;
    raw_text.clear();
    lines.clear();
    wrapped_width = 0;
}

std::array<int, 2> ManualReader::kept_pages() const {
    return {kept[0].index, kept[1].index};
}

// Knows only the two kept pages: once a failed page's place is given to another, the answer for it
// is false again.
bool ManualReader::page_failed(int index) const {
    for (const KeptPage& page : kept) {
        if (page.index == index && page.failed) return true;
    }
    return false;
}

void ManualReader::turn(int delta) {
    if (manual_kind == ManualKind::kText) {
        // A text moves by ten scroll steps. At scale 1 a step is one line of 24, so one turn is
        // 240.
        scroll_by(static_cast<float>(delta) * std::max(scroll_step * 10.0f, 1.0f));
        return;
    }
    if (manual_kind != ManualKind::kPdf) return;
    // The inner max keeps the upper bound at 0 when there are no pages, since std::clamp needs its
    // bounds in order. At the first or last page the result equals page_index and the scroll
    // position is left alone.
    const int next = std::clamp(page_index + delta, 0, std::max(page_count() - 1, 0));
    if (next == page_index) return;
    page_index = next;
    scroll_offset = 0.0f;
}

void ManualReader::scroll_by(float amount) {
    // The limit comes from the last draw, so nothing scrolls before a manual has been drawn once.
    // It also stays 0 for a file meant for the system viewer, where scrolling does nothing.
    scroll_offset = std::clamp(scroll_offset + amount, 0.0f, std::max(scroll_limit, 0.0f));
}

void ManualReader::open_externally() {
    const std::string uri = file_uri(path);
    // open_url is public and may be empty; calling an empty std::function would throw, so it is
    // tested first.
    if (!uri.empty() && open_url) open_url(uri);
}

// True means the key belongs to the reader, even when it changed nothing, such as zooming a text
// or turning past the last page.
bool ManualReader::key_down(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT:
        case SDLK_PAGEUP:
            turn(-1);
            return true;
        case SDLK_RIGHT:
        case SDLK_PAGEDOWN:
        case SDLK_SPACE:
            turn(1);
            return true;
        case SDLK_UP:
            scroll_by(-scroll_step);
            return true;
        case SDLK_DOWN:
            scroll_by(scroll_step);
            return true;
        case SDLK_PLUS:
        case SDLK_EQUALS:
        case SDLK_KP_PLUS:
            // Only the step changes here. The next draw finds no kept picture of the new size and
            // renders the page again.
            if (manual_kind == ManualKind::kPdf) zoom = std::min(zoom + 1, kZoomStepCount - 1);
            return true;
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            if (manual_kind == ManualKind::kPdf) {
                zoom = std::max(zoom - 1, 0);
                // A smaller page has a shorter scroll range, so zooming out returns to the top.
                // Zooming in keeps the offset, which draw clamps to the new limit.
                scroll_offset = 0.0f;
            }
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (manual_kind == ManualKind::kOther) open_externally();
            return true;
        default:
            return false;
    }
}

// Each button is passed on as a key, so pad and keyboard share the same rules in key_down.
bool ManualReader::pad_button(SDL_GamepadButton button) {
    switch (button) {
        case SDL_GAMEPAD_BUTTON_DPAD_LEFT:
            return key_down(SDLK_LEFT);
        case SDL_GAMEPAD_BUTTON_DPAD_RIGHT:
            return key_down(SDLK_RIGHT);
        case SDL_GAMEPAD_BUTTON_DPAD_UP:
            return key_down(SDLK_UP);
        case SDL_GAMEPAD_BUTTON_DPAD_DOWN:
            return key_down(SDLK_DOWN);
        case SDL_GAMEPAD_BUTTON_LEFT_SHOULDER:
            return key_down(SDLK_MINUS);
        case SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER:
            return key_down(SDLK_PLUS);
        case SDL_GAMEPAD_BUTTON_SOUTH:
            return key_down(SDLK_RETURN);
        default:
            return false;
    }
}

void ManualReader::wheel(float notches) {
    // A positive notch means up, which lowers the offset, hence the sign. One notch is two steps,
    // or 48 for a text at scale 1.
    scroll_by(-notches * scroll_step * 2.0f);
}

bool ManualReader::click(float x, float y, int window_w, int window_h) {
    if (manual_kind != ManualKind::kOther) return false;
    const SDL_FRect button = reader_layout(window_w, window_h).viewer_button;
    // The left and top edges belong to the button, the right and bottom ones do not. The layout is
    // computed as in draw, so the caller must pass the same window size to both.
    if (x < button.x || x >= button.x + button.w || y < button.y || y >= button.y + button.h) {
        return false;
    }
    open_externally();
    return true;
}

// Looks for a picture matching page, size and renderer, and otherwise fills one of the two places.
// Null means there is no such page; a page that could not be rendered comes back with `failed`
// set. The pointer refers into `kept`, so a later call may overwrite what it points to.
ManualReader::KeptPage* ManualReader::page_picture(SDL_Renderer* renderer, int index, int window_w,
                                                   int window_h) {
    if (!pages || index < 0 || index >= pages->page_count()) return nullptr;
    const ReaderLayout layout = reader_layout(window_w, window_h);
    const float zoomed = kZoomSteps[zoom];
    const std::optional<PageSize> size = pages->page_size(index);
    int width = 0;
    int height = 0;
    if (size) {
        // The zoom enlarges the box the page is fitted into. At 1200 x 900 and step 2 the box is
        // 1176 * 1.5 = 1764 by 812 * 1.5 = 1218.
        fit_page(*size, static_cast<int>(layout.page_area.w * zoomed),
                 static_cast<int>(layout.page_area.h * zoomed), width, height);
    }
    for (KeptPage& page : kept) {
        // Failed pages match too, so a page that cannot be rendered is not tried again on every
        // frame, only after the size or renderer changes or its place was reused. A page without a
        // size is kept as 0 x 0.
        if (page.index == index && page.width == width && page.height == height &&
            page.renderer == renderer) {
            return &page;
        }
    }
    // The same page at an old size goes; else a page that is neither the current nor the
    // next one.
    KeptPage* slot = nullptr;
    for (KeptPage& page : kept) {
        if (page.index == index) slot = &page;
    }
    // With pages 3 and 4 kept, turning to 4 finds it ready, and render_next then puts 5 in the
    // place of 3. An empty place has index -1 and so is taken as well.
    for (KeptPage& page : kept) {
        if (!slot && page.index != page_index && page.index != page_index + 1) slot = &page;
    }
    if (!slot) slot = &kept[0];
    *slot = KeptPage{};
    slot->index = index;
    slot->width = width;
    slot->height = height;
    slot->renderer = renderer;
    // Set before the work starts, so that each early return below leaves the page marked as
    // failed; only the last step clears it.
    slot->failed = true;
    if (!size || !renderer) return slot;
    const std::optional<PageImage> image = pages->render_page(index, width, height);
    // SDL_UpdateTexture reads `stride` bytes for each row, so the image must hold stride * height,
    // and a row must have room for four bytes a pixel. Anything less is refused before SDL reads
    // it.
    if (!image || image->width < 1 || image->height < 1 || image->stride < image->width * 4 ||
        image->pixels.size() <
            static_cast<std::size_t>(image->stride) * static_cast<std::size_t>(image->height)) {
        return slot;
    }
    slot->texture.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STATIC, image->width, image->height));
    if (!slot->texture ||
        !SDL_UpdateTexture(slot->texture.get(), nullptr, image->pixels.data(), image->stride)) {
        slot->texture.reset();
        return slot;
    }
    slot->failed = false;
    return slot;
}

void ManualReader::render_next(SDL_Renderer* renderer, int window_w, int window_h) {
    // The last page has no successor. The current page and its scrolling are not touched, so this
    // may run between draws.
    if (manual_kind != ManualKind::kPdf || page_index + 1 >= page_count()) return;
    page_picture(renderer, page_index + 1, window_w, window_h);
}

void ManualReader::draw(SDL_Renderer* renderer, TextRenderer* text, int window_w, int window_h) {
    if (!renderer) return;
    const ReaderLayout layout = reader_layout(window_w, window_h);
    const float s = layout.scale;
    const SDL_FRect area = layout.page_area;
    set_color(renderer, ui_colors::window_background);
    SDL_RenderClear(renderer);

    std::string title;
    std::string hint = "Esc/B: back to the menu";
    set_color(renderer, ui_colors::highlight_white);
    switch (manual_kind) {
        case ManualKind::kPdf: {
            title = page_counter_text(page_index, page_count());
            hint = "Left/Right: page   Up/Down: scroll   +/-: zoom   " + hint;
            // Eight steps cover the height of the page area. The keys and the wheel use this value
            // until the next draw.
            scroll_step = area.h / 8.0f;
            const KeptPage* page = page_picture(renderer, page_index, window_w, window_h);
            if (!page || page->failed || !page->texture) {
                scroll_limit = 0.0f;
                draw_label(renderer, text, area.x + area.w / 2.0f - 150.0f * s,
                           area.y + area.h / 2.0f, 22.0f * s,
                           "Page " + std::to_string(page_index + 1) + " could not be shown");
                break;
            }
            const float pw = static_cast<float>(page->width);
            const float ph = static_cast<float>(page->height);
            // A page 1218 high in an area of 812 can scroll by 406; one that fits gets a limit of
            // 0.
            scroll_limit = std::max(ph - area.h, 0.0f);
            scroll_offset = std::clamp(scroll_offset, 0.0f, scroll_limit);
            // The visible part of the page: the whole width when it fits, else its middle.
            const float shown_w = std::min(pw, area.w);
            const float shown_h = std::min(ph, area.h);
            // Source and target have the same size, so the picture is copied without scaling. A
            // page 1400 wide in an area of 1176 starts at (1400 - 1176) / 2 = 112.
            const SDL_FRect source{(pw - shown_w) / 2.0f, scroll_offset, shown_w, shown_h};
            const SDL_FRect target{area.x + (area.w - shown_w) / 2.0f,
                                   area.y + (area.h - shown_h) / 2.0f, shown_w, shown_h};
            SDL_RenderTexture(renderer, page->texture.get(), &source, &target);
            break;
        }
        case ManualKind::kText: {
            title = path.filename().string();
            hint = "Up/Down: scroll   Left/Right: screen   " + hint;
            const float line_h = kTextLineHeight * s;
            const std::size_t width =
                static_cast<std::size_t>(std::max((area.w - 40.0f * s) / (9.5f * s), 10.0f));
            // Wrapping runs over the whole text, so it is repeated only when the characters in a
            // line change. At 1200 x 900 that is (1176 - 40) / 9.5, cut to 119.
            if (width != wrapped_width) {
                wrap_text(raw_text, width, lines);
                wrapped_width = width;
            }
            scroll_step = line_h;
            const float total = line_h * static_cast<float>(lines.size());
            // The extra 20 is the margin of 10 above the first line and another below the last. At
            // scale 1, 100 lines in an area of 812 give 2400 - 812 + 20 = 1608.
            scroll_limit = std::max(total - area.h + 20.0f * s, 0.0f);
            scroll_offset = std::clamp(scroll_offset, 0.0f, scroll_limit);
            fill_rect(renderer, area, Rgb{245, 245, 245});
            set_color(renderer, ui_colors::text_black);
            const std::size_t first = static_cast<std::size_t>(scroll_offset / line_h);
            const float offset = scroll_offset - line_h * static_cast<float>(first);
            SDL_Rect clip{static_cast<int>(area.x), static_cast<int>(area.y),
                          static_cast<int>(area.w), static_cast<int>(area.h)};
            // Lines partly scrolled out would otherwise run into the bands above and below. The
            // clip stays set in the renderer, so it is lifted before the title and hint, which lie
            // outside this area.
            SDL_SetRenderClipRect(renderer, &clip);
            for (std::size_t i = first; i < lines.size(); ++i) {
                const float y =
                    area.y + 10.0f * s - offset + line_h * static_cast<float>(i - first);
                if (y > area.y + area.h) break;
                if (!lines[i].empty()) {
                    draw_label(renderer, text, area.x + 20.0f * s, y, kTextPointSize * s, lines[i]);
                }
            }
            SDL_SetRenderClipRect(renderer, nullptr);
            break;
        }
        case ManualKind::kOther:
        case ManualKind::kNone: {
            title = path.filename().string();
            hint = "Enter/A: open   " + hint;
            draw_label(renderer, text, layout.viewer_button.x, layout.viewer_button.y - 50.0f * s,
                       20.0f * s, "This manual cannot be shown here.");
            draw_raised_button(renderer, layout.viewer_button);
            set_color(renderer, ui_colors::text_black);
            draw_label(renderer, text, layout.viewer_button.x + 24.0f * s,
                       layout.viewer_button.y + 12.0f * s, 20.0f * s,
                       "Open with the system viewer");
            break;
        }
    }
    // The text and viewer branches leave the draw colour black, so it is set again for the title
    // and the keys.
    set_color(renderer, ui_colors::highlight_white);
    draw_label(renderer, text, area.x, layout.title_y, 20.0f * s, title);
    draw_label(renderer, text, area.x, layout.hint_y, 16.0f * s, hint);
}

}  // namespace zelvik
