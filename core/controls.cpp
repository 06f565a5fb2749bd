// SPDX-License-Identifier: Zlib
// Console keyboard matrix, the host keys behind the console key codes, and the joystick read.
#include "core/controls.h"

#include "core/host.h"
#include "core/machine.h"

namespace zelvik {
namespace {

// Console key codes by row (P2 bits 0-2) and column. 1-26 a-z, 27-36 0-9, 37 space, 38 Return,
// 39 full stop, 40 slash; 41-46 are keys of the console that no host key stands for.
constexpr uint8_t kKeyMatrix[kKeyRows][kKeyColumns] = {
    {27, 28, 29, 30, 31, 32, 33, 34},  // 0 1 2 3 4 5 6 7
    {35, 36, 0, 0, 37, 40, 12, 16},    // 8 9 - - space / l p
    {41, 23, 5, 18, 20, 21, 9, 15},    // * w e r t u i o
    {17, 19, 4, 6, 7, 8, 10, 11},      // q s d f g h j k
    {1, 26, 24, 3, 22, 2, 13, 39},     // a z x c v b m .
    {42, 43, 44, 45, 25, 14, 46, 38},  // * * * * y n * Return
};

}  // namespace

int matrix_key(int row, int column) {
    if (row < 0 || row >= kKeyRows || column < 0 || column >= kKeyColumns) return 0;
    return kKeyMatrix[row][column];
}

uint32_t console_host_key(int code) {
    if (code >= 1 && code <= 26) return static_cast<uint32_t>('a' + code - 1);
    if (code >= 27 && code <= 36) return static_cast<uint32_t>('0' + code - 27);
    switch (code) {
        case 37:
            return ' ';
        case 38:
            return '\r';
        case 39:
            return '.';
        case 40:
            return '/';
        default:
            return 0;
    }
}

int console_key_code(std::string_view name) {
    if (name.size() == 1) {
        const char c = name[0];
        if (c >= 'a' && c <= 'z') return c - 'a' + 1;
        if (c >= '0' && c <= '9') return c - '0' + 27;
        return 0;
    }
    if (name == "space") return 37;
    if (name == "return") return 38;
    if (name == "period") return 39;
    if (name == "slash") return 40;
    return 0;
}

std::string_view console_key_name(int code) {
    static constexpr const char* kLetters = "abcdefghijklmnopqrstuvwxyz";
    static constexpr const char* kDigits = "0123456789";
    if (code >= 1 && code <= 26) return {kLetters + code - 1, 1};
    if (code >= 27 && code <= 36) return {kDigits + code - 27, 1};
    switch (code) {
        case 37:
            return "space";
        case 38:
            return "return";
        case 39:
            return "period";
        case 40:
            return "slash";
        default:
            return {};
    }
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
