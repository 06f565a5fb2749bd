// SPDX-License-Identifier: Zlib
// The console's controls as the CPU reads them: IN A,P2 scans one row of the 6 x 8 key matrix
// and INS A,BUS reads one of the two joysticks. Console keys are numbered 1-46 (the key codes of
// the matrix below); the host answers whether the key that stands for a code is held, through
// the core's host interface. The joysticks come from the two `JoystickState` records of the
// machine, which the controller handling of the front-end keeps up to date.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace zelvik {

// Rows and columns of the key matrix; rows 6 and 7 of the port-2 select have no keys.
inline constexpr int kKeyRows = 6;
inline constexpr int kKeyColumns = 8;
// Console key codes run 1..kConsoleKeyCount; 0 marks a matrix position without a key.
inline constexpr int kConsoleKeyCount = 46;

// The console key code at `row`, `column` of the matrix (0 when there is none or the position
// is outside it).
int matrix_key(int row, int column);

// The host keys that stand for console keys. A host key is an SDL key code: a character's key
// is its ASCII value (Delete is 0x7F), a keypad key is its scancode with bit 30 set. The core
// names the few keypad keys it uses here, so it does not need SDL itself.
inline constexpr uint32_t kHostKeyDelete = 0x7F;
inline constexpr uint32_t kHostKeyKeypadDivide = 0x40000054;
inline constexpr uint32_t kHostKeyKeypadMultiply = 0x40000055;
inline constexpr uint32_t kHostKeyKeypadMinus = 0x40000056;
inline constexpr uint32_t kHostKeyKeypadPlus = 0x40000057;

// One row of the host-key table: host key `key` presses console key `code`.
struct ConsoleHostKey {
    int code;
    uint32_t key;
};

// The whole host-key table, ordered by console key code; a code's first row is its main key.
// Letters a-z for 1-26, digits 0-9 for 27-36, space 37, Return 38, full stop 39; "/" and "?"
// for 40 (the console's "?" key); "+" and keypad plus for 41, "-" and keypad minus for 42, "*"
// and keypad "*" for 43 (times), keypad "/" for 44 (divide), "=" for 45, Delete for 46 (CLEAR).
// Every code 1-46 has at least one host key; no host key appears twice.
std::span<const ConsoleHostKey> console_host_key_table();

// The rows of the table for console key code `code` (empty for 0 and codes outside 1-46).
std::span<const ConsoleHostKey> console_host_keys(int code);

// The main host key of console key code `code`; 0 for codes without one.
uint32_t console_host_key(int code);

// The console key code that host key `key` presses; 0 for a key that presses none.
int console_key_of_host_key(uint32_t key);

// The console key code for the names that tools use for keys: "a".."z", "0".."9", "space",
// "return", "period", "slash" (the "?" key), "plus", "minus", "times", "divide", "equals",
// "clear". 0 for any other name.
int console_key_code(std::string_view name);
// The name console_key_code takes for `code`; empty for codes outside 1-46.
std::string_view console_key_name(int code);

// IN A,P2: with the scan on (P1 bit 2 clear) and a row 0-5 selected in p2 bits 0-2, puts the
// column of the held key (the last one when several are held) inverted into bits 5-7 and clears
// bit 4; without a held key, or with the scan off, sets bits 4-7. Updates and returns p2.
uint8_t read_port2();

// INS A,BUS: 0 unless P1 bits 3 and 4 are both set; otherwise the joystick chosen by the select
// (P1 bit 2 set forces 0, else p2 bits 0-2; 1 reads joysticks[0], anything else joysticks[1]),
// active-low: bit 0 up, 1 right, 2 down, 3 left, 4 fire; bits 5-7 read 1.
uint8_t read_joystick();

}  // namespace zelvik
