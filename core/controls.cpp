// SPDX-License-Identifier: Zlib
// Console keyboard matrix, the host keys behind the console key codes, and the joystick read.
#include "core/controls.h"

#include <array>
#include <iterator>

#include "core/host.h"
#include "core/machine.h"

namespace zelvik {
namespace {

// Console key codes by row (P2 bits 0-2) and column. 1-26 a-z, 27-36 0-9, 37 space, 38 Return
// (ENTER), 39 full stop, 40 "?", 41 +, 42 -, 43 times, 44 divide, 45 =, 46 CLEAR. YES and NO
// are keys of their own on the console that close the same contacts as Y and N.
constexpr uint8_t kKeyMatrix[kKeyRows][kKeyColumns] = {
    {27, 28, 29, 30, 31, 32, 33, 34},  // 0 1 2 3 4 5 6 7
    {35, 36, 0, 0, 37, 40, 12, 16},    // 8 9 - - space ? l p
    {41, 23, 5, 18, 20, 21, 9, 15},    // + w e r t u i o
    {17, 19, 4, 6, 7, 8, 10, 11},      // q s d f g h j k
    {1, 26, 24, 3, 22, 2, 13, 39},     // a z x c v b m .
    {42, 43, 44, 45, 25, 14, 46, 38},  // - times divide = y n CLEAR ENTER
};

constexpr std::array<ConsoleHostKey, 50> make_host_key_table() {
    std::array<ConsoleHostKey, 50> table{};
    std::size_t n = 0;
    for (int i = 0; i < 26; ++i) table[n++] = {1 + i, static_cast<uint32_t>('a' + i)};
    for (int i = 0; i < 10; ++i) table[n++] = {27 + i, static_cast<uint32_t>('0' + i)};
    table[n++] = {37, ' '};
    table[n++] = {38, '\r'};
    table[n++] = {39, '.'};
    table[n++] = {40, '/'};
    table[n++] = {40, '?'};
    table[n++] = {41, '+'};
    table[n++] = {41, kHostKeyKeypadPlus};
    table[n++] = {42, '-'};
    table[n++] = {42, kHostKeyKeypadMinus};
    table[n++] = {43, '*'};
    table[n++] = {43, kHostKeyKeypadMultiply};
    table[n++] = {44, kHostKeyKeypadDivide};
    table[n++] = {45, '='};
    table[n++] = {46, kHostKeyDelete};
    return table;
}
constexpr std::array<ConsoleHostKey, 50> kHostKeys = make_host_key_table();

constexpr bool host_keys_well_formed() {
    for (std::size_t i = 0; i < kHostKeys.size(); ++i) {
        if (kHostKeys[i].code < 1 || kHostKeys[i].code > kConsoleKeyCount || kHostKeys[i].key == 0)
            return false;
        if (i > 0 && kHostKeys[i].code < kHostKeys[i - 1].code) return false;
        for (std::size_t j = 0; j < i; ++j) {
            if (kHostKeys[j].key == kHostKeys[i].key) return false;
        }
    }
    return kHostKeys.back().code == kConsoleKeyCount;
}
static_assert(host_keys_well_formed(), "ordered by code, every key once");

// The tools' names of codes 1-46, letters and digits aside.
constexpr std::string_view kNamedKeys[] = {"space", "return", "period", "slash",  "plus",
                                           "minus", "times",  "divide", "equals", "clear"};
constexpr int kFirstNamedKey = 37;

}  // namespace

int matrix_key(int row, int column) {
    if (row < 0 || row >= kKeyRows || column < 0 || column >= kKeyColumns) return 0;
    return kKeyMatrix[row][column];
}

std::span<const ConsoleHostKey> console_host_key_table() {
    return kHostKeys;
}

std::span<const ConsoleHostKey> console_host_keys(int code) {
    if (code < 1 || code > kConsoleKeyCount) return {};
    std::size_t first = 0;
    while (first < kHostKeys.size() && kHostKeys[first].code < code) ++first;
    std::size_t last = first;
    while (last < kHostKeys.size() && kHostKeys[last].code == code) ++last;
    return std::span<const ConsoleHostKey>(kHostKeys).subspan(first, last - first);
}

uint32_t console_host_key(int code) {
    const std::span<const ConsoleHostKey> keys = console_host_keys(code);
    return keys.empty() ? 0 : keys.front().key;
}

int console_key_of_host_key(uint32_t key) {
    if (key == 0) return 0;
    for (const ConsoleHostKey& row : kHostKeys) {
        if (row.key == key) return row.code;
    }
    return 0;
}

int console_key_code(std::string_view name) {
    if (name.size() == 1) {
        const char c = name[0];
        if (c >= 'a' && c <= 'z') return c - 'a' + 1;
        if (c >= '0' && c <= '9') return c - '0' + 27;
        return 0;
    }
    for (std::size_t i = 0; i < std::size(kNamedKeys); ++i) {
        if (name == kNamedKeys[i]) return kFirstNamedKey + static_cast<int>(i);
    }
    return 0;
}

std::string_view console_key_name(int code) {
    static constexpr const char* kLetters = "abcdefghijklmnopqrstuvwxyz";
    static constexpr const char* kDigits = "0123456789";
    if (code >= 1 && code <= 26) return {kLetters + code - 1, 1};
    if (code >= 27 && code <= 36) return {kDigits + code - 27, 1};
    if (code >= kFirstNamedKey && code <= kConsoleKeyCount)
        return kNamedKeys[code - kFirstNamedKey];
    return {};
}

uint8_t read_port2() {
    Machine& m = machine;
    const int row = m.p2 & 7;
    if ((m.p1 & 0x04) == 0 && row < kKeyRows) {
        Host& h = host();
        int found = -1;
        for (int column = 0; column < kKeyColumns; ++column) {
            const int code = kKeyMatrix[row][column];
            if (code != 0 && h.key_pressed(code)) found = column;
        }
        if (found >= 0) {
            m.p2 = static_cast<uint8_t>((m.p2 & 0x0F) | ((7 - found) << 5));
        } else {
            m.p2 |= 0xF0;
        }
    } else {
        m.p2 |= 0xF0;
    }
    return m.p2;
}

uint8_t read_joystick() {
    const Machine& m = machine;
    if ((m.p1 & 0x18) != 0x18) return 0;
    const int select = (m.p1 & 0x04) ? 0 : (m.p2 & 7);
    const JoystickState& stick = m.joysticks[select == 1 ? 0 : 1];
    uint8_t value = 0xFF;
    if (stick.up) value &= ~0x01;
    if (stick.right) value &= ~0x02;
    if (stick.down) value &= ~0x04;
    if (stick.left) value &= ~0x08;
    if (stick.fire) value &= ~0x10;
    return value;
}

}  // namespace zelvik
