// SPDX-License-Identifier: Zlib
// The built program in a real X window (a private Xvfb), driven with xdotool and watched
// through screenshots: pick the second game, mark it as a favourite, play it (its cartridge
// fills the screen with its own colour), return, quit; a second start shows the favourite
// and the play in the MOST PLAYED view. Every wait has a deadline; the program is killed if it
// outlives the test.
#include <SDL3/SDL.h>
#include <SDL3_image/SDL_image.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "core/palette.h"
#include "database/sqlite_handles.h"
#include "frontend/app/collection_view.h"
#include "frontend/screens/library_screen.h"
#include "frontend/solid_png.h"
#include "frontend/ui/screen_layout.h"
#include "support/asm8048.h"
#include "support/temp_folder.h"
#include "support/xvfb.h"

namespace zelvik {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Rgb8 {
    int r = -1, g = -1, b = -1;
    bool operator==(const Rgb8&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb8& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

Rgb8 rgb_of(std::uint32_t packed) {
    return {static_cast<int>(packed >> 16 & 0xFF), static_cast<int>(packed >> 8 & 0xFF),
            static_cast<int>(packed & 0xFF)};
}

constexpr Rgb8 kFace{192, 192, 192};
constexpr Rgb8 kWhite{255, 255, 255};
constexpr Rgb8 kRed{185, 35, 35};
constexpr Rgb8 kCover{30, 90, 200};

// Background colours the two cartridges set (VDC colour register bits 3-5; the cartridge
// keeps port 1 bit 7 set, which gives the dark half of the palette).
constexpr int kAlphaRegister = 0x10;  // colour index 2
constexpr int kBetaRegister = 0x20;   // colour index 4

std::string bios_image() {
    std::vector<uint8_t> bios = test::assemble_or_fail("jmp 0x400\n");
    bios.resize(1024);
    return std::string(bios.begin(), bios.end());
}

// A 2 KiB cartridge that sets the background colour register and then waits forever.
std::string cartridge(int colour_register) {
    char source[256];
    std::snprintf(source, sizeof source,
                  ".org 0x400\n"
                  "mov a,#0xB7\n"
                  "outl p1,a\n"  // the VDC on the bus
                  "mov r0,#0xA3\n"
                  "mov a,#0x%02X\n"
                  "movx @r0,a\n"
                  "halt: jmp halt\n",
                  colour_register);
    const test::Assembly cart = test::assemble(source);
    EXPECT_TRUE(cart.ok()) << cart.error;
    return std::string(cart.bytes.begin() + 0x400, cart.bytes.begin() + 0xC00);
}

using test::write_png;

bool wait_until(const std::function<bool()>& condition, int seconds) {
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return condition();
}

// One started copy of the program on the display, killed at the end if still running.
class RunningProgram {
  public:
    RunningProgram(const fs::path& program, const std::string& display, const fs::path& log) {
        pid = fork();
        if (pid == 0) {
            FILE* out = freopen(log.c_str(), "a", stdout);
            (void)out;
            setenv("DISPLAY", display.c_str(), 1);
            setenv("SDL_VIDEO_DRIVER", "x11", 1);
            setenv("SDL_AUDIO_DRIVER", "dummy", 1);
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~RunningProgram() {
        if (pid > 0 && !exited) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    // The exit status, or -1 when the program did not end in time.
    int wait_for_exit(int seconds) {
        int status = 0;
        const bool done = wait_until(
            [&] {
                if (exited) return true;
                if (waitpid(pid, &status, WNOHANG) == pid) exited = true;
                return exited;
            },
            seconds);
        if (!done) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    pid_t pid = -1;
    bool exited = false;
};

class RealWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!xvfb.available()) {
            if (test::find_program("Xvfb").empty()) GTEST_SKIP() << "Xvfb is not installed";
            FAIL() << "Xvfb is installed but did not start";
        }
        if (access("/usr/bin/xdotool", X_OK) != 0 || access("/usr/bin/import", X_OK) != 0) {
            GTEST_SKIP() << "xdotool or ImageMagick's import is missing";
        }
        program = folder / "zelvik";
        fs::copy_file(fs::path(ZELVIK_BUILD_DIR) / "zelvik", program);
        ASSERT_TRUE(test::write_file(folder / "zelvik.cfg",
                                     "start_fullscreen = false\nbios_file = g7000.bin\n"));
        ASSERT_TRUE(test::write_file(folder / "BIOS" / "g7000.bin", bios_image()));
        ASSERT_TRUE(test::write_file(folder / "ROMS" / "vp_01.bin", cartridge(kAlphaRegister)));
        ASSERT_TRUE(test::write_file(folder / "ROMS" / "vp_02.bin", cartridge(kBetaRegister)));
        ASSERT_TRUE(test::write_file(folder / "GAMEDATA" / "Gamelist.txt",
                                     "vp_01.bin  Alpha\nvp_02.bin  Beta\n"));
        ASSERT_TRUE(write_png(folder / "BOXART" / "02_plastic_front.png", 60, 80,
                              {kCover.r, kCover.g, kCover.b}));
    }

    std::string xdo(const std::string& arguments) {
        return test::run_on_display(xvfb.display(), "xdotool " + arguments + " 2>/dev/null");
    }

    // The program's window id, once it is mapped and drawn (the tab bar is grey).
    std::string wait_for_window() {
        std::string id;
        const bool found = wait_until(
            [&] {
                id = xdo("search --onlyvisible --name '^Zelvik$'");
                const auto newline = id.find('\n');
                if (newline != std::string::npos) id.resize(newline);
                return !id.empty() && at(id, 8, 165) == kFace;
            },
            60);
        EXPECT_TRUE(found) << "no drawn Zelvik window";
        if (found) xdo("windowfocus --sync " + id);
        return found ? id : std::string();
    }

    // One pixel of a fresh screenshot of the window.
    Rgb8 at(const std::string& window, int x, int y) {
        const fs::path shot = folder / "shot.png";
        fs::remove(shot);
        test::run_on_display(xvfb.display(),
                             "import -window " + window + " png:" + shot.string() + " 2>/dev/null");
        SDL_Surface* image = IMG_Load(shot.c_str());
        if (!image) return {};
        Uint8 r = 0, g = 0, b = 0, a = 0;
        Rgb8 color;
        if (SDL_ReadSurfacePixel(image, x, y, &r, &g, &b, &a)) color = {r, g, b};
        SDL_DestroySurface(image);
        return color;
    }

    bool wait_for_pixel(const std::string& window, float x, float y, Rgb8 expected) {
        Rgb8 last;
        const bool seen = wait_until(
            [&] {
                last = at(window, static_cast<int>(x), static_cast<int>(y));
                return last == expected;
            },
            45);
        EXPECT_TRUE(seen) << "at " << x << ", " << y << ": " << last << " instead of " << expected;
        return seen;
    }

    void key(const std::string& name) { xdo("key " + name); }

    test::Xvfb xvfb;
    test::TempFolder folder;
    fs::path program;
};

TEST_F(RealWindow, FavouritePlayAndTheirRecordOnTheNextStart) {
    const ScreenLayout layout = compute_layout(1200, 900);
    const SDL_FRect& li = layout.list_inner;
    const float row0 = li.y + 42.0f + 13.0f, row1 = row0 + 30.0f;
    const SDL_FRect favorites = box_area(library_boxes(layout.content_inner).favorites);
    const SDL_FRect cover = box_area(library_boxes(layout.content_inner).cover);
    const fs::path log = folder / "log.txt";

    {
        RunningProgram zelvik(program, xvfb.display(), log);
        const std::string window = wait_for_window();
        ASSERT_FALSE(window.empty());
        EXPECT_TRUE(wait_for_pixel(window, li.x + 20, row0, kRed));

        key("Down");
        ASSERT_TRUE(wait_for_pixel(window, li.x + 20, row1, kRed));
        EXPECT_TRUE(wait_for_pixel(window, cover.x + cover.w / 2, cover.y + cover.h / 2, kCover));
        key("f");
        EXPECT_TRUE(wait_for_pixel(window, favorites.x + 8, favorites.y + 20, kRed))
            << "the selected game heads the favourites";

        key("Return");
        EXPECT_TRUE(wait_for_pixel(window, 600, 450, rgb_of(palette[4])))
            << "the second cartridge's colour fills the window";
        key("Escape");
        EXPECT_TRUE(wait_for_pixel(window, 8, 165, kFace)) << "back in the library";
        EXPECT_TRUE(wait_for_pixel(window, li.x + 20, row1, kRed)) << "the same game selected";

        key("Escape");
        EXPECT_EQ(zelvik.wait_for_exit(45), 0);
    }
    const std::string first_log = test::read_file(log);
    if (HasFailure()) std::printf("The program's log:\n%s", first_log.c_str());
    EXPECT_NE(first_log.find("Zelvik: favorited "), std::string::npos) << first_log;
    EXPECT_NE(first_log.find("ROM loaded: "), std::string::npos) << first_log;

    {
        RunningProgram zelvik(program, xvfb.display(), log);
        const std::string window = wait_for_window();
        ASSERT_FALSE(window.empty()) << test::read_file(log);
        key("Prior");  // Page Up: ALL GAMES -> MOST PLAYED
        EXPECT_TRUE(wait_for_pixel(window, li.x + 20, row1, kWhite)) << "one game in the view";
        EXPECT_TRUE(wait_for_pixel(window, li.x + 20, row0, kRed));
        EXPECT_TRUE(wait_for_pixel(window, favorites.x + 8, favorites.y + 20, kRed))
            << "the played game is still the favourite";
        key("Escape");
        EXPECT_EQ(zelvik.wait_for_exit(45), 0);
    }
    const std::string second_log = test::read_file(log).substr(first_log.size());
    if (HasFailure()) std::printf("The program's log on its second start:\n%s", second_log.c_str());
    EXPECT_NE(second_log.find("Zelvik: collection view changed to MOST PLAYED (1 games).\n"),
              std::string::npos)
        << second_log;

    const SqliteApi api = load_sqlite();
    const SqliteConnection connection(api, folder / "GAMEDATA" / "zelvik.db");
    SqliteStatement row(connection,
                        "SELECT favorite, play_count FROM games WHERE rom_filename='vp_02.bin';");
    ASSERT_EQ(row.step(), SQLITE_ROW);
    EXPECT_EQ(row.column_int(0), 1);
    EXPECT_EQ(row.column_int(1), 1);
}

// Without a compositor, a window taken off the screen and shown again keeps no picture: the
// program must draw it anew at once, not wait for a key or a resize.
TEST_F(RealWindow, AWindowShownAgainIsDrawnAgainWithoutInput) {
    const fs::path log = folder / "log.txt";
    RunningProgram zelvik(program, xvfb.display(), log);
    const std::string window = wait_for_window();
    ASSERT_FALSE(window.empty()) << test::read_file(log);
    for (int round = 0; round < 2; ++round) {
        xdo("windowunmap --sync " + window);
        xdo("windowmap --sync " + window);
        ASSERT_TRUE(wait_for_pixel(window, 8, 165, kFace)) << "round " << round;
    }
    xdo("windowfocus --sync " + window);  // an unmapped window loses the focus
    key("Escape");
    EXPECT_EQ(zelvik.wait_for_exit(45), 0);
    EXPECT_NE(test::read_file(log).find("Zelvik: first frame shown (1200 x 900 pixels).\n"),
              std::string::npos)
        << test::read_file(log);
}

}  // namespace
}  // namespace zelvik
