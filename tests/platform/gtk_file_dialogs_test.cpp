// SPDX-License-Identifier: Zlib
// The GTK file dialogs: the any-case patterns, the failure without a display, and the real
// dialogs under Xvfb driven by xdotool.
#include "platform/gtk_file_dialogs.h"

#include <fnmatch.h>
#include <gtest/gtest.h>

#include "gtk_test_support.h"
#include "support/temp_folder.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace zelvik {
namespace {

using test::BackgroundScript;

const std::vector<FileFilter> kBinaryFilters = {
    {"Videopac binary files (*.bin;*.rom)", "*.bin;*.rom"},
    {"All files (*.*)", "*.*"},
};

struct GlobCase {
    const char* pattern;
    const char* name;
    bool matches;
};

TEST(AnyCaseGlob, MatchesExtensionsInAnyCaseAndAllFilesWithoutADot) {
    EXPECT_EQ(any_case_glob("*.bin"), "*.[bB][iI][nN]");
    EXPECT_EQ(any_case_glob("*.*"), "*");
    const GlobCase cases[] = {
        {"*.png", "box.png", true},        {"*.png", "BOX.PNG", true},
        {"*.png", "Box.Png", true},        {"*.png", "box.png.txt", false},
        {"*.bin", "vp_01.BIN", true},      {"*.bin", "vp_01.binx", false},
        {"*.jpeg", "a.JPEG", true},        {"*.htm", "a.html", false},
        {"*.*", "README", true},           {"*.*", "x.tar.gz", true},
        {"*.webp", "\xC3\xBC.WEBP", true},
    };
    for (const GlobCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pattern << " / " << c.name);
        EXPECT_EQ(fnmatch(any_case_glob(c.pattern).c_str(), c.name, 0) == 0, c.matches);
    }
}

