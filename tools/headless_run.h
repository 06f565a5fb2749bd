// SPDX-License-Identifier: Zlib
// One headless run: BIOS and cartridge loaded as a game run loads them, the machine reset for
// the region, N frames without window, audio device or pacing, then the key=value report and
// the optional picture and sound files.
#pragma once

#include "tools/headless_options.h"

namespace zelvik {

// Returns the process exit status: 0 after the run, 1 (with one line on standard error) when
// the BIOS or the cartridge cannot be loaded or an output file cannot be written.
int run_headless(const HeadlessOptions& options);

}  // namespace zelvik
