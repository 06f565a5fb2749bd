// SPDX-License-Identifier: Zlib
// The program entry: SDL, the one window, FrontendApp and its loop.
#pragma once

namespace zelvik {

// Returns the process exit status: 0 after a normal end, 1 when SDL, the window or the
// front-end could not start.
int run_program();

// One line on stderr for a start that failed: "Zelvik: " + what failed + ": " + SDL's reason
// (SDL_GetError), for example "Zelvik: cannot open a window: No available video device".
void report_start_failure(const char* what);

}  // namespace zelvik
