// SPDX-License-Identifier: Zlib
// Cartridge images of every layout on disk: where their bytes land, the bank mode, the CRC,
// the load report, rejected images, and bank switching through port 1 and the bank latch.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/bus.h"
#include "core/cartridge.h"
#include "core/game_quirks.h"
#include "core/machine.h"
#include "support/machine_setup.h"
#include "support/temp_folder.h"
#ifndef _WIN32
#include "support/unprivileged.h"
#endif

namespace zelvik {
namespace {

// A recognisable image: every byte depends on its file offset.
std::string pattern(size_t size, int seed = 0) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + (i >> 8) + seed) & 0xFF);
    return bytes;
}

class CartridgeTest : public testing::Test {
  protected:
    void SetUp() override { test::clear_machine(); }

    // Writes the image and loads it as the game run does (fields cleared first).
    bool load(const std::string& bytes, const std::string& name = "game.bin") {
        path = (folder / name).string();
        EXPECT_TRUE(test::write_file(path, bytes));
        machine.bank_mode = 0;
        machine.rom_crc = 0;
        machine.megarom = 0;
        machine.three_k = 0;
        machine.exrom = 0;
        machine.openb = 0;
        return load_cartridge(path.c_str());
    }

    test::TempFolder folder;
    std::string path;
};

TEST_F(CartridgeTest, LayoutsBySize) {
    const struct {
        int kib;
        int banks;
        int split;
        int mode;
    } cases[] = {
        {2, 1, 2048, 1},  {3, 1, 3072, 1},  {4, 2, 2048, 2},  {6, 2, 3072, 2},
        {8, 4, 2048, 3},  {12, 4, 3072, 3}, {16, 8, 2048, 4}, {18, 6, 3072, 4},
        {24, 8, 3072, 4}, {10, 5, 2048, 4}, {5, 2, 2048, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kib << " KiB");
        test::clear_machine();
        const std::string image = pattern(static_cast<size_t>(c.kib) * 1024);
        ASSERT_TRUE(load(image));
        EXPECT_EQ(machine.bank_mode, c.mode);
        EXPECT_EQ(machine.three_k, c.split == 3072 ? 1 : 0);
        EXPECT_EQ(machine.megarom, 0);
        EXPECT_EQ(machine.rom_bank, 0);
        // Filled from the highest bank down: file block k lands in bank banks - 1 - k.
        for (int k = 0; k < c.banks; ++k) {
            const uint8_t* bank = machine.rom_banks[c.banks - 1 - k];
            const char* block = image.data() + static_cast<size_t>(k) * c.split;
            ASSERT_EQ(std::memcmp(bank + 0x400, block, static_cast<size_t>(c.split)), 0) << k;
            if (c.split == 2048) {
                // The upper 1 KiB of each 2 KiB block is seen again at 0xC00.
                ASSERT_EQ(std::memcmp(bank + 0xC00, block + 1024, 1024), 0) << k;
            }
        }
    }
}

TEST_F(CartridgeTest, BiosAreaIsLeftAlone) {
    std::vector<uint8_t> bios(kBiosSize);
    for (int i = 0; i < kBiosSize; ++i)
        bios[static_cast<size_t>(i)] = static_cast<uint8_t>(i ^ 0x5A);
    install_bios(bios.data());
    ASSERT_TRUE(load(pattern(16 * 1024)));
    for (const auto& bank : machine.rom_banks) {
        EXPECT_EQ(std::memcmp(bank, bios.data(), kBiosSize), 0);
    }
}

TEST_F(CartridgeTest, FourKiBImageSwitchesHalvesWithPort1Bit0) {
    const std::string image = pattern(4096);
    ASSERT_TRUE(load(image));
    write_port1(0xFE);  // bit 0 clear: bank 1 = first half of the file
    EXPECT_EQ(machine.rom_bank, 1);
    const uint8_t* seen = machine.rom_banks[machine.rom_bank];
    EXPECT_EQ(std::memcmp(seen + 0x400, image.data(), 2048), 0);
    EXPECT_EQ(std::memcmp(seen + 0xC00, image.data() + 1024, 1024), 0);
    write_port1(0xFF);
    EXPECT_EQ(machine.rom_bank, 0);
    EXPECT_EQ(machine.p1, 0xFF);
}

