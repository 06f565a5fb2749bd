// SPDX-License-Identifier: Zlib
// One Xvfb per test program: GTK can open only one display in a process.
#include "gtk_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/gtk_session.h"
#include "support/temp_folder.h"

namespace zelvik::test {

std::string gtk_test_display() {
    static std::unique_ptr<Xvfb> server;
    static std::unique_ptr<TempFolder> user_folders;
    static bool tried = false;
    if (find_program("Xvfb").empty() || find_program("xdotool").empty()) return {};
    if (!tried) {
        tried = true;
        // GTK remembers chosen files and settings in the user's folders: give it its own, so
        // the tests neither touch the real ones nor see each other's.
        user_folders = std::make_unique<TempFolder>();
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
            const std::filesystem::path folder = user_folders->path() / name;
            std::filesystem::create_directories(folder);
            setenv(name, folder.c_str(), 1);
        }
        server = std::make_unique<Xvfb>();
        if (server->available()) {
            setenv("DISPLAY", server->display().c_str(), 1);
            unsetenv("WAYLAND_DISPLAY");
            setenv("GDK_BACKEND", "x11", 1);
            // No desktop session here: keep GTK away from accessibility and settings daemons.
            setenv("NO_AT_BRIDGE", "1", 1);
            setenv("GSETTINGS_BACKEND", "memory", 1);
        }
    }
    EXPECT_TRUE(server && server->available()) << "Xvfb is installed but did not start";
    if (!server || !server->available()) return {};
    EXPECT_TRUE(start_gtk()) << "GTK did not start on " << server->display();
    return server->display();
}

GtkWatchdog::GtkWatchdog(unsigned seconds) {
    source_ = g_timeout_add_seconds(seconds, &GtkWatchdog::on_timeout, this);
}

GtkWatchdog::~GtkWatchdog() {
    if (source_) g_source_remove(source_);
}

gboolean GtkWatchdog::on_timeout(gpointer data) {
    auto* watchdog = static_cast<GtkWatchdog*>(data);
    if (!watchdog->fired_) {
        ADD_FAILURE() << "a window was still open when the time was up; closing it";
        watchdog->fired_ = true;
        g_source_remove(watchdog->source_);
        watchdog->source_ = g_timeout_add_seconds(2, &GtkWatchdog::on_timeout, watchdog);
    }
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next) {
        GtkWindow* window = GTK_WINDOW(item->data);
        if (gtk_widget_get_visible(GTK_WIDGET(window))) gtk_window_close(window);
    }
    g_list_free(windows);
    return G_SOURCE_CONTINUE;
}

GtkWindow* find_window(const std::string& title) {
    GtkWindow* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next) {
        GtkWindow* window = GTK_WINDOW(item->data);
        const char* window_title = gtk_window_get_title(window);
        if (gtk_widget_get_visible(GTK_WIDGET(window)) && window_title && title == window_title) {
            found = window;
        }
    }
    g_list_free(windows);
    return found;
}

namespace {

struct NameSearch {
    const char* name;
    GtkWidget* found;
};

void search_child(GtkWidget* widget, gpointer data) {
    auto* search = static_cast<NameSearch*>(data);
    if (search->found) return;
    if (g_strcmp0(gtk_widget_get_name(widget), search->name) == 0) {
        search->found = widget;
        return;
    }
    if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), search_child, data);
}

}  // namespace

GtkWidget* find_named(GtkWidget* root, const char* name) {
    NameSearch search{name, nullptr};
    search_child(root, &search);
    return search.found;
}

std::vector<std::string> script_environment(const std::vector<std::string>& more) {
    const char* display = std::getenv("DISPLAY");
    std::vector<std::string> environment{std::string("DISPLAY=") + (display ? display : "")};
    environment.insert(environment.end(), more.begin(), more.end());
    return environment;
}

std::string focus_window_script(const std::string& title) {
    return "wid=$(timeout 60 xdotool search --sync --onlyvisible --name '^" + title +
           "$' | head -n 1)\n"
           "[ -n \"$wid\" ] || exit 2\n"
           "timeout 10 xdotool windowfocus --sync \"$wid\" || exit 3\n"
           "sleep 0.3\n";
}

std::string focus_window_in_tree_script(const std::string& title) {
    return "wid=''\n"
           "for i in $(seq 1 300); do\n"
           "  wid=$(xwininfo -root -tree | awk '/\"" +
           title +
           "\": / {print $1; exit}')\n"
           "  if [ -n \"$wid\" ] && xwininfo -id \"$wid\" | grep -q IsViewable; then break; fi\n"
           "  wid=''; sleep 0.2\n"
           "done\n"
           "[ -n \"$wid\" ] || exit 2\n"
           "timeout 10 xdotool windowfocus --sync \"$wid\" || exit 3\n"
           "sleep 0.3\n";
}

}  // namespace zelvik::test
