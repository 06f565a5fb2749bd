// SPDX-License-Identifier: Zlib
// The text editor window: its layout rule, and the real GTK window under Xvfb driven by
// xdotool (typing, Ctrl+S, Escape) and from inside GTK (close box, size, text limit).
#include "platform/gtk_text_editor.h"

#include <gtest/gtest.h>

#include <functional>

#include "gtk_test_support.h"

namespace zelvik {
namespace {

using test::BackgroundScript;

struct LayoutCase {
    int width;
    int height;
    EditorRect text;
    EditorRect save;
    EditorRect cancel;
};

TEST(EditorLayout, FollowsTheClientSizeButNeverBelowItsMinimum) {
    const LayoutCase cases[] = {
        {760, 500, {16, 16, 728, 426}, {528, 454, 100, 30}, {644, 454, 100, 30}},
        {320, 120, {16, 16, 288, 46}, {88, 74, 100, 30}, {204, 74, 100, 30}},
        {100, 50, {16, 16, 288, 46}, {88, 74, 100, 30}, {204, 74, 100, 30}},
        {0, 900, {16, 16, 288, 826}, {88, 854, 100, 30}, {204, 854, 100, 30}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const EditorLayout layout = editor_layout(c.width, c.height);
        for (auto [got, want] : {std::pair{layout.text, c.text}, std::pair{layout.save, c.save},
                                 std::pair{layout.cancel, c.cancel}}) {
            EXPECT_EQ(got.x, want.x);
            EXPECT_EQ(got.y, want.y);
            EXPECT_EQ(got.w, want.w);
            EXPECT_EQ(got.h, want.h);
        }
    }
}

TEST(GtkTextEditor, WithoutADisplayTheWindowDoesNotOpenAndTheTextStays) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            setenv("GDK_BACKEND", "x11", 1);
            std::string text = "kept";
            GtkTextEditor editor;
            const bool saved = editor.edit_text_modal("Description", text);
            std::exit(!saved && text == "kept" ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

class GtkTextEditorWindow : public testing::Test {
  protected:
    void SetUp() override {
        if (test::gtk_test_display().empty()) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    }

    // Opens the editor while `script` works on it; returns whether it saved.
    bool edit_with_script(const char* title, std::string& text, const std::string& script) {
        BackgroundScript keys(script, test::script_environment());
        test::GtkWatchdog watchdog(90);
        GtkTextEditor editor;
        const bool saved = editor.edit_text_modal(title, text);
        EXPECT_EQ(keys.wait(5000), 0) << "the xdotool script failed";
        return saved;
    }

    // Opens the editor and runs `step` inside GTK every 100 ms until it returns true.
    bool edit_with_steps(const char* title, std::string& text, std::function<bool()> step) {
        struct Stepper {
            std::function<bool()> step;
            static gboolean tick(gpointer data) {
                auto* self = static_cast<Stepper*>(data);
                return self->step() ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
            }
        } stepper{std::move(step)};
        test::GtkWatchdog watchdog(90);
        GSource* source = g_timeout_source_new(100);
        g_source_set_callback(source, &Stepper::tick, &stepper, nullptr);
        g_source_attach(source, nullptr);
        GtkTextEditor editor;
        const bool saved = editor.edit_text_modal(title, text);
        g_source_destroy(source);  // harmless when the step already ended it
        g_source_unref(source);
        return saved;
    }
};

TEST_F(GtkTextEditorWindow, TypedTextAndCtrlSComeBackWithTheCaretAtTheStart) {
    std::string text = "world";
    const bool saved = edit_with_script("Description", text,
                                        test::focus_window_script("Zelvik - Edit Description") +
                                            "xdotool type --delay 20 'Hello ' || exit 4\n"
                                            "xdotool key ctrl+s || exit 5\n");
    EXPECT_TRUE(saved);
    EXPECT_EQ(text, "Hello world");
}

TEST_F(GtkTextEditorWindow, EscapeCancelsAndANullTitleReadsMetadata) {
    std::string text = "unchanged";
    const bool saved = edit_with_script(nullptr, text,
                                        test::focus_window_script("Zelvik - Edit Metadata") +
                                            "xdotool type --delay 20 'junk' || exit 4\n"
                                            "xdotool key Escape || exit 5\n");
    EXPECT_FALSE(saved);
    EXPECT_EQ(text, "unchanged");
}

TEST_F(GtkTextEditorWindow, NonAsciiTextSurvivesOpenAndSaveUnchanged) {
    const std::string original =
        "\xC4\x8C"
        "e\xC5\xA1tina \xE2\x80\x94 \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xE2\x9C\x93\r\n"
        "zweite Zeile mit \xC3\xBC und \xF0\x9F\x8E\xAE\n";
    std::string text = original;
    const bool saved = edit_with_script(
        "Trivia", text,
        test::focus_window_script("Zelvik - Edit Trivia") + "xdotool key ctrl+s || exit 5\n");
    EXPECT_TRUE(saved);
    EXPECT_EQ(text, original);
}

TEST_F(GtkTextEditorWindow, CtrlASelectsAllSoTypingReplacesTheText) {
    std::string text = "old text";
    const bool saved = edit_with_script("Description", text,
                                        test::focus_window_script("Zelvik - Edit Description") +
                                            "xdotool key ctrl+a || exit 4\n"
                                            "xdotool type --delay 20 'new' || exit 5\n"
                                            "xdotool key ctrl+s || exit 6\n");
    EXPECT_TRUE(saved);
    EXPECT_EQ(text, "new");
}

TEST_F(GtkTextEditorWindow, TheCloseBoxCancels) {
    std::string text = "unchanged";
    const bool saved = edit_with_steps("Description", text, [] {
        GtkWindow* window = test::find_window("Zelvik - Edit Description");
        if (!window) return false;
        GtkTextBuffer* buffer =
            gtk_text_view_get_buffer(GTK_TEXT_VIEW(test::find_named(GTK_WIDGET(window), "text")));
        gtk_text_buffer_insert_at_cursor(buffer, "junk", -1);
        gtk_window_close(window);  // what the close box does
        return true;
    });
    EXPECT_FALSE(saved);
    EXPECT_EQ(text, "unchanged");
}

TEST_F(GtkTextEditorWindow, ControlsFollowTheWindowSizeDownToTheMinimum) {
    std::string text = "layout";
    int phase = 0;
    const bool saved = edit_with_steps("Layout", text, [&] {
        GtkWindow* window = test::find_window("Zelvik - Edit Layout");
        if (!window) return false;
        GtkWidget* save = test::find_named(GTK_WIDGET(window), "save");
        GtkWidget* cancel = test::find_named(GTK_WIDGET(window), "cancel");
        GtkAllocation save_box;
        GtkAllocation cancel_box;
        gtk_widget_get_allocation(save, &save_box);
        gtk_widget_get_allocation(cancel, &cancel_box);
        int width = 0;
        int height = 0;
        gtk_window_get_size(window, &width, &height);
        if (phase == 0) {
            if (width != kEditorWidth || height != kEditorHeight || save_box.x != 528) {
                return false;  // not laid out yet
            }
            EXPECT_EQ(save_box.y, 454);
            EXPECT_EQ(save_box.width, 100);
            EXPECT_EQ(save_box.height, 30);
            EXPECT_EQ(cancel_box.x, 644);
            EXPECT_EQ(cancel_box.y, 454);
            gtk_window_resize(window, 200, 100);
            phase = 1;
            return false;
        }
        if (width != 200 || save_box.x != 88) return false;
        EXPECT_EQ(height, 100);
        EXPECT_EQ(save_box.y, 74);
        EXPECT_EQ(cancel_box.x, 204);
        EXPECT_EQ(cancel_box.y, 74);
        gtk_button_clicked(GTK_BUTTON(save));
        return true;
    });
    EXPECT_TRUE(saved);
    EXPECT_EQ(text, "layout");
}

TEST_F(GtkTextEditorWindow, TextStopsGrowingAtItsLimitButALongerTextIsKeptWhole) {
    const std::size_t line = 64;
    std::string near_limit;
    while (near_limit.size() + line <= static_cast<std::size_t>(kEditorTextLimit) - 6) {
        near_limit += std::string(line - 1, 'a') + "\n";
    }
    near_limit += std::string(kEditorTextLimit - 6 - near_limit.size(), 'b');
    ASSERT_EQ(near_limit.size(), static_cast<std::size_t>(kEditorTextLimit - 6));

    auto insert_then_save = [](const char* title) {
        return [title] {
            GtkWindow* window = test::find_window(title);
            if (!window) return false;
            GtkTextBuffer* buffer = gtk_text_view_get_buffer(
                GTK_TEXT_VIEW(test::find_named(GTK_WIDGET(window), "text")));
            GtkTextIter end;
            gtk_text_buffer_get_end_iter(buffer, &end);
            gtk_text_buffer_insert_interactive(buffer, &end, "0123456789", -1, TRUE);
            gtk_button_clicked(GTK_BUTTON(test::find_named(GTK_WIDGET(window), "save")));
            return true;
        };
    };

    std::string text = near_limit;
    EXPECT_TRUE(edit_with_steps("Limit", text, insert_then_save("Zelvik - Edit Limit")));
    EXPECT_EQ(text.size(), static_cast<std::size_t>(kEditorTextLimit));
    EXPECT_EQ(text, near_limit + "012345");

    const std::string over_limit = near_limit + std::string(16, 'c');
    text = over_limit;
    EXPECT_TRUE(edit_with_steps("Limit", text, insert_then_save("Zelvik - Edit Limit")));
    EXPECT_EQ(text, over_limit);
}

}  // namespace
}  // namespace zelvik
