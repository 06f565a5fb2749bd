// SPDX-License-Identifier: Zlib
// The program entry: SDL, the one window, FrontendApp and its loop.
#pragma once

namespace zelvik {

// Returns the process exit status: 0 after a normal end, 1 when SDL, the window or the
// front-end could not start.
int run_program();

}  // namespace zelvik
