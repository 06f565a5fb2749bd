// SPDX-License-Identifier: Zlib
// The yes-or-no question as SDL shows it on X11 (under Xvfb), answered with Return or Escape:
// which answer each key gives depends on the question's default.
#include "platform/sdl_message_boxes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "gtk_test_support.h"

namespace zelvik {
namespace {

struct AnswerCase {
    DefaultAnswer default_answer;
    const char* key;
    bool yes;
};

TEST(SdlMessageBoxes, ReturnGivesTheDefaultAnswerAndEscapeGivesNo) {
    if (test::gtk_test_display().empty()) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    // The tests run SDL on its offscreen driver, which has no message boxes; these are X11's.
    SDL_SetHintWithPriority(SDL_HINT_VIDEO_DRIVER, "x11", SDL_HINT_OVERRIDE);
    const AnswerCase cases[] = {
        {DefaultAnswer::kNo, "Return", false},
        {DefaultAnswer::kYes, "Return", true},
        {DefaultAnswer::kNo, "Escape", false},
        {DefaultAnswer::kYes, "Escape", false},
    };
    SdlMessageBoxes boxes(nullptr);
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.default_answer == DefaultAnswer::kYes ? "Yes" : "No")
                                        << " default, " << c.key);
        test::BackgroundScript keys(test::focus_window_in_tree_script("Zelvik - Confirm delete") +
                                        "xdotool key " + c.key + " || exit 4\n",
                                    test::script_environment());
        alarm(60);  // SDL's box has its own loop: end the test program rather than hang
        const bool yes = boxes.ask_yes_no({"Zelvik - Confirm delete",
                                           "Move this ROM to the Recycle Bin?\n\nvp_01.bin",
                                           MessageIcon::kWarning, c.default_answer});
        alarm(0);
        EXPECT_EQ(keys.wait(5000), 0) << "the xdotool script failed";
        EXPECT_EQ(yes, c.yes);
    }
    SDL_ResetHint(SDL_HINT_VIDEO_DRIVER);
}

}  // namespace
}  // namespace zelvik