TEST_F(CartridgeTest, BankSelectionByMode) {
    const struct {
        int kib;
        uint32_t crc;  // 0 = the file's own CRC
        uint8_t p1;
        int bank;
    } cases[] = {
        {4, 0, 0x00, 1},          {4, 0, 0x01, 0}, {4, 0x3BFEF56B, 0x00, 0},
        {4, 0x3BFEF56B, 0x01, 1},  // the reversed cartridge
        {8, 0, 0xFF, 0},          {8, 0, 0xFE, 1}, {8, 0, 0xFD, 2},
        {8, 0, 0xFC, 3},          {2, 0, 0x00, 0}, {16, 0, 0x01, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kib << " KiB, P1 " << int(c.p1));
        ASSERT_TRUE(load(pattern(static_cast<size_t>(c.kib) * 1024)));
        // The reset that follows a load gives the game its row of the table.
        if (c.crc) machine.quirks = find_game_quirks(c.crc)->quirks;
        write_port1(c.p1);
        EXPECT_EQ(machine.rom_bank, c.bank);
    }
}

TEST_F(CartridgeTest, BankLatchInMode4) {
    ASSERT_TRUE(load(pattern(16 * 1024)));
    // Writing 0x06 to 0x80 with P1 = 0x08 selects bank 1 (latch = NOT 6 & 7).
    write_port1(0x08);
    external_write(0x80, 0x06);
    EXPECT_EQ(machine.bank_latch, 1);
    EXPECT_EQ(machine.rom_bank, 1);
    EXPECT_EQ(machine.ext_ram[0x00], 0);

    // With P1 bit 0 set bank 0 stays until the bit is cleared.
    write_port1(0x09);
    EXPECT_EQ(machine.rom_bank, 0);
    external_write(0x90, 0x03);
    EXPECT_EQ(machine.bank_latch, 4);
    EXPECT_EQ(machine.rom_bank, 0);
    write_port1(0x08);
    EXPECT_EQ(machine.rom_bank, 4);

    // A latch write of 0 selects bank 7, where the start of the file lies.
    external_write(0xFF, 0x00);
    EXPECT_EQ(machine.rom_bank, 7);
    EXPECT_EQ(std::memcmp(machine.rom_banks[7] + 0x400, pattern(2048).data(), 2048), 0);

    // The ext_ram side never takes addresses of 0x80 and above.
    for (int a = 0x80; a < 0x100; ++a) EXPECT_EQ(machine.ext_ram[a], 0);
}

TEST_F(CartridgeTest, LatchWritesAreIgnoredOutsideMode4) {
    ASSERT_TRUE(load(pattern(8 * 1024)));
    write_port1(0x08);
    const int bank = machine.rom_bank;
    external_write(0x90, 0x00);
    EXPECT_EQ(machine.bank_latch, 0);
    EXPECT_EQ(machine.rom_bank, bank);
    EXPECT_EQ(machine.ext_ram[0x90], 0);
}

TEST_F(CartridgeTest, MegaRomImage) {
    const std::string image = pattern(64 * 1024, 3);
    ASSERT_TRUE(load(image));
    EXPECT_EQ(machine.megarom, 1);
    EXPECT_EQ(machine.bank_mode, 1);
    EXPECT_EQ(machine.three_k, 0);
    ASSERT_TRUE(machine.mega_rom);
    // The code is the last 3 KiB.
    EXPECT_EQ(std::memcmp(machine.rom_banks[0] + 0x400, image.data() + 65536 - 3072, 3072), 0);
    // Mirrored up to 1 MiB.
    for (size_t offset : {size_t{0}, size_t{65536}, size_t{0xF0000}}) {
        EXPECT_EQ(std::memcmp(machine.mega_rom.get() + offset, image.data(), image.size()), 0);
    }
    // Data reads: page = ext_ram[0x81] << 4 | P2 low nibble.
    machine.p1 = 0x38;
    machine.p2 = 0xF3;
    EXPECT_EQ(external_read(0x45), static_cast<uint8_t>(image[0x345]));
    machine.ext_ram[0x81] = 0x01;
    EXPECT_EQ(external_read(0x45), static_cast<uint8_t>(image[0x1345]));
    machine.p1 = 0x3A;  // bit 1 set: no data
    EXPECT_EQ(external_read(0x45), 0);
    // A later smaller MegaROM replaces the image.
    const std::string small = pattern(32 * 1024, 9);
    ASSERT_TRUE(load(small, "small.bin"));
    EXPECT_EQ(std::memcmp(machine.mega_rom.get() + 32768, small.data(), small.size()), 0);
}

