// SPDX-License-Identifier: Zlib
// The long-text editors of the front-end with the real GTK editor window on a private X
// server: the Library tab's description editor typed into with xdotool and saved with Ctrl+S
// reaches the library and the database; the game data editor's window cancelled with Escape
// leaves the field as it was. The SDL side stays on its offscreen driver.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "frontend/library_app.h"
#include "platform/gtk_text_editor.h"
#include "support/xvfb.h"

namespace zelvik {
namespace {

using test::BackgroundScript;
using test::LibraryApp;
using test::numbered_games;

// One X server for the whole test program: GTK opens one display per process.
const char* test_display() {
    static std::unique_ptr<test::Xvfb> server;
    static std::unique_ptr<test::TempFolder> user_folders;
    static bool tried = false;
    if (!tried) {
        tried = true;
        if (test::find_program("Xvfb").empty() || test::find_program("xdotool").empty()) {
            return nullptr;
        }
        // GTK keeps settings and recent files in the user's folders: give it its own.
        user_folders = std::make_unique<test::TempFolder>();
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
            const std::filesystem::path folder = user_folders->path() / name;
            std::filesystem::create_directories(folder);
            setenv(name, folder.c_str(), 1);
        }
        server = std::make_unique<test::Xvfb>();
        if (!server->available()) return nullptr;
        setenv("DISPLAY", server->display().c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        setenv("GDK_BACKEND", "x11", 1);
        setenv("NO_AT_BRIDGE", "1", 1);
        setenv("GSETTINGS_BACKEND", "memory", 1);
    }
    return server && server->available() ? server->display().c_str() : nullptr;
}

// Closes every GTK window once the time is up, so a script that went wrong fails the test
// instead of leaving it waiting in the editor's loop.
class Watchdog {
  public:
    explicit Watchdog(unsigned seconds)
        : source(g_timeout_add_seconds(seconds, &Watchdog::close_all, nullptr)) {}
    ~Watchdog() { g_source_remove(source); }

  private:
    static gboolean close_all(gpointer) {
        ADD_FAILURE() << "the editor window was still open when the time was up";
        GList* windows = gtk_window_list_toplevels();
        for (GList* item = windows; item; item = item->next) {
            if (gtk_widget_get_visible(GTK_WIDGET(item->data))) {
                gtk_window_close(GTK_WINDOW(item->data));
            }
        }
        g_list_free(windows);
        return G_SOURCE_CONTINUE;
    }
    guint source;
};

// Waits for the window titled `title`, focuses it, then runs `keys`.
std::string script_for(const std::string& title, const std::string& keys) {
    return "wid=$(timeout 60 xdotool search --sync --onlyvisible --name '^" + title +
           "$' | head -n 1)\n"
           "[ -n \"$wid\" ] || exit 2\n"
           "timeout 10 xdotool windowfocus --sync \"$wid\" || exit 3\n"
           "sleep 0.3\n" +
           keys;
}

class EditorWindow : public LibraryApp {
  protected:
    void SetUp() override {
        display = test_display();
        if (!display) GTEST_SKIP() << "Xvfb or xdotool is not available";
        ASSERT_TRUE(test::write_file(folder / "GAMEDATA/Gamelist.txt",
                                     "vp_01.bin Game 01\nvp_02.bin Game 02\n"));
        LibraryApp::SetUp();
        start_with(numbered_games(2));
        app->services.text_editor = std::make_unique<GtkTextEditor>();
    }

    // Runs `action` (which opens the editor and waits for it) while `keys` work on the window.
    void with_script(const std::string& title, const std::string& keys,
                     const std::function<void()>& action) {
        BackgroundScript script(script_for(title, keys), {std::string("DISPLAY=") + display});
        {
            Watchdog watchdog(90);
            action();
        }
        EXPECT_EQ(script.wait(5000), 0) << "the xdotool script failed";
    }

    const char* display = nullptr;
};

TEST_F(EditorWindow, DescriptionTypedAndSavedReachesTheDatabase) {
    app->view.selected = 1;
    app->library[1].description = "world";
    testing::internal::CaptureStdout();
    with_script("Zelvik - Edit Game Description",
                "xdotool type --delay 20 'Hello ' || exit 4\n"
                "xdotool key ctrl+s || exit 5\n",
                [&] { key(SDLK_E); });
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Zelvik: Game Description saved for vp_02.bin.\n");
    EXPECT_EQ(app->library[1].description, "Hello world");
    std::vector<GameEntry> stored = numbered_games(2);
    app->database.sync_library(stored);
    EXPECT_EQ(stored[1].description, "Hello world");

    // The game data editor's window, cancelled with Escape, leaves the field alone.
    app->set_tab(kTabGameData);
    app->game_data_screen.begin_edit(*app);
    app->game_data_screen.edit_field = 12;
    app->game_data_screen.edit_copy.trivia = "Unchanged \xC3\xBC";
    with_script("Zelvik - Edit Trivia / History",
                "xdotool type --delay 20 'junk' || exit 4\n"
                "xdotool key Escape || exit 5\n",
                [&] { key(SDLK_RETURN); });
    EXPECT_TRUE(app->game_data_screen.editing);
    EXPECT_EQ(app->game_data_screen.edit_copy.trivia, "Unchanged \xC3\xBC");
}

}  // namespace
}  // namespace zelvik
