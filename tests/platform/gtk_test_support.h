// SPDX-License-Identifier: Zlib
// What the tests of real GTK windows share: one Xvfb for the test program with GTK started on
// it, a watchdog that closes every window when a test runs too long, and finding a window and
// its named widgets.
#pragma once

#include <gtk/gtk.h>

#include <string>

#include "support/xvfb.h"

namespace zelvik::test {

// The display GTK runs on for this test program, started on first use; empty when Xvfb or
// xdotool is missing (the caller skips). Fails the test when they exist but GTK cannot start.
std::string gtk_test_display();

// While it lives, closes every GTK window after `seconds` (and every two seconds after that),
// so a test whose script went wrong ends instead of waiting forever.
class GtkWatchdog {
  public:
    explicit GtkWatchdog(unsigned seconds);
    ~GtkWatchdog();
    GtkWatchdog(const GtkWatchdog&) = delete;
    GtkWatchdog& operator=(const GtkWatchdog&) = delete;
    bool fired() const { return fired_; }

  private:
    static gboolean on_timeout(gpointer data);
    guint source_ = 0;
    bool fired_ = false;
};

// The visible toplevel window with that title, or null.
GtkWindow* find_window(const std::string& title);
// The widget named `name` (gtk_widget_set_name) inside `root`, or null.
GtkWidget* find_named(GtkWidget* root, const char* name);

// Environment entries for a BackgroundScript that talks to the test display.
std::vector<std::string> script_environment(const std::vector<std::string>& more = {});

// A shell line that waits (at most 20 s) for a visible window titled exactly `title`, stores its
// id in $wid and gives it the keyboard focus; the script exits 2 when no window comes.
std::string focus_window_script(const std::string& title);
// The same for windows whose title xdotool cannot read (SDL's message boxes set it as
// UTF8_STRING only): the window is looked up in xwininfo's tree.
std::string focus_window_in_tree_script(const std::string& title);

}  // namespace zelvik::test