TEST_F(CartridgeTest, CrcAndReport) {
    testing::internal::CaptureStdout();
    ASSERT_TRUE(load(pattern(2048)));
    const std::string out = testing::internal::GetCapturedStdout();
    // The CRC-32 that common tools print for this file.
    EXPECT_EQ(machine.rom_crc, 0x3870B657u);
    EXPECT_EQ(out, "ROM loaded: " + path +
                       "\n  size=2048\n  crc=3870B657\n  nb=1\n  bank=1\n  three_k=0\n"
                       "  megaxrom=0\n  exrom=0\n  openb=0\n");

    testing::internal::CaptureStdout();
    ASSERT_TRUE(load(pattern(65536)));
    const std::string mega = testing::internal::GetCapturedStdout();
    EXPECT_EQ(machine.rom_crc, 0xDF6FD768u);
    EXPECT_NE(mega.find("  size=65536\n  crc=DF6FD768\n  nb=1\n  bank=1\n  three_k=0\n"
                        "  megaxrom=1\n"),
              std::string::npos)
        << mega;
}

TEST_F(CartridgeTest, OpnbMarker) {
    std::string image = pattern(6 * 1024);
    std::memcpy(image.data() + 12, "OPNB", 4);
    testing::internal::CaptureStdout();
    ASSERT_TRUE(load(image));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(machine.openb, 1);
    EXPECT_NE(out.find("  three_k=1\n  megaxrom=0\n  exrom=0\n  openb=1\n"), std::string::npos);
}

TEST_F(CartridgeTest, RejectedImagesLeaveTheBanksAlone) {
    ASSERT_TRUE(load(pattern(4096, 1)));
    const uint8_t* banks = &machine.rom_banks[0][0];
    const std::vector<uint8_t> before(banks, banks + sizeof machine.rom_banks);

    const struct {
        const char* what;
        size_t size;
    } cases[] = {
        {"not a multiple of 1024", 5000},
        {"empty", 0},
        {"1 KiB: no bank", 1024},
        {"19 KiB: nine 2 KiB banks", 19 * 1024},
        {"30 KiB: ten 3 KiB banks", 30 * 1024},
        {"31 KiB: fifteen 2 KiB banks", 31 * 1024},
        {"2 MiB", 2 * 1024 * 1024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::internal::CaptureStdout();
        EXPECT_FALSE(load(pattern(c.size), "bad.bin"));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "no report";
        EXPECT_EQ(std::memcmp(before.data(), machine.rom_banks, before.size()), 0);
    }
    EXPECT_FALSE(load_cartridge((folder / "missing.bin").string().c_str()));
    EXPECT_FALSE(load_cartridge(folder.path().string().c_str())) << "a folder";
}

#ifndef _WIN32
// Linux only: the test below reads /proc/self/io and runs as another user.
// Bytes this process has read through system calls so far (/proc/self/io rchar).
long long bytes_read_so_far() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value) {
        if (key == "rchar:") return value;
    }
    return -1;
}

