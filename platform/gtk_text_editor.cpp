// SPDX-License-Identifier: Zlib
// GtkTextEditor: builds the editor window, lays its controls out on every size change, binds
// Ctrl+A, Ctrl+S and Escape, keeps the text within its limit and runs the nested loop.
#include "platform/gtk_text_editor.h"

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include <algorithm>

#include "platform/gtk_session.h"

namespace zelvik {
namespace {

struct EditorState {
    GtkWidget* window = nullptr;
    GtkWidget* layout = nullptr;
    GtkWidget* scroller = nullptr;
    GtkWidget* view = nullptr;
    GtkWidget* save = nullptr;
    GtkWidget* cancel = nullptr;
    GtkTextBuffer* buffer = nullptr;
    bool done = false;
    bool saved = false;
    std::string text;
    int laid_out_width = -1;
    int laid_out_height = -1;
};

void place(GtkWidget* layout, GtkWidget* child, const EditorRect& rect) {
    gtk_widget_set_size_request(child, rect.w, rect.h);
    gtk_layout_move(GTK_LAYOUT(layout), child, rect.x, rect.y);
    // The layout has already placed its children for this size; a move made now would only
    // show at its next allocation, so the child gets its new place at once.
    // Like the layout itself, never below the child's own minimum (a scroll bar has one).
    if (gtk_widget_get_realized(layout)) {
        GtkRequisition minimum;
        gtk_widget_get_preferred_size(child, &minimum, nullptr);
        GtkAllocation allocation{rect.x, rect.y, std::max(rect.w, minimum.width),
                                 std::max(rect.h, minimum.height)};
        gtk_widget_size_allocate(child, &allocation);
    }
}

// Buttons as tall as the layout makes them (30 pixels): the theme's own minimum is taller.
void fit_button_to_layout(GtkWidget* button) {
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css,
                                    "button { min-height: 0; padding-top: 2px; "
                                    "padding-bottom: 2px; }",
                                    -1, nullptr);
    gtk_style_context_add_provider(gtk_widget_get_style_context(button), GTK_STYLE_PROVIDER(css),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(css);
}

void apply_layout(EditorState& state, int width, int height) {
    // Moving a child asks for a new allocation, so only move when the size really changed.
    if (width == state.laid_out_width && height == state.laid_out_height) return;
    state.laid_out_width = width;
    state.laid_out_height = height;
    const EditorLayout layout = editor_layout(width, height);
    place(state.layout, state.scroller, layout.text);
    place(state.layout, state.save, layout.save);
    place(state.layout, state.cancel, layout.cancel);
}

void finish(EditorState& state, bool saved) {
    if (state.done) return;
    if (saved) {
        GtkTextIter start;
        GtkTextIter end;
        gtk_text_buffer_get_bounds(state.buffer, &start, &end);
        gchar* text = gtk_text_buffer_get_text(state.buffer, &start, &end, TRUE);
        state.text = text ? text : "";
        g_free(text);
    }
    state.saved = saved;
    state.done = true;
    if (state.window) gtk_widget_destroy(state.window);
}

void on_layout_allocated(GtkWidget*, GdkRectangle* allocation, gpointer data) {
    apply_layout(*static_cast<EditorState*>(data), allocation->width, allocation->height);
}

void on_save_clicked(GtkButton*, gpointer data) {
    finish(*static_cast<EditorState*>(data), true);
}

void on_cancel_clicked(GtkButton*, gpointer data) {
    finish(*static_cast<EditorState*>(data), false);
}

gboolean on_delete(GtkWidget*, GdkEvent*, gpointer data) {
    finish(*static_cast<EditorState*>(data), false);  // the close box cancels
    return TRUE;
}

void on_destroy(GtkWidget*, gpointer data) {
    auto& state = *static_cast<EditorState*>(data);
    state.window = nullptr;
    state.done = true;
}

gboolean on_key_press(GtkWidget*, GdkEventKey* event, gpointer data) {
    auto& state = *static_cast<EditorState*>(data);
    const bool control = (event->state & GDK_CONTROL_MASK) != 0;
    if (control && (event->keyval == GDK_KEY_a || event->keyval == GDK_KEY_A)) {
        GtkTextIter start;
        GtkTextIter end;
        gtk_text_buffer_get_bounds(state.buffer, &start, &end);
        gtk_text_buffer_select_range(state.buffer, &start, &end);
        return TRUE;
    }
    if (control && (event->keyval == GDK_KEY_s || event->keyval == GDK_KEY_S)) {
        finish(state, true);
        return TRUE;
    }
    if (event->keyval == GDK_KEY_Escape) {
        finish(state, false);
        return TRUE;
    }
    return FALSE;
}

// Runs before the buffer inserts anything: text beyond the limit is cut off (with the error
// bell), and nothing at all goes in once the limit is reached.
void on_insert_text(GtkTextBuffer* buffer, GtkTextIter* location, gchar* text, gint length,
                    gpointer data) {
    auto& state = *static_cast<EditorState*>(data);
    const long present = gtk_text_buffer_get_char_count(buffer);
    const long adding = g_utf8_strlen(text, length);
    if (present + adding <= kEditorTextLimit) return;
    g_signal_stop_emission_by_name(buffer, "insert-text");
    gtk_widget_error_bell(state.view);
    const long room = kEditorTextLimit - present;
    if (room <= 0) return;
    const gchar* cut = g_utf8_offset_to_pointer(text, room);
    // The nested insertion fits, passes this handler and moves `location` past the new text.
    gtk_text_buffer_insert(buffer, location, text, static_cast<gint>(cut - text));
}

void build_window(EditorState& state, const std::string& title, const std::string& text) {
    state.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWindow* window = GTK_WINDOW(state.window);
    gtk_window_set_title(window, valid_utf8(title).c_str());
    gtk_window_set_default_size(window, kEditorWidth, kEditorHeight);
    gtk_window_set_position(window, GTK_WIN_POS_CENTER);
    gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_DIALOG);
    gtk_window_set_modal(window, TRUE);