TEST(GtkFileDialogs, WithoutADisplayTheDialogFailsRatherThanBeingCancelled) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            setenv("GDK_BACKEND", "x11", 1);
            GtkFileDialogs dialogs;
            const FileChoice open =
                dialogs.choose_file_to_open({"Add ROM to Zelvik", kBinaryFilters, {}});
            const FileChoice save = dialogs.choose_file_to_save(
                {"Choose the filename used inside Zelvik", kBinaryFilters, "/tmp", "x.bin", true});
            const bool failed =
                open.path.empty() && !open.cancelled && save.path.empty() && !save.cancelled;
            std::exit(failed ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// GTK's file chooser loses a few file names in its background completion; while a real
// dialog runs, leaks are not counted.
class LeakCheckPause {
  public:
#if defined(__SANITIZE_ADDRESS__)
    LeakCheckPause() {
        __lsan_disable();
    }
    ~LeakCheckPause() {
        __lsan_enable();
    }
#endif
};

class GtkFileDialogWindow : public testing::Test {
  protected:
    void SetUp() override {
        if (test::gtk_test_display().empty()) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    }

    FileChoice open_with_script(const OpenFileRequest& request, const std::string& script,
                                const std::vector<std::string>& environment = {}) {
        BackgroundScript keys(script, test::script_environment(environment));
        test::GtkWatchdog watchdog(90);
        GtkFileDialogs dialogs;
        [[maybe_unused]] LeakCheckPause pause;
        const FileChoice choice = dialogs.choose_file_to_open(request);
        EXPECT_EQ(keys.wait(5000), 0) << "the xdotool script failed";
        EXPECT_EQ(test::find_window(request.title), nullptr) << "the dialog is still shown";
        return choice;
    }

    FileChoice save_with_script(const SaveFileRequest& request, const std::string& script) {
        BackgroundScript keys(script, test::script_environment());
        test::GtkWatchdog watchdog(90);
        GtkFileDialogs dialogs;
        [[maybe_unused]] LeakCheckPause pause;
        const FileChoice choice = dialogs.choose_file_to_save(request);
        EXPECT_EQ(keys.wait(5000), 0) << "the xdotool script failed";
        return choice;
    }

    test::TempFolder temp;
};

TEST_F(GtkFileDialogWindow, OpenDialogFoundByItsTitleReturnsTheTypedPath) {
    // xdotool types only ASCII reliably; names outside ASCII are covered where no typing is
    // needed.
    const std::filesystem::path source = temp / "Spiele 1" / "SOURCE.BIN";
    ASSERT_TRUE(test::write_file(source, "rom bytes"));
    // The location line pops up completions while the path is typed; on a busy machine a key
    // can get lost between two of them, so the line is cleared and typed again (slowly) as
    // long as the dialog stays open.
    const FileChoice choice = open_with_script(
        {"Add ROM to Zelvik", kBinaryFilters, {}},
        test::focus_window_script("Add ROM to Zelvik") +
            "xdotool key ctrl+l || exit 4\n"
            "sleep 0.5\n"
            "for attempt in 1 2 3; do\n"
            "  xdotool key ctrl+a BackSpace || exit 5\n"
            "  xdotool type --delay 60 -- \"$ZELVIK_PATH\" || exit 6\n"
            "  sleep 1\n"
            "  xdotool key Return || exit 7\n"
            "  for i in $(seq 50); do\n"  // the dialog closes once it took the path
            "    xdotool search --onlyvisible --name '^Add ROM to Zelvik$' >/dev/null || exit 0\n"
            "    sleep 0.1\n"
            "  done\n"
            "done\n"
            "exit 8\n",
        {"ZELVIK_PATH=" + source.string()});
    EXPECT_EQ(choice.path, source);
    EXPECT_FALSE(choice.cancelled);
}

TEST_F(GtkFileDialogWindow, EscapeCancelsTheOpenDialog) {
    const FileChoice choice = open_with_script(
        {"Add Cover to selected game", kBinaryFilters, temp.path()},
        test::focus_window_script("Add Cover to selected game") + "xdotool key Escape || exit 4\n");
    EXPECT_TRUE(choice.path.empty());
    EXPECT_TRUE(choice.cancelled);
}

TEST_F(GtkFileDialogWindow, SaveDialogStartsInTheFolderWithTheProposedName) {
    const std::filesystem::path folder = temp / "BOXART";
    std::filesystem::create_directories(folder);
    const FileChoice choice =
        save_with_script({"Choose the filename used inside Zelvik", kBinaryFilters, folder,
                          "05_plastic_front.png", true},
                         test::focus_window_script("Choose the filename used inside Zelvik") +
                             "xdotool key Return || exit 4\n");
    EXPECT_EQ(choice.path, folder / "05_plastic_front.png");
    EXPECT_FALSE(choice.cancelled);
}

TEST_F(GtkFileDialogWindow, SaveDialogAsksBeforeReplacingAnExistingFile) {
    const std::filesystem::path existing = temp / "x.rom";
    ASSERT_TRUE(test::write_file(existing, "old"));
    const SaveFileRequest request{"Choose the filename used inside Zelvik", kBinaryFilters,
                                  temp.path(), "x.rom", true};
    // The question takes the keyboard: Escape there goes back to the dialog, whose own Escape
    // then cancels. Without a question the first Return would already have chosen the file.
    // The question's windows are awaited by the number of windows shown (60 s at most).
    const std::string await_question =
        "shown() { xdotool search --onlyvisible --name '' 2>/dev/null | wc -l; }\n"
        "await_shown() {\n"
        "  for i in $(seq 600); do [ \"$(shown)\" \"$1\" \"$2\" ] && return 0; sleep 0.1; done\n"
        "  return 1\n"
        "}\n"
        "dialog_only=$(shown)\n"
        "xdotool key Return || exit 4\n"
        "await_shown -gt \"$dialog_only\" || exit 7\n";
    const std::string answer_no =
        test::focus_window_script("Choose the filename used inside Zelvik") + await_question +
        "xdotool key Escape || exit 5\n"
        "await_shown -eq \"$dialog_only\" || exit 8\n"
        "xdotool key Escape || exit 6\n";
    const FileChoice refused = save_with_script(request, answer_no);
    EXPECT_TRUE(refused.path.empty());
    EXPECT_TRUE(refused.cancelled);

    const std::string answer_yes =
        test::focus_window_script("Choose the filename used inside Zelvik") + await_question +
        "xdotool key Return || exit 5\n";
    const FileChoice replaced = save_with_script(request, answer_yes);
    EXPECT_EQ(replaced.path, existing);
}

}  // namespace
}  // namespace zelvik
