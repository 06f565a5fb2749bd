// SPDX-License-Identifier: Zlib
// The polling loop on SDL's offscreen driver: quitting in a burst, text insertion, tabs.
#include <gtest/gtest.h>

#include "frontend/app_fixture.h"

namespace zelvik {
namespace {

using test::AppFixture;

// The queued event keeps the pointer, not a copy of the text, so the string must live until the
// loop has taken the event; the callers pass literals. A failed ASSERT leaves this helper only,
// not the test that called it.
void push_text(const char* text) {
    SDL_Event event{};
    event.type = SDL_EVENT_TEXT_INPUT;
    event.text.text = text;
    ASSERT_TRUE(SDL_PushEvent(&event)) << SDL_GetError();
}

void push_quit() {
    SDL_Event event{};
    event.type = SDL_EVENT_QUIT;
    ASSERT_TRUE(SDL_PushEvent(&event)) << SDL_GetError();
}

// Peeking leaves the events in the queue, so counting does not disturb them. The buffer limits the
// answer to 16.
int queued_events() {
    SDL_Event events[16];
    return SDL_PeepEvents(events, 16, SDL_PEEKEVENT, SDL_EVENT_FIRST, SDL_EVENT_LAST);
}

class EventLoop : public AppFixture {
  protected:
    // Sets up the state in which typed text is accepted: an edit open, text input active, and
    // field 13, whose text goes to edit_manual_path. The redraw flag is cleared last, so a test
    // that finds it set knows its own event did it.
    void edit_manual_path(const std::string& text, std::size_t cursor) {
        app->game_data_screen.editing = true;
        app->game_data_screen.text_input_active = true;
        app->game_data_screen.edit_field = 13;
        app->game_data_screen.edit_manual_path = text;
        app->game_data_screen.text_cursor = cursor;
        app->redraw = false;
    }
};

TEST_F(EventLoop, QuitInABurstLeavesTheRestQueuedAndStillDraws) {
    start_windowed();
    edit_manual_path("", 0);
    push_text("a");
    push_quit();
    // This comes after the quit, so the pass must not take it: it is the one event still queued at
    // the end, and the path holds only "a".
    push_text("b");

    app->run_event_loop();  // returns after the pass that saw the quit

    EXPECT_FALSE(app->running);
    EXPECT_EQ(app->game_data_screen.edit_manual_path, "a");
    EXPECT_FALSE(app->redraw) << "the pass that quit must still draw its frame";
    EXPECT_EQ(queued_events(), 1);
}

TEST_F(EventLoop, TextInsertionCountsBytes) {
    start_windowed();
    // The cursor at 10 is brought back to the length, 2, and the two bytes inserted there move it
    // to 4.
    edit_manual_path("ab", 10);  // cursor beyond the end inserts at the end
    push_text("\xC3\xA9");       // U+00E9, two bytes in UTF-8
    app->run_loop_pass();
    EXPECT_EQ(app->game_data_screen.edit_manual_path, "ab\xC3\xA9");
    EXPECT_EQ(app->game_data_screen.text_cursor, 4u);

    // Between "a" and "b": inserting one byte gives "axb" and moves the cursor to 2.
    app->game_data_screen.text_cursor = 1;
    push_text("x");
    app->run_loop_pass();
    EXPECT_EQ(app->game_data_screen.edit_manual_path, "axb\xC3\xA9");
    EXPECT_EQ(app->game_data_screen.text_cursor, 2u);
}

TEST_F(EventLoop, TextInputOutsideAnEditChangesNothing) {
    start_windowed();
    struct Case {
        bool editing, active;
        int field;
    } cases[] = {{true, false, 13}, {false, true, 13}, {true, true, 14}, {true, true, -1}};
    // Each row breaks one of the three conditions: no edit, text input inactive, or another field.
    for (const Case& c : cases) {
        edit_manual_path("keep", 0);
        app->game_data_screen.editing = c.editing;
        app->game_data_screen.text_input_active = c.active;
        app->game_data_screen.edit_field = c.field;
        SDL_Event event{};
        event.type = SDL_EVENT_TEXT_INPUT;
        event.text.text = "z";
        // The event goes straight to the handler, with no loop pass that could draw a frame and
        // clear the flag again. A false redraw therefore means it was never set.
        app->dispatch_event(event);
        EXPECT_EQ(app->game_data_screen.edit_manual_path, "keep");
        EXPECT_FALSE(app->redraw);
    }
}

TEST_F(EventLoop, ManyResizesGiveOneFramePerPass) {
    start_windowed();
    app->redraw = false;
    for (int i = 0; i < 5; ++i) {
        SDL_Event event{};
        event.type = SDL_EVENT_WINDOW_RESIZED;
        event.window.windowID = SDL_GetWindowID(window);
        ASSERT_TRUE(SDL_PushEvent(&event));
    }
    // One pass has to empty the queue before it draws. Taking one event per pass would leave four
    // of the five behind.
    app->run_loop_pass();
    EXPECT_FALSE(app->redraw);
    EXPECT_EQ(queued_events(), 0);
}

TEST_F(EventLoop, StartupReadsTheSettingsBesideTheExecutable) {
    Settings stored = windowed_settings();
    stored.region_mode = Region::kNtsc;
    stored.bios_file = "o2.bin";
    // The settings and the BIOS file must both be on disk before startup, which reads the one and
    // looks for the other.
    save_settings((folder / "zelvik.cfg").string(), stored);
    // Startup keeps the chosen BIOS only while it is installed.
    ASSERT_TRUE(test::write_file(folder / "BIOS" / "o2.bin", "x"));
    ASSERT_TRUE(app->startup());
    EXPECT_EQ(app->config_path, (folder / "zelvik.cfg").string());
    EXPECT_EQ(app->settings.region_mode, Region::kNtsc);
    EXPECT_EQ(app->settings.bios_file, "o2.bin");
    EXPECT_NE(app->renderer.get(), nullptr);
    EXPECT_TRUE(app->saved_geometry.valid);
    EXPECT_EQ(app->saved_geometry.w, 1200);
    EXPECT_EQ(app->saved_geometry.h, 900);
    EXPECT_EQ(app->active_tab, kTabLibrary);
    EXPECT_TRUE(app->redraw);
}

TEST_F(EventLoop, FullscreenRoundTripRestoresTheWindowedSize) {
    start_windowed();
    app->set_fullscreen(true);
    EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
    app->set_fullscreen(false);
    // Window changes may finish later than the call that asks for them; without this wait the size
    // read below could still be the fullscreen one.
    SDL_SyncWindow(window);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, 1200);
    EXPECT_EQ(h, 900);
    EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
    // Already windowed: only a redraw.
    app->redraw = false;
    app->set_fullscreen(false);
    EXPECT_TRUE(app->redraw);
}

}  // namespace
}  // namespace zelvik
