// SPDX-License-Identifier: Zlib
// zelvik-headless: runs a BIOS and a cartridge without a window, audio device or pacing.
#include <cstdio>

int main() {
    std::fprintf(stderr, "zelvik-headless: not available in this build\n");
    return 1;
}