TEST_F(CartridgeTest, HugeAndUnreadableFilesAreTurnedAwayUnread) {
    ASSERT_TRUE(load(pattern(2048, 3)));
    const std::vector<uint8_t> before(&machine.rom_banks[0][0],
                                      &machine.rom_banks[0][0] + sizeof machine.rom_banks);

    // A sparse 4 GiB file: a multiple of 1024 whose layout needs far more than eight banks.
    const std::filesystem::path huge = folder / "huge.bin";
    { std::ofstream out(huge, std::ios::binary); }
    std::filesystem::resize_file(huge, 4ull << 30);
    const long long read_before = bytes_read_so_far();
    ASSERT_GE(read_before, 0);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(load_cartridge(huge.c_str()));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_LT(bytes_read_so_far() - read_before, 1 << 20) << "the file was read";
    EXPECT_EQ(std::memcmp(before.data(), machine.rom_banks, before.size()), 0);

    // A good image the user may not read.
    const std::filesystem::path locked = folder / "locked.bin";
    ASSERT_TRUE(test::write_file(locked, pattern(4096, 5)));
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    test::open_to_everyone(folder.path());
    {
        test::ScopedUnprivileged unprivileged;
        if (!unprivileged.ok()) GTEST_SKIP() << "cannot switch to an unprivileged user";
        EXPECT_FALSE(load_cartridge(locked.c_str()));
    }
    EXPECT_EQ(std::memcmp(before.data(), machine.rom_banks, before.size()), 0);
}

#endif

TEST(ExternalBus, RoutingByPort1) {
    test::clear_machine();
    for (int i = 0; i < 256; ++i) {
        machine.vdc_regs[i] = static_cast<uint8_t>(0x100 - i);
        machine.ext_ram[i] = static_cast<uint8_t>(i);
    }
    const struct {
        uint8_t p1;
        int megarom;
        uint8_t address;
        uint8_t expected;
    } reads[] = {
        {0x00, 0, 0x10, 0xF0},  // bits 3 and 6 clear: VDC
        {0xB7, 0, 0x10, 0xF0},  // other bits do not matter
        {0x08, 0, 0x10, 0x10},  // ext_ram
        {0x40, 0, 0x90, 0x90},  // bit 6 alone also selects the ext_ram side
        {0x08, 1, 0x90, 0x80},  // MegaROM: 0x90 & 0x83 = 0x80
        {0x08, 1, 0xA3, 0xFF},  // & 0x83 = 0x83 reads 0xFF
        {0x08, 1, 0x23, 0x23},  // below 0x80 as usual
        {0x18, 0, 0x10, 0x00},  // bit 4 set, bit 5 clear
        {0x38, 0, 0x10, 0x00},  // MegaROM data path without a MegaROM
        {0x78, 1, 0x10, 0x00},  // bit 6 set: no MegaROM data
    };
    for (const auto& r : reads) {
        machine.p1 = r.p1;
        machine.megarom = r.megarom;
        EXPECT_EQ(external_read(r.address), r.expected)
            << "P1 " << int(r.p1) << " megarom " << r.megarom << " address " << int(r.address);
    }
    machine.megarom = 0;

    const struct {
        uint8_t p1;
        uint8_t address;
        bool to_vdc;
        bool to_ram;
    } writes[] = {
        {0x00, 0x20, true, false},  {0x40, 0x20, true, false},  // bit 3 clear: VDC, bit 6 ignored
        {0x08, 0x20, false, true},  {0x09, 0x7F, false, true},
        {0x08, 0x90, false, false},  // 0x80 and above: latch or nothing
        {0x18, 0x20, false, false}, {0x48, 0x20, false, false},
    };
    for (const auto& w : writes) {
        machine.p1 = w.p1;
        const uint8_t vdc = machine.vdc_regs[w.address];
        const uint8_t ram = machine.ext_ram[w.address];
        external_write(w.address, 0xEE);
        EXPECT_EQ(machine.vdc_regs[w.address] == 0xEE && vdc != 0xEE, w.to_vdc) << int(w.p1);
        EXPECT_EQ(machine.ext_ram[w.address] == 0xEE && ram != 0xEE, w.to_ram) << int(w.p1);
        machine.vdc_regs[w.address] = vdc;
        machine.ext_ram[w.address] = ram;
    }
}

}  // namespace
}  // namespace zelvik
