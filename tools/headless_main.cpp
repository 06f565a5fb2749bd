// SPDX-License-Identifier: Zlib
// zelvik-headless: runs a BIOS and a cartridge without a window, audio device or pacing and
// reports what the machine did (see tools/headless_options.h for the command line).
#include <cstdio>
#include <string>

#include "tools/headless_options.h"
#include "tools/headless_run.h"

int main(int argc, char** argv) {
    zelvik::HeadlessOptions options;
    std::string error;
    if (!zelvik::parse_headless_options(argc, argv, options, error)) {
        std::fprintf(stderr, "zelvik-headless: %s\n", error.c_str());
        return 1;
    }
    return zelvik::run_headless(options);
}
