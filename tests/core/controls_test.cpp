// SPDX-License-Identifier: Zlib
// The console keyboard and joysticks as IN A,P2 and INS A,BUS read them: the whole key matrix,
// the row scan rules, and the joystick select and bit layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/controls.h"
#include "core/host.h"
#include "core/machine.h"
#include "core/null_host.h"

namespace zelvik {
namespace {

class Controls : public ::testing::Test {
  protected:
    void SetUp() override {
        set_host(&keys);
        machine.joysticks[0] = {};
        machine.joysticks[1] = {};
    }
    void TearDown() override { set_host(nullptr); }

    void hold(const std::vector<std::string>& names) {
        keys.keys = {};
        for (const std::string& name : names) {
            const int code = console_key_code(name);
            ASSERT_NE(code, 0) << name;
            keys.keys[code] = true;
        }
    }

    NullHost keys;
};

// The console's key matrix by row and column, in the names tools use for the keys; "" marks a
// position without a key.
// clang-format off
const char* const kMatrixNames[6][8] = {
    {"0", "1", "2", "3", "4", "5", "6", "7"},
    {"8", "9", "", "", "space", "slash", "l", "p"},
    {"plus", "w", "e", "r", "t", "u", "i", "o"},
    {"q", "s", "d", "f", "g", "h", "j", "k"},
    {"a", "z", "x", "c", "v", "b", "m", "period"},
    {"minus", "times", "divide", "equals", "y", "n", "clear", "return"},
};
// clang-format on

TEST_F(Controls, EveryKeyOfTheMatrixReadsItsRowAndColumn) {
    int keys_seen = 0;
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 8; ++column) {
            const std::string name = kMatrixNames[row][column];
            const int code = matrix_key(row, column);
            if (name.empty()) {
                EXPECT_EQ(code, 0) << "row " << row << " column " << column;
                continue;
            }
            ++keys_seen;
            EXPECT_EQ(code, console_key_code(name)) << name;
            EXPECT_EQ(console_key_name(code), name);

            hold({name});
            machine.p1 = 0x00;
            machine.p2 = static_cast<uint8_t>(row);
            EXPECT_EQ(read_port2(), static_cast<uint8_t>(row | ((7 - column) << 5))) << name;
            // Any other row reads no key.
            machine.p2 = static_cast<uint8_t>((row + 1) % 6);
            EXPECT_EQ(read_port2(), static_cast<uint8_t>(((row + 1) % 6) | 0xF0)) << name;
        }
    }
    EXPECT_EQ(keys_seen, kConsoleKeyCount);
}

// The host keys of every console key: the characters that type it and the keypad's keys.
TEST(HostKeys, EveryConsoleKeyHasTheHostKeysThatTypeIt) {
    struct Case {
        uint32_t key;
        const char* name;
    };
    std::vector<Case> cases = {
        {' ', "space"},
        {'\r', "return"},
        {'.', "period"},
        {'/', "slash"},
        {'?', "slash"},
        {'+', "plus"},
        {kHostKeyKeypadPlus, "plus"},
        {'-', "minus"},
        {kHostKeyKeypadMinus, "minus"},
        {'*', "times"},
        {kHostKeyKeypadMultiply, "times"},
        {kHostKeyKeypadDivide, "divide"},
        {'=', "equals"},
        {kHostKeyDelete, "clear"},
    };
    for (char c = 'a'; c <= 'z'; ++c) cases.push_back({static_cast<uint32_t>(c), nullptr});
    for (char c = '0'; c <= '9'; ++c) cases.push_back({static_cast<uint32_t>(c), nullptr});
    for (const Case& c : cases) {
        const std::string name = c.name ? c.name : std::string(1, static_cast<char>(c.key));
        const int code = console_key_of_host_key(c.key);
        EXPECT_EQ(code, console_key_code(name)) << name;
        bool listed = false;
        for (const ConsoleHostKey& row : console_host_keys(code)) listed |= row.key == c.key;
        EXPECT_TRUE(listed) << name;
    }
    // The table holds these and nothing else; each code's first key is its main one.
    EXPECT_EQ(console_host_key_table().size(), cases.size());
    EXPECT_EQ(console_host_key(console_key_code("slash")), static_cast<uint32_t>('/'));
    EXPECT_EQ(console_host_key(console_key_code("clear")), kHostKeyDelete);
    for (uint32_t key : {0u, static_cast<uint32_t>('A'), static_cast<uint32_t>('!'),
                         static_cast<uint32_t>('\t'), 0x40000059u /* keypad 1 */}) {
        EXPECT_EQ(console_key_of_host_key(key), 0) << key;
    }
}

