// SPDX-License-Identifier: Zlib
// Zelvik: plays and keeps the cartridge games of the Videopac G7000 / Odyssey2.
#include "frontend/command_line.h"

int main(int argc, char** argv) {
    return zelvik::run_from_command_line(argc, argv);
}
