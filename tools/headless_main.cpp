// SPDX-License-Identifier: Zlib
// zelvik-headless: runs a BIOS and a cartridge without a window, audio device or pacing and
// reports what the machine did (see tools/headless_options.h for the command line).
#include <cstdio>
#include <string>
#include <vector>

#include "platform/base/program_io.h"
#include "tools/headless_options.h"
#include "tools/headless_run.h"

int main(int argc, char** argv) {
    // The report is the same bytes on every platform: no CR before each LF.
    zelvik::make_standard_streams_binary();
    zelvik::HeadlessOptions options;
    std::string error;
    std::vector<std::string> arguments = zelvik::utf8_arguments(argc, argv);
    std::vector<char*> pointers;
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    if (!zelvik::parse_headless_options(static_cast<int>(pointers.size()), pointers.data(), options,
                                        error)) {
        std::fprintf(stderr, "zelvik-headless: %s\n", error.c_str());
        return 1;
    }
    return zelvik::run_headless(options);
}