TEST_F(Controls, KeyCodesOutsideTheTableAndUnknownNames) {
    for (int code : {0, 47, -1}) {
        EXPECT_EQ(console_host_key(code), 0u);
        EXPECT_TRUE(console_host_keys(code).empty());
        EXPECT_TRUE(console_key_name(code).empty());
    }
    for (const char* name : {"", "A", "enter", "spacebar", "-", "aa", "question", "Plus"}) {
        EXPECT_EQ(console_key_code(name), 0) << name;
    }
    EXPECT_EQ(matrix_key(6, 0), 0);
    EXPECT_EQ(matrix_key(0, 8), 0);
}

struct PortCase {
    const char* what;
    uint8_t p1;
    uint8_t p2;
    std::vector<std::string> held;
    uint8_t expected;
};

TEST_F(Controls, RowScan) {
    const PortCase cases[] = {
        {"scan off with P1 = 0xFF", 0xFF, 0x04, {"a"}, 0xF4},
        {"scan off with P1 bit 2 alone", 0x04, 0x01, {"8"}, 0xF1},
        {"a and z: the later column wins", 0x00, 0x04, {"a", "z"}, 0xC4},
        {"z and a held in the other order", 0x00, 0x04, {"z", "a"}, 0xC4},
        {"row 2 without a key", 0x00, 0x02, {}, 0xF2},
        {"row 2 with w", 0x00, 0x02, {"w"}, 0xC2},
        {"a key of another row only", 0x00, 0x02, {"a"}, 0xF2},
        {"column 7 clears bits 4-7, keeps bits 0-3", 0x00, 0x1C, {"period"}, 0x0C},
        {"row 6 has no keys", 0x00, 0x06, {"0", "a", "return"}, 0xF6},
        {"row 7 has no keys", 0x00, 0x07, {"0", "a", "return"}, 0xF7},
        {"other P1 bits do not matter", 0xFB, 0x05, {"return"}, 0x05},
    };
    for (const PortCase& c : cases) {
        hold(c.held);
        machine.p1 = c.p1;
        machine.p2 = c.p2;
        EXPECT_EQ(read_port2(), c.expected) << c.what;
        EXPECT_EQ(machine.p2, c.expected) << c.what << ": the latch keeps what was read";
    }
}

struct StickCase {
    const char* what;
    uint8_t p1;
    uint8_t p2;
    JoystickState joy0;
    JoystickState joy1;
    uint8_t expected;
};

TEST_F(Controls, JoystickRead) {
    const JoystickState none{};
    const JoystickState up{1, 0, 0, 0, 0};
    const JoystickState fire{0, 0, 0, 0, 1};
    const JoystickState up_right{1, 0, 0, 1, 0};
    const JoystickState all{1, 1, 1, 1, 1};
    const StickCase cases[] = {
        {"select 1 reads joysticks[0]", 0x18, 0x01, up, fire, 0xFE},
        {"select 0 reads joysticks[1]", 0x18, 0x00, up, fire, 0xEF},
        {"P1 bit 2 forces select 0", 0x1C, 0x01, up, fire, 0xEF},
        {"select 5 reads joysticks[1]", 0x18, 0xF5, up, fire, 0xEF},
        {"only p2 bits 0-2 select", 0x18, 0xF9, up, fire, 0xFE},
        {"up and right", 0x18, 0x01, up_right, none, 0xFC},
        {"down alone", 0x18, 0x01, {0, 1, 0, 0, 0}, none, 0xFB},
        {"left alone", 0x18, 0x01, {0, 0, 1, 0, 0}, none, 0xF7},
        {"everything held", 0x18, 0x01, all, none, 0xE0},
        {"nothing held", 0xFF, 0x00, none, none, 0xFF},
        {"P1 bit 4 clear", 0x08, 0x01, all, all, 0x00},
        {"P1 bit 3 clear", 0x10, 0x01, all, all, 0x00},
    };
    for (const StickCase& c : cases) {
        machine.p1 = c.p1;
        machine.p2 = c.p2;
        machine.joysticks[0] = c.joy0;
        machine.joysticks[1] = c.joy1;
        EXPECT_EQ(read_joystick(), c.expected) << c.what;
        EXPECT_EQ(machine.p2, c.p2) << c.what << ": the joystick read leaves p2 alone";
    }
}

}  // namespace
}  // namespace zelvik