    // A layout container places its children where we say and asks nothing of the window's
    // size, so the window may shrink below the controls.
    state.layout = gtk_layout_new(nullptr, nullptr);
    gtk_container_add(GTK_CONTAINER(state.window), state.layout);

    state.scroller = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(state.scroller), GTK_POLICY_NEVER,
                                   GTK_POLICY_ALWAYS);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(state.scroller), GTK_SHADOW_IN);
    state.view = gtk_text_view_new();
    gtk_widget_set_name(state.view, "text");
    gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(state.view), GTK_WRAP_WORD_CHAR);
    gtk_text_view_set_accepts_tab(GTK_TEXT_VIEW(state.view), FALSE);  // Tab moves the focus
    gtk_container_add(GTK_CONTAINER(state.scroller), state.view);

    state.buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(state.view));
    const std::string shown = valid_utf8(text);
    gtk_text_buffer_set_text(state.buffer, shown.data(), static_cast<gint>(shown.size()));
    GtkTextIter start;
    gtk_text_buffer_get_start_iter(state.buffer, &start);
    gtk_text_buffer_place_cursor(state.buffer, &start);
    // Connected after the first text went in: a longer stored text is shown whole.
    g_signal_connect(state.buffer, "insert-text", G_CALLBACK(on_insert_text), &state);

    state.save = gtk_button_new_with_label("Save");
    gtk_widget_set_name(state.save, "save");
    fit_button_to_layout(state.save);
    gtk_widget_set_can_default(state.save, TRUE);
    state.cancel = gtk_button_new_with_label("Cancel");
    gtk_widget_set_name(state.cancel, "cancel");
    fit_button_to_layout(state.cancel);

    gtk_layout_put(GTK_LAYOUT(state.layout), state.scroller, 0, 0);
    gtk_layout_put(GTK_LAYOUT(state.layout), state.save, 0, 0);
    gtk_layout_put(GTK_LAYOUT(state.layout), state.cancel, 0, 0);
    apply_layout(state, kEditorWidth, kEditorHeight);
    gtk_window_set_default(window, state.save);

    g_signal_connect(state.layout, "size-allocate", G_CALLBACK(on_layout_allocated), &state);
    g_signal_connect(state.save, "clicked", G_CALLBACK(on_save_clicked), &state);
    g_signal_connect(state.cancel, "clicked", G_CALLBACK(on_cancel_clicked), &state);
    g_signal_connect(state.window, "delete-event", G_CALLBACK(on_delete), &state);
    g_signal_connect(state.window, "key-press-event", G_CALLBACK(on_key_press), &state);
    g_signal_connect(state.window, "destroy", G_CALLBACK(on_destroy), &state);
}

}  // namespace

bool GtkTextEditor::edit_text_modal(const char* title, std::string& text) {
    if (!start_gtk()) return false;
    EditorState state;
    build_window(state, std::string("Zelvik - Edit ") + (title ? title : "Metadata"), text);
    gtk_widget_show_all(state.window);
    gtk_widget_grab_focus(state.view);
    gtk_window_present(GTK_WINDOW(state.window));

    // The nested loop: only GTK's events are handled; SDL's wait in their queue.
    while (!state.done) gtk_main_iteration_do(TRUE);
    if (state.window) gtk_widget_destroy(state.window);
    drain_gtk_events();

    if (state.saved) text = state.text;
    return state.saved;
}

}  // namespace zelvik
