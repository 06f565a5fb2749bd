// SPDX-License-Identifier: Zlib
// Zelvik: plays and keeps the cartridge games of the Videopac G7000 / Odyssey2.
#include "frontend/program.h"

int main() {
    return zelvik::run_program();
}
