// SPDX-License-Identifier: Zlib
// End to end: a small cartridge program sets the colours and draws a character, a quad, two
// sprites and the grid; zelvik-headless runs it and its frame must match the golden picture
// kept in tests/data (a gzip-compressed binary PPM).
//
// After an intended change of the drawing, regenerate the golden picture with
//   ZELVIK_WRITE_GOLDEN=1 build/tools_tests --gtest_filter='GoldenFrame.*'
// and look at it before committing.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "support/asm8048.h"
#include "support/temp_folder.h"

namespace zelvik {
namespace {

const char* const kGoldenPath = ZELVIK_TEST_DATA "/golden_video_frame.ppm.gz";

// VDC registers the cartridge writes, in this order.
const std::vector<std::pair<int, int>> kRegisters = {
    {0xA3, 0x4B},  // background 1, grid 3, grid luminance on
    // Grid: horizontal rows 0 and 7 of column 0, all rows of column 8, row 8 of column 0;
    // vertical column 0 rows 0-7, column 9 rows 0-3.
    {0xC0, 0x81},
    {0xC8, 0xFF},
    {0xD0, 0x01},
    {0xE0, 0xFF},
    {0xE9, 0x0F},
    // Character 0: Y 40, X 30, character 17 (index 0x74 + 20 = 0x88), colour 12.
    {0x10, 40},
    {0x11, 30},
    {0x12, 0x74},
    {0x13, 0x02},
    // Quad 0 at Y 96, X 50: the digits 6 to 9 in four colours. Quads 1-3 below the picture.
    {0x40, 96},
    {0x41, 50},
    {0x42, 0x00},
    {0x43, 0x02},
    {0x46, 0x08},
    {0x47, 0x04},
    {0x4A, 0x10},
    {0x4B, 0x06},
    {0x4E, 0x18},
    {0x4F, 0x08},
    {0x50, 0xFE},
    {0x60, 0xFE},
    {0x70, 0xFE},
    // Sprite 0: a diamond at Y 60, X 100, colour 13. Sprite 1: double size, odd rows and
    // even rows shifted (attributes & 3 = 1), colour 10, at Y 120, X 120.
    {0x00, 60},
    {0x01, 100},
    {0x02, 0x28},
    {0x04, 120},
    {0x05, 120},
    {0x06, 0x15},
    {0x80, 0x18},
    {0x81, 0x3C},
    {0x82, 0x7E},
    {0x83, 0xFF},
    {0x84, 0xFF},
    {0x85, 0x7E},
    {0x86, 0x3C},
    {0x87, 0x18},
    {0x88, 0x81},
    {0x89, 0x42},
    {0x8A, 0x24},
    {0x8B, 0x18},
    {0x8C, 0x18},
    {0x8D, 0x24},
    {0x8E, 0x42},
    {0x8F, 0x81},
    {0xA0, 0x48},  // grid and dots on
};

std::string cartridge_source() {
    std::string s =
        ".org 0x400\n"
        "mov a,#0xB7\n"
        "outl p1,a\n";  // P1 bits 3 and 6 clear: the VDC; bit 7 set: dark background
    char line[64];
    for (const auto& [address, value] : kRegisters) {
        std::snprintf(line, sizeof line, "mov r0,#0x%02X\nmov a,#0x%02X\nmovx @r0,a\n", address,
                      value);
        s += line;
    }
    s += "halt: jmp halt\n";
    return s;
}

std::string read_gzip(const char* path) {
    std::string out;
    gzFile f = gzopen(path, "rb");
    if (!f) return out;
    char buffer[16384];
    int n;
    while ((n = gzread(f, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(n));
    gzclose(f);
    return out;
}

bool write_gzip(const char* path, const std::string& bytes) {
    gzFile f = gzopen(path, "wb9");
    if (!f) return false;
    const bool ok = gzwrite(f, bytes.data(), static_cast<unsigned>(bytes.size())) ==
                    static_cast<int>(bytes.size());
    return gzclose(f) == Z_OK && ok;
}

TEST(GoldenFrame, HeadlessFrameMatchesTheGoldenPicture) {
    test::TempFolder folder;
    std::vector<uint8_t> bios = test::assemble_or_fail("jmp 0x400\n");
    bios.resize(1024);
    ASSERT_TRUE(test::write_file(folder / "bios.bin", std::string(bios.begin(), bios.end())));
    const test::Assembly cart = test::assemble(cartridge_source());
    ASSERT_TRUE(cart.ok()) << cart.error;
    ASSERT_LE(cart.end, 0xC00);
    ASSERT_TRUE(test::write_file(
        folder / "game.bin", std::string(cart.bytes.begin() + 0x400, cart.bytes.begin() + 0xC00)));

    const std::string frame_path = (folder / "frame.ppm").string();
    const std::string command = std::string("timeout 60 ") + ZELVIK_BUILD_DIR +
                                "/zelvik-headless --bios '" + (folder / "bios.bin").string() +
                                "' --rom '" + (folder / "game.bin").string() +
                                "' --frames 3 --frame-out '" + frame_path + "' >/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    const std::string frame = test::read_file(frame_path);
    ASSERT_EQ(frame.size(), 15u + 340 * 250 * 3);

    if (std::getenv("ZELVIK_WRITE_GOLDEN")) {
        ASSERT_TRUE(write_gzip(kGoldenPath, frame));
        GTEST_SKIP() << "golden picture written to " << kGoldenPath;
    }
    const std::string golden = read_gzip(kGoldenPath);
    ASSERT_EQ(golden.size(), frame.size()) << "missing or damaged " << kGoldenPath;
    if (frame != golden) {
        const std::string kept = std::string(ZELVIK_BUILD_DIR) + "/golden_video_frame.actual.ppm";
        test::write_file(kept, frame);
        size_t i = 15;
        while (frame[i] == golden[i]) ++i;
        const size_t pixel = (i - 15) / 3;
        ADD_FAILURE() << "the frame differs from the golden picture first at x " << pixel % 340
                      << ", y " << pixel / 340 << "; the frame is kept in " << kept;
    }
}

}  // namespace
}  // namespace zelvik
