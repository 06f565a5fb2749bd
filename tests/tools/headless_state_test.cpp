// SPDX-License-Identifier: Zlib
// zelvik-headless --save-state and --load-state: a run split by a saved state gives the machine,
// picture and sound of the run without the split; refused states end the run before any
// report; a save that cannot be written keeps the state file that was there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/asm8048.h"
#include "support/busy_machine_program.h"
#ifndef _WIN32
#include "support/small_disk.h"
#endif
#include "support/temp_folder.h"
#include "tools/headless_process.h"

namespace zelvik {
namespace {

using RunResult = test::HeadlessResult;
using test::shell_quote;

class HeadlessStateTest : public testing::Test {
  protected:
    void SetUp() override {
        const std::vector<uint8_t> image = test::assemble_or_fail(test::kBusyMachineProgram);
        ASSERT_TRUE(test::write_file(folder / "bios.bin",
                                     std::string(image.begin(), image.begin() + 0x400)));
        ASSERT_TRUE(test::write_file(folder / "game.bin",
                                     std::string(image.begin() + 0x400, image.begin() + 0xC00)));
        // Another cartridge: the same code with one byte more at its end.
        std::string other(image.begin() + 0x400, image.begin() + 0xC00);
        other.back() = 0x55;
        ASSERT_TRUE(test::write_file(folder / "other.bin", other));
        std::string other_bios(image.begin(), image.begin() + 0x400);
        other_bios.back() = 0x55;
        ASSERT_TRUE(test::write_file(folder / "other_bios.bin", other_bios));
    }

    std::string path(const char* name) const { return shell_quote((folder / name).string()); }

    std::string files(const char* bios = "bios.bin", const char* rom = "game.bin") const {
        return "--bios " + path(bios) + " --rom " + path(rom) + " --region ntsc";
    }

    RunResult run(const std::string& args) {
        return test::run_headless_program(args, folder / "stderr.txt");
    }

    test::TempFolder folder;
};

TEST_F(HeadlessStateTest, SplitRunEqualsTheUninterruptedRun) {
    constexpr int kBefore = 35;
    constexpr int kAfter = 25;
    const std::string whole_args = files() + " --frames " + std::to_string(kBefore + kAfter) +
                                   " --state --frame-out " + path("whole.ppm") + " --audio-out " +
                                   path("whole.wav");
    RunResult whole = run(whole_args);
    ASSERT_EQ(whole.status, 0) << whole.err;

    RunResult first = run(files() + " --frames " + std::to_string(kBefore) + " --save-state " +
                          path("split.state"));
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.err, "");
    RunResult second = run(files() + " --frames " + std::to_string(kAfter) + " --load-state " +
                           path("split.state") + " --state --frame-out " + path("split.ppm") +
                           " --audio-out " + path("split.wav"));
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.err, "");

    EXPECT_EQ(second.values["frames"], std::to_string(kAfter));
    for (const char* key :
         {"frame_crc", "pc", "acc", "psw", "sp", "p1", "p2", "timer", "f1", "rom_bank",
          "in_interrupt", "internal_ram", "ext_ram", "vdc_regs", "collision_latches"}) {
        EXPECT_EQ(second.values[key], whole.values[key]) << key;
    }
    // The report's cycles and sound cover the frames after the state only.
    EXPECT_EQ(std::stol(second.values["cycles"]) + std::stol(first.values["cycles"]),
              std::stol(whole.values["cycles"]));
    EXPECT_EQ(test::read_file(folder / "split.ppm"), test::read_file(folder / "whole.ppm"));
    const std::string whole_sound = test::read_file(folder / "whole.wav");
    const std::string split_sound = test::read_file(folder / "split.wav");
    const size_t samples = 1056u * kAfter;
    ASSERT_EQ(split_sound.size(), 44 + samples);
    EXPECT_EQ(split_sound.substr(44), whole_sound.substr(whole_sound.size() - samples));
    // The program's sound uses the noise, and the noise is not silent.
    EXPECT_NE(split_sound.substr(44).find_first_not_of('\0'), std::string::npos);

