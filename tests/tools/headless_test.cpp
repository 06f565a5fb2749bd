// SPDX-License-Identifier: Zlib
// zelvik-headless as a program: its arguments and errors, the key=value report, the machine
// state it prints, and the picture and sound files it writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/asm8048.h"
#include "support/temp_folder.h"
#include "tools/headless_process.h"

namespace zelvik {
namespace {

using RunResult = test::HeadlessResult;
using test::shell_quote;

class HeadlessTest : public testing::Test {
  protected:
    void SetUp() override {
        // A BIOS that jumps to the cartridge at 0x400, and a 2 KiB cartridge that sets up
        // registers, memories and ports it can be checked by, then loops.
        std::vector<uint8_t> bios = test::assemble_or_fail("jmp 0x400\n");
        bios.resize(1024);
        bios_path = (folder / "bios.bin").string();
        ASSERT_TRUE(test::write_file(bios_path, std::string(bios.begin(), bios.end())));
        write_cartridge(R"(
            .org 0x400
            mov a,#0xA5
            mov r1,#0x3F
            mov @r1,a           ; internal RAM 63
            mov r0,#0x10
            mov a,#0x42
            movx @r0,a          ; P1 = 0xFF: ext_ram side, bit 4 set: ignored
            anl p1,#0xE7        ; P1 = 0xE7: VDC
            mov a,#0x99
            movx @r0,a          ; VDC register 0x10
            orl p1,#0x08
            anl p1,#0xAF        ; P1 = 0xAF: ext_ram
            mov a,#0x42
            movx @r0,a          ; ext_ram 0x10
            mov a,#0x3C
            outl p2,a
            cpl f1
            cpl c
            mov a,#0x81
            halt: jmp halt
        )");
    }

    void write_cartridge(const char* source) {
        test::Assembly a = test::assemble(source);
        ASSERT_TRUE(a.ok()) << a.error;
        std::string rom(2048, '\0');
        for (int i = 0; i < 2048; ++i)
            rom[static_cast<size_t>(i)] = static_cast<char>(a.bytes[0x400 + i]);
        rom_path = (folder / "game.bin").string();
        ASSERT_TRUE(test::write_file(rom_path, rom));
    }

    RunResult run(const std::string& args) {
        return test::run_headless_program(args, folder / "stderr.txt");
    }

    std::string files() const {
        return "--bios " + shell_quote(bios_path) + " --rom " + shell_quote(rom_path);
    }

