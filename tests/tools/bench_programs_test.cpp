// SPDX-License-Identifier: Zlib
// The benchmark programs in tests/data/bench: each committed image must be what its assembly
// source gives, and each program must keep producing the same picture, sound and cycle count
// through zelvik-headless, so that work on the speed of the core cannot change what it does.
//
// After an intended change of a program, rewrite its image with
//   ZELVIK_WRITE_BENCH=1 build/tools_tests --gtest_filter='BenchPrograms.*'
// and update the expected figures below from the failure messages.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

#include "support/asm8048.h"
#include "support/temp_folder.h"

namespace zelvik {
namespace {

const std::string kBenchFolder = ZELVIK_TEST_DATA "/bench/";

// The image a source assembles to: the whole 1 KiB BIOS, or the 2 KiB cartridge at 0x400.
std::string assemble_image(const std::string& name, bool bios) {
    const std::string source = test::read_file(kBenchFolder + name + ".a48");
    EXPECT_FALSE(source.empty()) << "missing " << name << ".a48";
    const test::Assembly a = test::assemble(source);
    EXPECT_TRUE(a.ok()) << name << ".a48: " << a.error;
    if (!a.ok()) return {};
    const int first = bios ? 0 : 0x400;
    const int size = bios ? 0x400 : 0x800;
    EXPECT_LE(a.end, first + size) << name << ".a48 does not fit";
    return std::string(a.bytes.begin() + first, a.bytes.begin() + first + size);
}

TEST(BenchPrograms, ImagesMatchTheirSources) {
    const struct {
        const char* name;
        bool bios;
    } images[] = {
        {"bios", true}, {"cpu_busy", false}, {"video_busy", false}, {"sound_busy", false}};
    for (const auto& image : images) {
        SCOPED_TRACE(image.name);
        const std::string bytes = assemble_image(image.name, image.bios);
        ASSERT_FALSE(bytes.empty());
        const std::string path = kBenchFolder + image.name + ".bin";
        if (std::getenv("ZELVIK_WRITE_BENCH")) {
            ASSERT_TRUE(test::write_file(path, bytes));
            continue;
        }
        EXPECT_TRUE(test::read_file(path) == bytes)
            << path << " is not what " << image.name << ".a48 assembles to";
    }
}

std::map<std::string, std::string> run_headless(const std::string& rom, int frames) {
    const std::string command = std::string("timeout 120 ") + ZELVIK_BUILD_DIR +
                                "/zelvik-headless --bios '" + kBenchFolder + "bios.bin' --rom '" +
                                kBenchFolder + rom + ".bin' --region ntsc --frames " +
                                std::to_string(frames);
    std::map<std::string, std::string> values;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return values;
    std::string out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t eq = line.find('=');
        if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return values;
}

// Figures taken from the programs as first written; the drawing, sound and interpreter must
// give exactly these, whatever is done to make them faster.
TEST(BenchPrograms, RunsGiveTheRecordedPictureSoundAndCycles) {
    const struct {
        const char* rom;
        const char* cycles;
        const char* frame_crc;
        const char* audio_crc;
    } runs[] = {
        {"cpu_busy", "1789202", "D099D533", "6B668080"},
        {"video_busy", "1789202", "8F34E721", "6B668080"},
        {"sound_busy", "1789201", "D099D533", "56E4422E"},
    };
    constexpr int kFrames = 300;
    for (const auto& run : runs) {
        SCOPED_TRACE(run.rom);
        std::map<std::string, std::string> values = run_headless(run.rom, kFrames);
        EXPECT_EQ(values["frames"], std::to_string(kFrames));
        EXPECT_EQ(values["cycles"], run.cycles);
        EXPECT_EQ(values["frame_crc"], run.frame_crc);
        EXPECT_EQ(values["audio_crc"], run.audio_crc);
    }
}

}  // namespace
}  // namespace zelvik