    // Saving again after the restored run gives the state of the whole run.
    RunResult resaved = run(files() + " --frames " + std::to_string(kAfter) + " --load-state " +
                            path("split.state") + " --save-state " + path("resaved.state"));
    ASSERT_EQ(resaved.status, 0) << resaved.err;
    RunResult whole_saved = run(files() + " --frames " + std::to_string(kBefore + kAfter) +
                                " --save-state " + path("whole.state"));
    ASSERT_EQ(whole_saved.status, 0) << whole_saved.err;
    EXPECT_EQ(test::read_file(folder / "resaved.state"), test::read_file(folder / "whole.state"));
}

TEST_F(HeadlessStateTest, RefusedStatesEndWithOneLineAndNoReport) {
    ASSERT_EQ(run(files() + " --frames 3 --save-state " + path("good.state")).status, 0);
    ASSERT_EQ(
        run(files("bios.bin", "other.bin") + " --frames 3 --save-state " + path("other_rom.state"))
            .status,
        0);
    ASSERT_EQ(run(files("other_bios.bin", "game.bin") + " --frames 3 --save-state " +
                  path("other_bios.state"))
                  .status,
              0);
    const std::string good = test::read_file(folder / "good.state");
    ASSERT_GT(good.size(), 100u);
    std::string damaged = good;
    damaged[good.size() / 2] ^= 0x01;
    std::string version = good;
    version[8] = 3;
    ASSERT_TRUE(test::write_file(folder / "damaged.state", damaged));
    ASSERT_TRUE(test::write_file(folder / "short.state", good.substr(0, good.size() - 100)));
    ASSERT_TRUE(test::write_file(folder / "empty.state", ""));
    ASSERT_TRUE(test::write_file(folder / "version.state", version));
    ASSERT_TRUE(test::write_file(folder / "text.state", "not a state at all\n"));

    const struct {
        const char* file;
        const char* reason;
    } cases[] = {
        {"missing.state", "cannot read"},    {"empty.state", "is empty"},
        {"damaged.state", "is damaged"},     {"short.state", "is cut short"},
        {"version.state", "format version"}, {"text.state", "not a saved state"},
        {"other_rom.state", "cartridge"},    {"other_bios.state", "BIOS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        RunResult r = run(files() + " --frames 2 --load-state " + path(c.file));
        EXPECT_EQ(r.status, 1);
        ASSERT_FALSE(r.err.empty());
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "exactly one line: " << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_EQ(r.values.count("frames"), 0u) << "no report";
    }
    // A file without end, and one far larger than any state, are read only so far.
    ASSERT_TRUE(test::write_file(folder / "huge.state", good + std::string(17u << 20, '\0')));
    for (const std::string& endless : {std::string("/dev/zero"), path("huge.state")}) {
        SCOPED_TRACE(endless);
        RunResult r = run(files() + " --frames 2 --load-state " + endless);
        EXPECT_EQ(r.status, 1);
        ASSERT_FALSE(r.err.empty());
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "exactly one line: " << r.err;
        EXPECT_EQ(r.values.count("frames"), 0u) << "no report";
    }
    RunResult loaded = run(files() + " --frames 2 --load-state " + path("good.state"));
    EXPECT_EQ(loaded.status, 0) << loaded.err;

    RunResult unwritable = run(files() + " --frames 1 --save-state " + path("no/such/x.state"));
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_EQ(unwritable.err.find('\n'), unwritable.err.size() - 1) << unwritable.err;
}

#ifndef _WIN32
// The full disk is a loop-mounted file system, which only Linux test runs can make.
TEST_F(HeadlessStateTest, FailedSaveKeepsTheOldState) {
    // Room for one state, then none for the new one beside it before the rename.
    test::SmallDisk disk(folder / "disk", 320 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.reason();
    const std::string target = shell_quote((disk.path() / "game.bin.1.state").string());
    ASSERT_EQ(run(files() + " --frames 3 --save-state " + target).status, 0);
    const std::string old_state = test::read_file(disk.path() / "game.bin.1.state");
    ASSERT_FALSE(old_state.empty());
    disk.fill();

    RunResult full = run(files() + " --frames 9 --save-state " + target);
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err.find('\n'), full.err.size() - 1) << full.err;
    EXPECT_EQ(test::read_file(disk.path() / "game.bin.1.state"), old_state);
    EXPECT_EQ(run(files() + " --frames 1 --load-state " + target).status, 0);
}
#endif

}  // namespace
}  // namespace zelvik