    test::TempFolder folder;
    std::string bios_path;
    std::string rom_path;
};

TEST_F(HeadlessTest, ReportAndState) {
    RunResult r = run(files() + " --state");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // Log lines of the load and the reset come first.
    EXPECT_EQ(r.out.rfind("ROM loaded: " + rom_path + "\n  size=2048\n", 0), 0u) << r.out;
    EXPECT_NE(
        r.out.find("Zelvik: Region setting: AUTO\nZelvik: Active video mode: NTSC (60 FPS)\n"),
        std::string::npos);

    EXPECT_EQ(r.values["frames"], "60");
    // The set-up takes an odd number of cycles, then a 2-cycle loop: every frame ends at 5965
    // and carries 1 cycle into the next.
    EXPECT_EQ(r.values["cycles"], std::to_string(60 * 5964 + 1));
    EXPECT_EQ(r.values["rom_crc"].size(), 8u);
    EXPECT_EQ(r.values["frame_crc"].size(), 8u);
    EXPECT_EQ(r.values["audio_crc"].size(), 8u);
    EXPECT_FALSE(r.values["seconds"].empty());
    EXPECT_FALSE(r.values["frames_per_second"].empty());

    EXPECT_EQ(r.values["acc"], "81");
    EXPECT_EQ(r.values["psw"], "88");
    EXPECT_EQ(r.values["sp"], "08");
    EXPECT_EQ(r.values["p1"], "AF");
    EXPECT_EQ(r.values["p2"], "3C");
    EXPECT_EQ(r.values["timer"], "00");
    EXPECT_EQ(r.values["f1"], "1");
    EXPECT_EQ(r.values["rom_bank"], "0");
    EXPECT_EQ(r.values["in_interrupt"], "0");
    const std::string& ram = r.values["internal_ram"];
    ASSERT_EQ(ram.size(), 128u);
    EXPECT_EQ(ram.substr(0, 4), "103F");  // R0 = 0x10, R1 = 0x3F
    EXPECT_EQ(ram.substr(126), "A5");
    const std::string& ext = r.values["ext_ram"];
    ASSERT_EQ(ext.size(), 512u);
    EXPECT_EQ(ext.substr(0x20, 2), "42");
    EXPECT_EQ(ext.find_first_not_of('0', 0x22), std::string::npos);
    EXPECT_EQ(r.values["vdc_regs"].size(), 512u);
    // Character 0 (Y 0x99) and the quads at their cleared positions are drawn: latch 0x80.
    EXPECT_EQ(r.values["collision_latches"], "0000000000000080");
    const std::string& pc = r.values["pc"];
    EXPECT_EQ(pc.size(), 4u);

    // The report is deterministic apart from the wall time.
    RunResult again = run(files() + " --state");
    for (const char* key : {"cycles", "rom_crc", "frame_crc", "audio_crc", "pc", "internal_ram"}) {
        EXPECT_EQ(again.values[key], r.values[key]) << key;
    }
    // Without --state only the seven report keys.
    RunResult plain = run(files());
    EXPECT_EQ(plain.values.count("pc"), 0u);
    EXPECT_EQ(plain.values.size(), 7u);
}

TEST_F(HeadlessTest, RegionsAndFrameCounts) {
    RunResult pal = run(files() + " --region pal --frames 10");
    ASSERT_EQ(pal.status, 0) << pal.err;
    EXPECT_NE(pal.out.find("Zelvik: Region setting: PAL\nZelvik: Active video mode: NTSC (60 FPS)\n"
                           "Zelvik: Active video mode: PAL (50 FPS)\n"),
              std::string::npos);
    EXPECT_EQ(pal.values["cycles"], std::to_string(10 * 7259 + 1));

    RunResult ntsc = run(files() + " --region ntsc --frames 0");
    ASSERT_EQ(ntsc.status, 0) << ntsc.err;
    EXPECT_NE(ntsc.out.find("Zelvik: Region setting: NTSC\n"), std::string::npos);
    EXPECT_EQ(ntsc.values["frames"], "0");
    EXPECT_EQ(ntsc.values["cycles"], "0");
}

TEST_F(HeadlessTest, HeldInputsAreAccepted) {
    RunResult r = run(files() +
                      " --frames 2 --hold a,z,0,9,space,return,period,slash,"
                      "joy0.up,joy0.down,joy0.left,joy0.right,joy0.fire,joy1.fire");
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(HeadlessTest, WrongArgumentsAndFilesFailWithOneLine) {
    const std::string short_bios = (folder / "short.bin").string();
    ASSERT_TRUE(test::write_file(short_bios, std::string(1023, '\0')));
    const std::string bad_rom = (folder / "bad.bin").string();
    ASSERT_TRUE(test::write_file(bad_rom, std::string(5000, '\0')));
    const std::string rom = " --rom " + shell_quote(rom_path);
    const std::string bios = "--bios " + shell_quote(bios_path);
    const std::string cases[] = {
        "",
        bios,
        rom,
        files() + " --region europe",
        files() + " --region",
        files() + " --frames -1",
        files() + " --frames 12x",
        files() + " --frames",
        files() + " --change-inputs -3",
        files() + " --change-inputs 1x",
        files() + " --hold joy2.up",
        files() + " --hold ctrl",
        files() + " --hold a,,b",
        files() + " --speed 2",
        "--bios " + shell_quote(short_bios) + rom,
        "--bios " + shell_quote((folder / "none.bin").string()) + rom,
        bios + " --rom " + shell_quote(bad_rom),
        bios + " --rom " + shell_quote((folder / "none.bin").string()),
        files() + " --frames 1 --frame-out " + shell_quote((folder / "no/such/dir/f.ppm").string()),
        // More sound than a run may keep for its WAVE file.
        files() + " --frames 9999999999999 --audio-out " + shell_quote((folder / "x.wav").string()),
        files() + " --audio-out " + shell_quote((folder / "x.wav").string()) + " --frames 300000",
    };
    for (const std::string& args : cases) {
        SCOPED_TRACE(args);
        RunResult r = run(args);
        EXPECT_EQ(r.status, 1);
        ASSERT_FALSE(r.err.empty());
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "exactly one line: " << r.err;
        EXPECT_EQ(r.values.count("frames"), args.find("frame-out") != std::string::npos ? 1u : 0u);
    }
}

uint32_t le32(const std::string& s, size_t at) {
    return static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8 |
           static_cast<uint8_t>(s[at + 2]) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(s[at + 3])) << 24;
}

TEST_F(HeadlessTest, PictureAndSoundFiles) {
    const std::string ppm = (folder / "frame.ppm").string();
    const std::string wav = (folder / "sound.wav").string();
    RunResult r = run(files() + " --frames 3 --frame-out " + shell_quote(ppm) + " --audio-out " +
                      shell_quote(wav));
    ASSERT_EQ(r.status, 0) << r.err;

    const std::string picture = test::read_file(ppm);
    const std::string header = "P6\n340 250\n255\n";
    ASSERT_EQ(picture.size(), header.size() + 340 * 250 * 3);
    EXPECT_EQ(picture.substr(0, header.size()), header);

    const std::string sound = test::read_file(wav);
    ASSERT_EQ(sound.size(), 44u + 3 * 1056);
    EXPECT_EQ(sound.substr(0, 4), "RIFF");
    EXPECT_EQ(le32(sound, 4), 36u + 3 * 1056);
    EXPECT_EQ(sound.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(le32(sound, 16), 16u);
    EXPECT_EQ(le32(sound, 20), 1u | 1u << 16);  // PCM, one channel
    EXPECT_EQ(le32(sound, 24), 44100u);
    EXPECT_EQ(le32(sound, 28), 44100u);
    EXPECT_EQ(le32(sound, 32), 1u | 8u << 16);  // block align 1, 8 bits
    EXPECT_EQ(sound.substr(36, 4), "data");
    EXPECT_EQ(le32(sound, 40), 3u * 1056);
}

}  // namespace
}  // namespace zelvik
